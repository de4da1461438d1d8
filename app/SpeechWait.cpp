#include "app/SpeechWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>

#include "app/SoundQueue.h"
#include "platform/AudioOutput.h"

namespace {

// Input that arrives while speech is awaited, kept to be delivered afterwards in order.
struct HeldEvent {
  QPointer<QObject> receiver;
  std::unique_ptr<QEvent> event;
};

bool IsHeldType(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

class InputHolder : public QObject {
 public:
  static InputHolder& Instance() {
    static InputHolder* holder = [] {
      auto* h = new InputHolder;
      QCoreApplication::instance()->installEventFilter(h);
      return h;
    }();
    return *holder;
  }

  void BeginWait() { ++waits_; }
  void EndWait() {
    if (--waits_ == 0) ScheduleReplay();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (replaying_) return false;
    const bool holding = waits_ > 0 || !held_.empty();
    if (!holding) return false;
    // Input reaches the program through its top-level QWindows; the windows dispatch it to the
    // widgets. Holding it there keeps the order and lets the replay take the normal route.
    if (watched->isWindowType() && IsHeldType(event->type())) {
      held_.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
      return true;
    }
    if (event->type() == QEvent::Shortcut) {
      // Menu shortcuts go straight to their actions.
      held_.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
      return true;
    }
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      // Replayed once the wait is over, if the window is still the active one then.
      held_.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
      return true;
    }
    return false;
  }

 private:
  void ScheduleReplay() {
    if (held_.empty()) return;
    QTimer::singleShot(0, this, [this] { ReplayOne(); });
  }

  void ReplayOne() {
    if (waits_ > 0 || held_.empty()) return;  // a new wait resumes the replay when it ends
    HeldEvent next = std::move(held_.front());
    held_.pop_front();
    if (next.receiver) {
      bool deliver = true;
      if (next.event->type() == QEvent::WindowActivate) {
        auto* widget = static_cast<QWidget*>(next.receiver.data());
        deliver = widget->isActiveWindow();
      }
      if (deliver) {
        replaying_ = true;
        struct Reset {
          bool& flag;
          ~Reset() { flag = false; }
        } reset{replaying_};
        QCoreApplication::sendEvent(next.receiver, next.event.get());
      }
    }
    ScheduleReplay();
  }

  int waits_ = 0;
  bool replaying_ = false;
  std::deque<HeldEvent> held_;
};

std::function<void(const QString&)>& OverdueObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}

// Runs a nested loop until done() holds, re-testing after each notice of the given signals,
// or until the deadline passes.
template <typename Done, typename Connect>
void WaitLoop(const char* what, Done done, Connect connectQuit, int deadlineMs) {
  if (done()) return;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  bool overdue = false;
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    overdue = true;
    loop.quit();
  });
  auto check = [&] {
    if (done()) loop.quit();
  };
  const QMetaObject::Connection connection = connectQuit(&loop, check);
  InputHolder& holder = InputHolder::Instance();
  holder.BeginWait();
  deadline.start(deadlineMs);
  loop.exec();
  holder.EndWait();
  QObject::disconnect(connection);
  if (overdue && !done() && OverdueObserver())
    OverdueObserver()(QStringLiteral("%1 still waited after its deadline of %2 ms")
                          .arg(QLatin1String(what))
                          .arg(deadlineMs));
}

constexpr int kDeadlineMarginMs = 1000;

}  // namespace

void WaitWhileSpeaking() {
  ThreadSound* thread = SoundThread;
  if (!thread) return;
  QPointer<ThreadSound> guard(thread);
  auto done = [guard] { return !guard || !guard->IsPlaying() || !guard->IsRunning(); };
  // The deadline: what is left of the queue, plus a margin.
  double seconds = 0;
  for (int i = thread->CurrentIndex(); i < thread->Sons.size(); ++i) {
    if (thread->Sons.at(i)) seconds += thread->Sons.at(i)->Seconds();
  }
  WaitLoop(
      "WaitWhileSpeaking", done,
      [thread](QEventLoop* loop, auto check) {
        return QObject::connect(thread, &ThreadSound::PassEnded, loop, check);
      },
      int(seconds * 1000) + kDeadlineMarginMs);
}

void WaitForClipEnd(const platform::Sound& clip) {
  if (!clip) return;
  const platform::Sound keep = clip;
  auto done = [keep] { return !keep->IsPlaying(); };
  WaitLoop(
      "WaitForClipEnd", done,
      [](QEventLoop* loop, auto check) {
        return QObject::connect(&platform::AudioOutput::Instance(),
                                &platform::AudioOutput::ClipEnded, loop, check);
      },
      int(clip->Seconds() * 1000) + kDeadlineMarginMs);
}

void SetOverdueWaitObserver(std::function<void(const QString& what)> observer) {
  OverdueObserver() = std::move(observer);
}
