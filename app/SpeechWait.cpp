#include "app/SpeechWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>
#include <vector>

#include "app/SoundQueue.h"
#include "platform/AudioOutput.h"

namespace {

// Input that arrives while speech is awaited, kept to be delivered afterwards in order, to the
// window it was meant for.
struct HeldEvent {
  QPointer<QObject> receiver;
  QPointer<const QWindow> window;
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

// What one wait holds: the input of the windows on screen when it began.
struct Hold {
  QSet<const QWindow*> windows;
  QPointer<QWidget> confirm;
};

bool IsConfirmKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsPressOn(const QWidget* target, const QWindow* window, const QEvent& event) {
  const QEvent::Type type = event.type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick) {
    return false;
  }
  const QWidget* top = target->window();
  if (top->windowHandle() != window) return false;
  const QPoint at = static_cast<const QMouseEvent&>(event).position().toPoint();
  const QWidget* hit = top->childAt(at);
  return hit && (hit == target || target->isAncestorOf(hit));
}

bool IsKeyType(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::Shortcut;
}

// Whether a modal window other than this one, and not opened from it, keeps it from input.
bool BlockedByAnotherWindow(const QWindow* window) {
  const QWindow* modal = QGuiApplication::modalWindow();
  if (!modal || modal == window) return false;
  const auto descends = [](const QWindow* child, const QWindow* ancestor) {
    for (const QWindow* w = child->transientParent(); w; w = w->transientParent())
      if (w == ancestor) return true;
    return false;
  };
  if (modal->modality() == Qt::WindowModal) return descends(modal, window);
  return !descends(window, modal);
}

// Held input acts only where the window system would deliver it now: on the window it was
// meant for, while that window is on screen and no other modal window blocks it, and a key
// not while another window has the keyboard (whose shortcuts would take it).
bool StillFor(const HeldEvent& held) {
  const QWindow* window = held.window;
  if (!held.receiver || !window || !window->isVisible() || BlockedByAnotherWindow(window))
    return false;
  const QWindow* focus = QGuiApplication::focusWindow();
  if (IsKeyType(held.event->type()) && focus && focus != window) return false;
  if (held.event->type() == QEvent::WindowActivate)
    return static_cast<QWidget*>(held.receiver.data())->isActiveWindow();
  return true;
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

  void BeginWait(QWidget* confirm) {
    Hold hold;
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->isVisible()) hold.windows.insert(window);
    }
    hold.confirm = confirm;
    holds_.push_back(std::move(hold));
  }
  void EndWait() {
    holds_.pop_back();
    ScheduleReplay();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // What the replayed event sets off goes its way; a window it opens runs its own loop, a
    // level deeper, where input is held and dropped as anywhere.
    if (replayLevel_ == QThread::currentThread()->loopLevel()) return false;
    if (holds_.empty() && held_.empty()) return false;
    const QWindow* window = nullptr;
    if (watched->isWindowType() && IsHeldType(event->type())) {
      // Input reaches the program through its top-level QWindows; the windows dispatch it to
      // the widgets. Holding it there keeps the order and lets the replay take the normal
      // route.
      window = static_cast<const QWindow*>(watched);
    } else if (event->type() == QEvent::Shortcut) {
      // Menu shortcuts go straight to their actions.
      window = watched->isWidgetType() ? static_cast<QWidget*>(watched)->window()->windowHandle()
                                       : QGuiApplication::focusWindow();
    } else if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->isWindow()) {
      // Replayed once the wait is over, if the window is still the active one then.
      window = static_cast<QWidget*>(watched)->windowHandle();
    } else {
      return false;
    }
    if (!Holds(window)) return false;
    if (!holds_.empty() && Drops(holds_.back(), window, *event)) return true;
    held_.push_back({QPointer<QObject>(watched), QPointer<const QWindow>(window),
                     std::unique_ptr<QEvent>(event->clone())});
    return true;
  }

 private:
  // While a wait runs, the input of the windows it found on screen; between waits, any input
  // that would overtake what is still to be replayed.
  bool Holds(const QWindow* window) const {
    if (holds_.empty()) return !held_.empty();
    return window && holds_.back().windows.contains(window);
  }

  static bool Drops(const Hold& hold, const QWindow* window, const QEvent& event) {
    if (!hold.confirm) return false;
    return IsConfirmKey(event) || IsPressOn(hold.confirm, window, event);
  }

  void ScheduleReplay() {
    if (held_.empty()) return;
    QTimer::singleShot(0, this, [this] { ReplayOne(); });
  }

  void ReplayOne() {
    if (!holds_.empty() || held_.empty()) return;  // a new wait resumes the replay when it ends
    const HeldEvent next = std::move(held_.front());
    held_.pop_front();
    // Scheduled first: a window this event opens runs its own loop, and the rest of what is
    // held goes on there.
    ScheduleReplay();
    if (!StillFor(next)) return;
    struct Level {
      int& level;
      const int outer = level;
      ~Level() { level = outer; }
    } restore{replayLevel_};
    replayLevel_ = QThread::currentThread()->loopLevel();
    QCoreApplication::sendEvent(next.receiver, next.event.get());
  }

  std::vector<Hold> holds_;  // one per wait under way, the innermost last
  int replayLevel_ = -1;     // the event loop level a held event is being replayed at
  std::deque<HeldEvent> held_;
};

std::function<void(const QString&)>& OverdueObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}

// Runs a nested loop until done() holds, re-testing after each notice of the given signals,
// or until the device has mixed `seconds` of audio (or nothing for a while). The deadline's
// timer fires in any nested loop too, so a box opened meanwhile cannot keep the wait alive
// once the box is answered.
template <typename Done, typename Connect>
void WaitLoop(const char* what, Done done, Connect connectQuit, double seconds,
              QWidget* confirm) {
  if (done()) return;
  QEventLoop loop;
  const platform::MixDeadline deadline(seconds);
  bool overdue = false;
  QTimer check;
  check.setSingleShot(true);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (deadline.Passed()) {
      overdue = true;
      return loop.quit();
    }
    check.start(deadline.NextCheckMs());
  });
  const QMetaObject::Connection connection = connectQuit(&loop, [&] {
    if (done()) loop.quit();
  });
  InputHolder& holder = InputHolder::Instance();
  holder.BeginWait(confirm);
  check.start(deadline.NextCheckMs());
  loop.exec();
  holder.EndWait();
  QObject::disconnect(connection);
  if (overdue && !done() && OverdueObserver())
    OverdueObserver()(QStringLiteral("%1 still waited after its deadline of %2 s of audio")
                          .arg(QLatin1String(what))
                          .arg(seconds));
}

constexpr double kDeadlineMarginSeconds = 1.0;

}  // namespace

void WaitWhileSpeaking(QWidget* confirm) {
  ThreadSound* thread = SoundThread;
  if (!thread) return;
  QPointer<ThreadSound> guard(thread);
  auto done = [guard] { return !guard || !guard->IsPlaying() || !guard->IsRunning(); };
  // What is left of the queue, plus a margin.
  double seconds = kDeadlineMarginSeconds;
  for (int i = thread->CurrentIndex(); i < thread->Sons.size(); ++i) {
    if (thread->Sons.at(i)) seconds += thread->Sons.at(i)->Seconds();
  }
  WaitLoop(
      "WaitWhileSpeaking", done,
      [thread](QEventLoop* loop, auto check) {
        return QObject::connect(thread, &ThreadSound::PassEnded, loop, check);
      },
      seconds, confirm);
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
      clip->Seconds() + kDeadlineMarginSeconds, nullptr);
}

void SetOverdueWaitObserver(std::function<void(const QString& what)> observer) {
  OverdueObserver() = std::move(observer);
}
