// The program as the benchmark starts it: the real entry point and the real libraries, with a
// reporter of the first frame and, for the sound figures, pointer movements over the start
// picture. countlark_benchchild <start|sound> <application folder>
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

namespace {

// Rounds of the sound figures; each moves onto the start picture once with the device open
// and once after the device was let go.
constexpr int kSoundRounds = 3;
constexpr int kSpeakMs = 700;       // how long the tip may speak before the pointer leaves
constexpr int kPauseMs = 300;       // from leaving to the next movement, device still open
constexpr int kLetGoWaitMs = 3600;  // from leaving to the next movement, device let go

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

// A pointer movement as the window system delivers one: to the native window, queued.
void MovePointer(QPoint inContent) {
  MW* window = MWInstance();
  QWindow* handle = window->windowHandle();
  if (!handle) return;
  const QPointF local = window->Content()->mapTo(window, inContent);
  QCoreApplication::postEvent(
      handle, new QMouseEvent(QEvent::MouseMove, local, handle->mapToGlobal(local), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier));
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
  if (argc != 3 || (std::strcmp(argv[1], "start") != 0 && std::strcmp(argv[1], "sound") != 0)) {
    std::fprintf(stderr, "usage: %s <start|sound> <application folder>\n", argv[0]);
    return 2;
  }
  const bool sound = std::strcmp(argv[1], "sound") == 0;
  platform::SetApplicationExecutableForTesting(QString::fromLocal8Bit(argv[2]) + "/bin/countlark");
  // Boxes at start are answered here, and named to the parent.
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest& request) {
    SayLine("box " + request.text.toUtf8().replace('\n', ' '));
    return 0;
  });
  static FirstFrameReporter reporter("MW", [sound] {
    AfterWelcome([sound] {
      SayLine("quiet");
      if (sound) QTimer::singleShot(kPauseMs, qApp, [] { SoundRound(0); });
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
