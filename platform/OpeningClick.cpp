#include "platform/OpeningClick.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace platform {

namespace {
class ReleaseWatch : public QObject {
 public:
  using QObject::QObject;
  bool seen = false;
  quint64 timestamp = 0;
  QPointF where;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* release = static_cast<const QMouseEvent*>(event);
      seen = true;
      timestamp = release->timestamp();
      where = release->globalPosition();
    }
    return false;
  }
};

QPointer<ReleaseWatch>& Watch() {
  static QPointer<ReleaseWatch> watch;
  return watch;
}

bool FollowsTheLastRelease(const QMouseEvent& press) {
  const ReleaseWatch* release = Watch();
  // Stamps from another clock, or a press older than the release, make no double click.
  if (!release || !release->seen || press.timestamp() < release->timestamp) return false;
  const QStyleHints* hints = QGuiApplication::styleHints();
  const int distance = (press.globalPosition() - release->where).toPoint().manhattanLength();
  return press.timestamp() - release->timestamp < quint64(hints->mouseDoubleClickInterval()) &&
         distance <= hints->mouseDoubleClickDistance();
}
}  // namespace

void WatchMouseReleases() {
  QCoreApplication* app = QCoreApplication::instance();
  if (Watch() || !app) return;
  // Parented to the application: a test's next application gets a watch of its own.
  Watch() = new ReleaseWatch(app);
  app->installEventFilter(Watch());
}

bool OpeningClicks::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      // A dropped press whose release never came ends the sequence: it must not hold later
      // clicks.
      const bool goesOn =
          !ended_ && !dropping_ && FollowsTheLastRelease(*static_cast<QMouseEvent*>(event));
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
