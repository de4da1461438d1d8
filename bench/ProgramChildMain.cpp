// The program as the benchmark starts it: the real entry point and the real libraries, with a
// reporter of the first frame and, for the sound figures, pointer movements over the start
// picture. countlark_benchchild <start|sound|whole> <application folder>
// sound: the tip is cut short by leaving the picture; whole: the tip is heard to its end, many
// times, then the goodbye ends the program.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/ProgramMain.h"
#include "app/SoundQueue.h"
#include "bench/FirstFrame.h"
#include "platform/ApplicationFiles.h"
#include "platform/AudioOutput.h"
#include "platform/MessageBox.h"
#include "platform/SoundClip.h"

namespace {

// Rounds of the sound figures; each moves onto the start picture once with the device open
// and once after the device was let go.
constexpr int kSoundRounds = 3;
constexpr int kSpeakMs = 700;       // how long the tip may speak before the pointer leaves
constexpr int kPauseMs = 300;       // from leaving to the next movement, device still open
constexpr int kLetGoWaitMs = 3600;  // from leaving to the next movement, device let go
// The whole sayings: rounds of a few with the device open, then one after it was let go;
// COUNTLARK_BENCH_WHOLE_ROUNDS asks for more let-go and retake cycles in one run.
constexpr int kWholeRounds = 6;
constexpr int kOpenPerRound = 4;
constexpr int kHearMs = 400;  // from the end of the pass to leaving: the tail is heard

FirstFrameReporter* g_reporter = nullptr;
void InstallReporter() { qApp->installEventFilter(g_reporter); }

// Runs then once the welcome has been spoken (at once when nothing speaks). The welcome is
// queued by the start-up's work after the first frame, which may not have run yet.
void AfterWelcome(std::function<void()> then) {
  if (GetApp() && !GetApp()->StartUpFinished()) {
    QTimer::singleShot(1, qApp, [then] { AfterWelcome(then); });
    return;
  }
  if (SoundThread && SoundThread->IsRunning())
    QObject::connect(SoundThread, &ThreadSound::PassEnded, qApp, then, Qt::SingleShotConnection);
  else
    then();
}

// A mouse event as the window system delivers one: to the main window's native window, queued.
void PostMouse(QEvent::Type type, QPointF local, Qt::MouseButton button, Qt::MouseButtons held) {
  QWindow* handle = MWInstance()->windowHandle();
  if (!handle) return;
  QCoreApplication::postEvent(handle, new QMouseEvent(type, local, handle->mapToGlobal(local),
                                                      button, held, Qt::NoModifier));
}

void MovePointer(QPoint inContent) {
  MW* window = MWInstance();
  PostMouse(QEvent::MouseMove, window->Content()->mapTo(window, inContent), Qt::NoButton,
            Qt::NoButton);
}

void OntoStart() {
  SayLine(QByteArray("pointer ") +
          (platform::AudioOutput::Instance().IsRunning() ? "open " : "let-go ") +
          QByteArray::number(MonotonicNs()));
  MovePointer(MWInstance()->BBStart->geometry().center());
}

// Off every picture: low in the middle, below the welcome text.
void OffStart() {
  QWidget* content = MWInstance()->Content();
  MovePointer(QPoint(content->width() / 2, content->height() - 10));
}

// Onto the start picture, and off it once its tip has been spoken and heard.
void SayTipWhole(std::function<void()> then) {
  OntoStart();
  QObject::connect(
      SoundThread, &ThreadSound::PassEnded, qApp,
      [then] {
        QTimer::singleShot(kHearMs, qApp, [then] {
          OffStart();
          then();
        });
      },
      Qt::SingleShotConnection);
}

void PressQuitPicture() {
  MW* window = MWInstance();
  QWidget* quit = window->CnvsQuit;
  const QPointF local = quit->mapTo(window, quit->rect().center());
  SayLine("goodbye " + QByteArray::number(MonotonicNs()));
  PostMouse(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
  PostMouse(QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
}

void WholeRound(int round, int said) {
  static const int rounds = [] {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("COUNTLARK_BENCH_WHOLE_ROUNDS", &ok);
    return ok && asked > 0 ? asked : kWholeRounds;
  }();
  if (round == rounds) return PressQuitPicture();
  if (said < kOpenPerRound) {
    return SayTipWhole([round, said] {
      QTimer::singleShot(kPauseMs, qApp, [=] { WholeRound(round, said + 1); });
    });
  }
  QTimer::singleShot(kLetGoWaitMs, qApp, [round] {
    SayTipWhole([round] { QTimer::singleShot(kPauseMs, qApp, [=] { WholeRound(round + 1, 0); }); });
  });
}

void SoundRound(int round) {
  if (round == kSoundRounds) {
    SayLine("done");
    return;
  }
  OntoStart();
  QTimer::singleShot(kSpeakMs, qApp, [round] {
    OffStart();
    QTimer::singleShot(kLetGoWaitMs, qApp, [round] {
      OntoStart();
      QTimer::singleShot(kSpeakMs, qApp, [round] {
        OffStart();
        QTimer::singleShot(kPauseMs, qApp, [round] { SoundRound(round + 1); });
      });
    });
  });
}

}  // namespace

int main(int argc, char** argv) {
  const QByteArray mode = argc == 3 ? QByteArray(argv[1]) : QByteArray();
  if (mode != "start" && mode != "sound" && mode != "whole") {
    std::fprintf(stderr, "usage: %s <start|sound|whole> <application folder>\n", argv[0]);
    return 2;
  }
  platform::SetApplicationExecutableForTesting(QString::fromLocal8Bit(argv[2]) + "/bin/countlark");
  // Boxes at start are answered here, and named to the parent.
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest& request) {
    SayLine("box " + request.text.toUtf8().replace('\n', ' '));
    return 0;
  });
  // Every clip that starts, with the volume it plays at: what the parent compares.
  if (mode == "whole") {
    platform::SetPlayObserver([](const platform::SoundClip& clip) {
      SayLine("play " + QByteArray::number(MonotonicNs()) + " " +
              QByteArray::number(clip.Volume()) + " " + clip.Name().toUtf8());
    });
  }
  static FirstFrameReporter reporter("MW", [mode] {
    AfterWelcome([mode] {
      SayLine("quiet");
      if (mode == "sound") QTimer::singleShot(kPauseMs, qApp, [] { SoundRound(0); });
      if (mode == "whole") QTimer::singleShot(kPauseMs, qApp, [] { WholeRound(0, 0); });
    });
  });
  g_reporter = &reporter;
  // Runs inside the program's own application constructor.
  qAddPreRoutine(&InstallReporter);
  // The program sees no benchmark arguments.
  int programArgc = 1;
  char* programArgv[] = {argv[0], nullptr};
  return ProgramMain(programArgc, programArgv);
}
