/*
 * Queues start-up work while holding is on and empties the queue through RunHeldWorkNow, either
 * directly or from a FirstPaintWatch. The watch filters every event of the application. A paint of
 * the watched window schedules the run one turn later, any input runs it at once, and a timer runs
 * it after kLatestMs. Whichever comes first does the work, and done_ turns the others into no-ops.
 */
#include "platform/AfterFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <exception>

namespace platform {

namespace {

bool g_holding = false;
std::deque<std::function<void()>> g_held;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// Watches the whole application until the held work has run.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* window, std::function<void(const std::exception*)> failed)
      : window_(window), failed_(std::move(failed)) {
    QCoreApplication::instance()->installEventFilter(this);
    // The timer is tied to this object, so it cannot fire once the watch is deleted.
    QTimer::singleShot(kLatestMs, this, [this] { Run(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // window_ is a QPointer: if the window is destroyed first, this test fails, and input or the
    // timer runs the work.
    if (event->type() == QEvent::Paint && !painted_ && window_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
      // The frame is flushed once the whole repaint is done.
      painted_ = true;
      QTimer::singleShot(0, this, [this] { Run(); });
    } else if (IsInput(event->type())) {
      // Running here, inside the filter, means the held work finishes before this input reaches
      // its target.
      Run();
    }
    // Returning false passes every event on; the filter only observes.
    return false;
  }

 private:
  void Run() {
    if (done_) return;
    done_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    RunHeldWorkNow(failed_);
    // Deletion is deferred because Run may be called from inside eventFilter.
    deleteLater();
  }

  QPointer<QWidget> window_;
  std::function<void(const std::exception*)> failed_;
  bool painted_ = false;
  bool done_ = false;
};

}  // namespace

void HoldUntilFirstFrame() { g_holding = true; }

void WhenFirstFrameShown(std::function<void()> work) {
  if (g_holding)
    g_held.push_back(std::move(work));
  else
    work();
}

bool FirstFrameAwaited() { return g_holding; }

void RunHeldWorkAfterFirstPaint(QWidget* window,
                                std::function<void(const std::exception*)> failed) {
  new FirstPaintWatch(window, std::move(failed));
}

void RunHeldWorkNow(const std::function<void(const std::exception*)>& failed) {
  g_holding = false;
  std::deque<std::function<void()>> work;
  // The queue is taken out before running, so work that calls WhenFirstFrameShown (holding now
  // off) runs at once instead of touching the list being walked.
  work.swap(g_held);
  try {
    // The first exception ends the loop, and the remaining steps are dropped with the local deque.
    for (std::function<void()>& step : work) step();
  } catch (const std::exception& e) {
    if (failed) failed(&e);
  } catch (...) {
    if (failed) failed(nullptr);
  }
}

}  // namespace platform
