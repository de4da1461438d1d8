#include "ProgramRun.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "ProgramHealth.h"
#include "RandomInput.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "app/MenuItems.h"
#include "app/ProgramMain.h"
#include "app/SoundQueue.h"
#include "app/SpeechWait.h"
#include "games/AnswerControls.h"
#include "games/GameChoice.h"
#include "games/WinAdd.h"
#include "games/WinLearn.h"
#include "games/WinRead.h"
#include "i18n/AppTexts.h"
#include "platform/ApplicationFiles.h"
#include "platform/AudioOutput.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"

namespace randomplay {

namespace {

using namespace std::chrono_literals;

// Limits, generous for a build with sanitizers on a busy machine.
constexpr auto kMainThreadLimit = 60s;
constexpr qint64 kInputUndeliveredMs = 30000;
constexpr qint64 kQuietLimitMs = 30000;
constexpr qint64 kDeviceReleaseLimitMs = 15000;
constexpr qint64 kQuitLimitMs = 30000;
constexpr int kCloseAttemptLimit = 30;
constexpr int kIdleSampleMs = 2000;
constexpr std::chrono::milliseconds kIdleCpuAllowance{200};
constexpr int kMaxNesting = 40;
constexpr const char* kLinkSchemes[] = {"http", "https", "mailto", "file"};

RunSettings g_settings;
RunResult g_result;
// The program was idle after the run's last event, and random play then quit it.
bool g_idleChecked = false;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// The program's generator for the games, seeded from the run, so that a replay draws the same
// numbers as long as it asks in the same order.
class SeededRandom : public platform::Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  int InRange(int a, int b) override {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

// Links the program opens land here instead of in a browser.
class LinkSink : public QObject {
  Q_OBJECT
 public slots:
  void Open(const QUrl& url) { LogEvent("  the program opened the link " + url.toString()); }
};

class Driver : public QObject {
 public:
  Driver(const RunSettings& settings, RunResult* result)
      : settings_(settings), result_(result), input_(settings.seed) {
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  }

  void Start() {
    QCoreApplication::instance()->installEventFilter(this);
    poll_.start();
  }

  ~Driver() override {
    for (const char* scheme : kLinkSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }

  // Random play's own objects, which the idle check passes over.
  QSet<const QObject*> Own() const { return {this, &poll_, &links_}; }

  RandomInput& Input() { return input_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Input that reached a control: the window in front answers.
    if (watched->isWidgetType() && IsInput(event->type())) undelivered_ = false;
    return false;
  }

 private:
  enum class Phase {
    StartingUp,
    Playing,
    Quieting,
    ReleasingDevice,
    Settling,
    Measuring,
    Quitting
  };

  void Poll() {
    Watchdog::Beat();
    switch (phase_) {
      case Phase::StartingUp:
        if (MWInstance()->isVisible()) BeginPlaying();
        break;
      case Phase::Playing:
        break;
      case Phase::Quieting:
        // A pass the add window's repeat picture killed leaves IsPlaying set with nothing
        // running; the program's own waits take that as quiet too.
        if (!SoundThread || !SoundThread->IsRunning()) {
          // The device is kept while a game or dialog is up: idle means idle at the main window.
          if (QWidget* modal = QApplication::activeModalWidget()) return CloseFrontWindow(modal);
          Enter(Phase::ReleasingDevice);
        } else if (clock_.elapsed() > kQuietLimitMs) {
          Fail(kNotIdle, QStringLiteral("the sound queue still speaks %1 s after the last event")
                             .arg(kQuietLimitMs / 1000));
        }
        break;
      case Phase::ReleasingDevice:
        if (!platform::AudioOutput::Instance().IsRunning()) {
          Enter(Phase::Settling);
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
          // Nothing is left to bring a window back: held input goes only to a window still on
          // screen, and every one was closed before the queue was called quiet.
          Fail(kNotIdle, QStringLiteral("the window %1 came back after the program fell quiet")
                             .arg(NameOf(modal)));
        } else if (clock_.elapsed() > kDeviceReleaseLimitMs) {
          Fail(kNotIdle, QStringLiteral("the audio device still mixes %1 s after the last sound")
                             .arg(kDeviceReleaseLimitMs / 1000));
        }
        break;
      case Phase::Settling:
        if (clock_.elapsed() > 1000) CheckTimers();
        break;
      case Phase::Measuring:
        break;
      case Phase::Quitting:
        if (clock_.elapsed() > kQuitLimitMs)
          Fail(kUncleanQuit, QStringLiteral("the quit item did not end the program in %1 s")
                                 .arg(kQuitLimitMs / 1000));
        break;
    }
  }

  void Enter(Phase phase) {
    phase_ = phase;
    clock_.restart();
  }

  void BeginPlaying() {
    Enter(Phase::Playing);
    // The program's own report of an escaped exception, with what it was.
    platform::SetUnhandledExceptionHandler([](const std::exception* error) {
      Fail(kExceptionReachedBoundary,
           QStringLiteral("%1").arg(error ? error->what() : "an exception of unknown type"));
    });
    for (const char* scheme : kLinkSchemes)
      QDesktopServices::setUrlHandler(scheme, &links_, "Open");
    ScheduleStep();
  }

  void ScheduleStep() {
    // Mostly quick, as a child hammering the keys; now and then a pause long enough for the
    // program to finish what it says.
    const int pause = input_.Chance(0.01) ? 300 + input_.Below(2500) : input_.Below(30);
    QTimer::singleShot(pause, this, [this] { Step(); });
  }

  void Step() {
    Watchdog::Beat();
    if (phase_ != Phase::Playing) return;
    if (App* app = GetApp(); app && app->ExitRequested()) {
      Enter(Phase::Quitting);  // a quitting command was given; the program is on its way out
      return;
    }
    if (result_->eventsSent >= settings_.events) {
      Enter(Phase::Quieting);
      return;
    }
    if (undelivered_ && undeliveredSince_.elapsed() > kInputUndeliveredMs) {
      Fail(kStoppedAnswering,
           QStringLiteral("no input has reached a control of the window in front for %1 s")
               .arg(kInputUndeliveredMs / 1000));
    }
    // The next step is due even when this one opens a modal window and waits in its loop.
    ScheduleStep();
    QWidget* front = FrontWindow();
    if (!front || !front->windowHandle()) return;
    if (front != QApplication::activeWindow() && !QApplication::activePopupWidget()) {
      // What a window manager does when the active window goes away or a window is clicked.
      LogEvent(QStringLiteral("  the window manager activates ") +
               (front->objectName().isEmpty()
                    ? QString::fromLatin1(front->metaObject()->className())
                    : front->objectName()));
      front->activateWindow();
    }
    if (++nesting_ > kMaxNesting)
      Fail(kStoppedAnswering,
           QStringLiteral("event loops nested %1 deep: windows open inside each other without end")
               .arg(kMaxNesting));
    if (!undelivered_) {
      undelivered_ = true;
      undeliveredSince_.restart();
    }
    const bool quitting = input_.Chance(settings_.quitChance);
    input_.SendOne(++result_->eventsSent, front, quitting);
    --nesting_;
  }

  static QString NameOf(QWidget* window) {
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
  }

  // A game window is left by its close picture, as a child would leave it.
  static QWidget* ClosePictureOf(const QString& name) {
    if (name == QLatin1String("WinLearn")) return WinLearnInstance()->CanvasClose;
    if (name == QLatin1String("WinRead")) return WinReadInstance()->CanvasClose();
    if (name == QLatin1String("WinAdd")) return WinAddInstance()->CanvasClose();
    if (name == QLatin1String("WinGameChoice")) return WinGameChoiceInstance()->CanvasClose;
    return nullptr;
  }

  // A game window by its close picture; any other by a close request, then Escape, then Return,
  // as a user would.
  void CloseFrontWindow(QWidget* window) {
    if (clock_.elapsed() < 500) return;
    if (++closeAttempts_ > kCloseAttemptLimit)
      return Fail(kNotIdle, QStringLiteral("the window %1 in front could not be closed")
                                .arg(NameOf(window)));
    clock_.restart();
    if (QWidget* picture = ClosePictureOf(NameOf(window))) {
      LogEvent(QStringLiteral("  back to the main window: the close picture of ") + NameOf(window));
      return QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
    }
    const int kind = (closeAttempts_ - 1) % 3;
    LogEvent(QStringLiteral("  back to the main window: ") +
             QStringList{"close request", "Escape", "Return"}[kind] + " to " +
             NameOf(window));
    if (kind == 0) {
      window->close();
    } else {
      const int key = kind == 1 ? Qt::Key_Escape : Qt::Key_Return;
      QWidget* target = window->focusWidget() ? window->focusWidget() : window;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
      QApplication::sendEvent(target, &press);
      if (QApplication::activeModalWidget() == window) QApplication::sendEvent(target, &release);
    }
  }

  void CheckTimers() {
    const QStringList running = TimersStillRunning(Own());
    if (!running.isEmpty())
      Fail(kNotIdle, "timers still running with nothing to do:\n  " + running.join("\n  "));
    // Nothing may wake the program: sample its CPU time over a quiet while.
    Enter(Phase::Measuring);
    poll_.stop();
    const auto before = CpuTime();
    QTimer::singleShot(kIdleSampleMs, this, [this, before] {
      const auto used = CpuTime() - before;
      if (used > kIdleCpuAllowance)
        Fail(kNotIdle, QStringLiteral("the idle program used %1 ms of CPU in %2 ms")
                           .arg(used.count())
                           .arg(kIdleSampleMs));
      Quit();
    });
  }

  void Quit() {
    Enter(Phase::Quitting);
    poll_.start();
    g_idleChecked = true;
    QAction* quit = FindMenuItem(MainMenuBarInstance(), QStringLiteral("FileQuit"));
    if (!quit) Fail(kUncleanQuit, QStringLiteral("no quit item in the menu bar"));
    LogEvent(QStringLiteral("the program is idle; its quit item is chosen"));
    quit->trigger();
  }

  RunSettings settings_;
  RunResult* result_;
  RandomInput input_;
  QTimer poll_;
  LinkSink links_;
  QElapsedTimer clock_;
  QElapsedTimer undeliveredSince_;
  Phase phase_ = Phase::StartingUp;
  int closeAttempts_ = 0;
  bool undelivered_ = false;
  int nesting_ = 0;
};

void StartDriver() {
  if (g_settings.events <= 0) return;
  // Goes with the application object, whose loop it plays in.
  auto* driver = new Driver(g_settings, &g_result);
  driver->setParent(QCoreApplication::instance());
  driver->Start();
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)

// Boxes and platform dialogs are answered at random, as a child would click any button.
void AnswerBoxesAtRandom(RandomInput& input) {
  platform::SetMessageBoxResponder([&input](const platform::MessageBoxRequest& request) {
    const bool fatal = request.text.isEmpty() || request.text == StrFatalError;
    if (fatal)
      Fail(kExceptionReachedBoundary,
           "the near-fatal error box was shown: \"" + request.text + "\"");
    const int buttons = request.yesNo ? 2 : std::max<int>(1, int(request.buttons.size()));
    const int answer = input.Below(buttons);
    LogEvent(QStringLiteral("  box \"%1\" answered with button %2")
                 .arg(request.text.left(60).replace('\n', ' '))
                 .arg(answer));
    return answer;
  });
  platform::SetDialogResponder([&input](QDialog& dialog) {
    const int answer = input.Chance(0.5) ? QDialog::Accepted : QDialog::Rejected;
    LogEvent(QStringLiteral("  dialog %1 answered %2")
                 .arg(QString::fromLatin1(dialog.metaObject()->className()))
                 .arg(answer == QDialog::Accepted ? "accept" : "reject"));
    return answer;
  });
}

}  // namespace

RunResult RunProgram(const RunSettings& settings) {
  g_settings = settings;
  g_result = {};
  g_idleChecked = false;
  TrackObjects();
  platform::SetApplicationExecutableForTesting(settings.bundleRoot + "/bin/countlark");

  // One generator for the input, the answers and the games, all from the run's seed.
  RandomInput answers(settings.seed ^ 0x9e3779b97f4a7c15ULL);
  AnswerBoxesAtRandom(answers);
  const std::uint64_t gameSeed = answers.Next();
  auto gameSeeds = std::make_shared<std::mt19937_64>(gameSeed);
  platform::SetRandomFactory(
      [gameSeeds] { return std::make_unique<SeededRandom>((*gameSeeds)()); });
  SetOverdueWaitObserver([](const QString& what) { Fail(kWaitOutlivedDeadline, what); });

  Watchdog::Start(kMainThreadLimit);
  char name[] = "countlark";
  char* argv[] = {name, nullptr};
  int argc = 1;
  const int status = ProgramMain(argc, argv);
  Watchdog::Stop();

  if (status != 0) Fail(kUncleanQuit, QStringLiteral("the exit status was %1").arg(status));
  if (!g_idleChecked) {
    // Before its last event, only a quitting command may end the program.
    App* app = GetApp();
    if (!app || !app->ExitRequested())
      Fail(kUncleanQuit,
           QStringLiteral("the program ended by itself after %1 events").arg(g_result.eventsSent));
    g_result.quitByCommand = true;
  }
  return g_result;
}

}  // namespace randomplay

#include "ProgramRun.moc"
