#include "platform/OpeningClick.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace platform {

namespace {
// Judges each press, as the window system delivers it, against the end of the click before it:
// that click's release, or its press when the release never came (the release of a press that
// opened a window goes to the window pressed, which the new one blocks).
class ClickWatch : public QObject {
 public:
  using QObject::QObject;
  // The press last delivered, and whether it went on from the click before it.
  quint64 pressStamp = 0;
  bool pressFollows = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Top-level windows get the input first and pass it to their widgets.
    if (!watched->isWindowType()) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
      pressStamp = mouse->timestamp();
      pressFollows = seen_ && Follows(*mouse);
    }
    seen_ = true;
    endStamp_ = mouse->timestamp();
    endPlace_ = mouse->globalPosition();
    return false;
  }

 private:
  bool Follows(const QMouseEvent& press) const {
    // Stamps from another clock, or a press older than the click's end, make no double click.
    if (press.timestamp() < endStamp_) return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const int distance = (press.globalPosition() - endPlace_).toPoint().manhattanLength();
    return press.timestamp() - endStamp_ < quint64(hints->mouseDoubleClickInterval()) &&
           distance <= hints->mouseDoubleClickDistance();
  }

  bool seen_ = false;
  quint64 endStamp_ = 0;
  QPointF endPlace_;
};

QPointer<ClickWatch>& Watch() {
  static QPointer<ClickWatch> watch;
  return watch;
}

// Asked by a window's own filter, which sees the press after the watch.
bool FollowsTheLastClick(const QMouseEvent& press) {
  const ClickWatch* watch = Watch();
  return watch && watch->pressStamp == press.timestamp() && watch->pressFollows;
}
}  // namespace

void WatchMouseClicks() {
  QCoreApplication* app = QCoreApplication::instance();
  if (Watch() || !app) return;
  // Parented to the application: a test's next application gets a watch of its own.
  Watch() = new ClickWatch(app);
  app->installEventFilter(Watch());
}

bool OpeningClicks::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      // A dropped press whose release never came ends the sequence: it must not hold later
      // clicks.
      const bool goesOn =
          !ended_ && !dropping_ && FollowsTheLastClick(*static_cast<QMouseEvent*>(event));
      ended_ = !goesOn;
      dropping_ = goesOn;
      return dropping_;
    }
    case QEvent::MouseButtonDblClick:
      return dropping_;
    case QEvent::MouseButtonRelease:
      if (!dropping_) break;
      dropping_ = false;
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
