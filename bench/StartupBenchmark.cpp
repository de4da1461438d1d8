#include "bench/StartupBenchmark.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "app/ProgramMain.h"
#include "app/SoundQueue.h"
#include "platform/ApplicationFiles.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* kChildFlag = "--startup-child";
constexpr int kRuns = 5;
constexpr int kIdleSeconds = 10;

qint64 MonotonicNs() {
  // steady_clock is CLOCK_MONOTONIC on Linux: one clock for parent and child.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Say(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// ---- child side ----

// Reports once the first frame of the watched window has been painted, then, for the
// program, once its welcome has been spoken: from then on it idles.
class ShownDetector : public QObject {
 public:
  explicit ShownDetector(const char* windowClass) : windowClass_(windowClass) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && object->isWidgetType() &&
        static_cast<QWidget*>(object)->window()->inherits(windowClass_)) {
      seen_ = true;
      // After the whole repaint and its flush.
      QTimer::singleShot(0, this, [this] { Report(); });
    }
    return false;
  }

 private:
  void Report() {
    const qint64 now = MonotonicNs();
    qApp->removeEventFilter(this);
    Say(QByteArray("shown ").append(QByteArray::number(now)).constData());
    if (SoundThread && SoundThread->IsRunning())
      connect(
          SoundThread, &ThreadSound::PassEnded, this, [] { Say("quiet"); },
          Qt::SingleShotConnection);
    else
      Say("quiet");
  }

  const char* windowClass_;
  bool seen_ = false;
};

ShownDetector* g_detector = nullptr;

void InstallDetector() { qApp->installEventFilter(g_detector); }

int RunEmptyWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  ShownDetector detector("QWidget");
  app.installEventFilter(&detector);
  QWidget window;
  // The same area as the main window takes.
  window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  window.show();
  return app.exec();
}

int RunProgram(int argc, char** argv, const QString& bundle) {
  platform::SetApplicationExecutableForTesting(bundle + "/bin/countlark");
  // Boxes at start (the updater's) are answered here, and named to the parent.
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest& request) {
    Say(QByteArray("box ").append(request.text.toUtf8().replace('\n', ' ')).constData());
    return 0;
  });
  static ShownDetector detector("MW");
  g_detector = &detector;
  // Runs inside the program's own application constructor.
  qAddPreRoutine(&InstallDetector);
  return ProgramMain(argc, argv);
}

// ---- parent side ----

struct ChildRun {
  bool ok = false;
  QString error;
  double shownMs = 0;
  double residentMiB = 0;
  double idleCpuPercent = -1;
  QStringList boxes;
  QStringList busyThreads;  // name: ms of CPU and wake-ups while idle
};

long ResidentKiBOf(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

struct ThreadUse {
  QString name;
  qint64 cpuNs = 0;
  qint64 switches = 0;  // voluntary ones: wake-ups after sleeping
};

QByteArray ReadProc(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// CPU time of every thread, in nanoseconds from schedstat; from utime+stime ticks without it.
std::map<qint64, ThreadUse> ThreadsOf(qint64 pid) {
  std::map<qint64, ThreadUse> threads;
  const QString base = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& tid : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    ThreadUse use;
    use.name = QString::fromUtf8(ReadProc(base + "/" + tid + "/comm").trimmed());
    const QByteArray schedstat = ReadProc(base + "/" + tid + "/schedstat");
    if (!schedstat.isEmpty()) {
      use.cpuNs = schedstat.split(' ').first().toLongLong();
    } else {
      // Fields after the parenthesised name: utime and stime are the 12th and 13th.
      const QByteArray stat = ReadProc(base + "/" + tid + "/stat");
      const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
      if (fields.size() > 12)
        use.cpuNs = (fields[11].toLongLong() + fields[12].toLongLong()) * 1000000000LL /
                    sysconf(_SC_CLK_TCK);
    }
    for (const QByteArray& line : ReadProc(base + "/" + tid + "/status").split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:"))
        use.switches = line.mid(24).trimmed().toLongLong();
    threads[tid.toLongLong()] = use;
  }
  return threads;
}

ChildRun RunChild(const QString& executable, const QString& mode, const QString& bundle,
                  int idleSeconds) {
  ChildRun run;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
  if (!env.contains("SDL_AUDIODRIVER")) env.insert("SDL_AUDIODRIVER", "dummy");
  env.insert("XDG_CONFIG_HOME", bundle + "/../config");
  env.insert("XDG_RUNTIME_DIR", bundle + "/../runtime");
  env.insert("LC_ALL", "C.UTF-8");
  env.remove("LANGUAGE");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);

  const qint64 started = MonotonicNs();
  child.start(executable, {kChildFlag, mode, bundle});
  if (!child.waitForStarted(10000)) {
    run.error = QStringLiteral("could not start: ") + child.errorString();
    return run;
  }
  bool shown = false;
  bool quiet = false;
  QElapsedTimer limit;
  limit.start();
  while (!(shown && quiet) && limit.elapsed() < 30000) {
    if (!child.canReadLine() && !child.waitForReadyRead(500)) {
      if (child.state() == QProcess::NotRunning) break;
      continue;
    }
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      if (line.startsWith("shown ")) {
        run.shownMs = (line.mid(6).toLongLong() - started) / 1e6;
        shown = true;
      } else if (line == "quiet") {
        quiet = true;
      } else if (line.startsWith("box ")) {
        run.boxes << QString::fromUtf8(line.mid(4));
      }
    }
  }
  if (!(shown && quiet)) {
    run.error =
        child.state() == QProcess::NotRunning
            ? QStringLiteral("ended before its window was shown (status %1)").arg(child.exitCode())
            : QStringLiteral("window not shown within 30 s");
    child.kill();
    child.waitForFinished();
    return run;
  }
  run.residentMiB = ResidentKiBOf(child.processId()) / 1024.0;
  if (idleSeconds > 0) {
    const auto before = ThreadsOf(child.processId());
    const qint64 from = MonotonicNs();
    ::sleep(unsigned(idleSeconds));
    const auto after = ThreadsOf(child.processId());
    const qint64 elapsed = MonotonicNs() - from;
    qint64 used = 0;
    for (const auto& [tid, use] : after) {
      const auto earlier = before.find(tid);
      const ThreadUse start = earlier == before.end() ? ThreadUse{} : earlier->second;
      const qint64 cpu = use.cpuNs - start.cpuNs;
      const qint64 wakeups = use.switches - start.switches;
      used += cpu;
      if (cpu > 0 || wakeups > 0)
        run.busyThreads << QStringLiteral("%1: %2 ms, %3 wake-ups")
                               .arg(use.name)
                               .arg(cpu / 1e6, 0, 'f', 2)
                               .arg(wakeups);
    }
    run.idleCpuPercent = 100.0 * double(used) / double(elapsed);
  }
  child.kill();
  child.waitForFinished();
  run.ok = true;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A bundle of our own: the program writes its language file beside its resources.
bool MakeBundle(const QString& builtBundle, const QString& root) {
  const QString from = builtBundle + "/Resources";
  if (!QDir(from).exists()) return false;
  if (!QDir().mkpath(root + "/bin") || !QDir().mkpath(root + "/Resources")) return false;
  // Qt asks for a private runtime folder.
  const QString runtime = root + "/../runtime";
  if (!QDir().mkpath(runtime) ||
      !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    return false;
  for (const QString& name : QDir(from).entryList(QDir::Files))
    if (name != QLatin1String("Langage.txt") &&
        !QFile::copy(from + "/" + name, root + "/Resources/" + name))
      return false;
  // The updater framework beside the executable, as the build lays it out.
  const QString framework = QStringLiteral("/bin/Sparkle.framework");
  if (!QDir().mkpath(root + framework)) return false;
  for (const QString& name : QDir(builtBundle + framework).entryList(QDir::Files))
    if (!QFile::copy(builtBundle + framework + "/" + name, root + framework + "/" + name))
      return false;
  return true;
}

void Line(const char* what, double main, double empty, const char* unit, const QString& goal,
          bool met) {
  std::printf("%-40s %9.2f %-3s %9.2f %-3s  %-28s %s\n", what, main, unit, empty, unit,
              qPrintable(goal), met ? "met" : "MISSED");
}

}  // namespace

std::optional<int> RunStartupChildIfAsked(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], kChildFlag) != 0) return std::nullopt;
  const QString mode = QString::fromLocal8Bit(argv[2]);
  const QString bundle = QString::fromLocal8Bit(argv[3]);
  // The window sees no benchmark arguments.
  int childArgc = 1;
  static char* childArgv[] = {argv[0], nullptr};
  if (mode == QLatin1String("empty")) return RunEmptyWindow(childArgc, childArgv);
  if (mode == QLatin1String("main")) return RunProgram(childArgc, childArgv, bundle);
  std::fprintf(stderr, "unknown start-up child: %s\n", argv[2]);
  return 2;
}

void RunStartupBenchmark(const QString& benchExecutable) {
  const QString builtBundle =
      QFileInfo(benchExecutable).absolutePath() + QStringLiteral("/../Countlark");
  QTemporaryDir scratch;
  const QString bundle = scratch.path() + QStringLiteral("/Countlark");
  if (!scratch.isValid() || !MakeBundle(builtBundle, bundle)) {
    std::printf("start-up: no application folder at %s\n", qPrintable(builtBundle));
    return;
  }
  // Not counted: the first start writes the language file and fills the file cache.
  for (const char* mode : {"main", "empty"}) {
    const ChildRun warm = RunChild(benchExecutable, mode, bundle, 0);
    if (!warm.ok) {
      std::printf("start-up (%s window): %s\n", mode, qPrintable(warm.error));
      return;
    }
  }
  std::vector<double> mainMs, emptyMs, mainMiB, emptyMiB;
  QStringList boxes;
  for (int i = 0; i < kRuns; ++i) {
    const ChildRun m = RunChild(benchExecutable, "main", bundle, 0);
    const ChildRun e = RunChild(benchExecutable, "empty", bundle, 0);
    if (!m.ok || !e.ok) {
      std::printf("start-up: %s\n", qPrintable(m.ok ? e.error : m.error));
      return;
    }
    mainMs.push_back(m.shownMs);
    emptyMs.push_back(e.shownMs);
    mainMiB.push_back(m.residentMiB);
    emptyMiB.push_back(e.residentMiB);
    boxes = m.boxes;
  }
  const ChildRun mainIdle = RunChild(benchExecutable, "main", bundle, kIdleSeconds);
  const ChildRun emptyIdle = RunChild(benchExecutable, "empty", bundle, kIdleSeconds);
  if (!mainIdle.ok || !emptyIdle.ok) {
    std::printf("start-up idle: %s\n", qPrintable(mainIdle.ok ? emptyIdle.error : mainIdle.error));
    return;
  }

  std::printf("start-up, median of %d fresh processes each (%s platform)%s\n", kRuns,
              qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen")),
              boxes.isEmpty() ? "" : qPrintable("; boxes answered: " + boxes.join(" | ")));
  std::printf("%-40s %13s %13s  %s\n", "", "main window", "empty window", "goal");
  const double shown = Median(mainMs), emptyShown = Median(emptyMs);
  Line("process start to window shown", shown, emptyShown, "ms",
       QStringLiteral("<= 1.5 x empty = %1 ms").arg(1.5 * emptyShown, 0, 'f', 2),
       shown <= 1.5 * emptyShown);
  const double memory = Median(mainMiB), emptyMemory = Median(emptyMiB);
  Line("resident memory after start-up", memory, emptyMemory, "MiB",
       QStringLiteral("<= empty + 25 = %1 MiB").arg(emptyMemory + 25, 0, 'f', 2),
       memory <= emptyMemory + 25);
  // Shown as printed: 0.0 % means under 0.05 %.
  char idleText[32];
  std::snprintf(idleText, sizeof idleText, "%.1f", mainIdle.idleCpuPercent);
  Line("CPU while idle 10 s, window shown", mainIdle.idleCpuPercent, emptyIdle.idleCpuPercent, "%",
       QStringLiteral("0.0 %"), QByteArray(idleText) == "0.0");
  for (const auto* run : {&mainIdle, &emptyIdle})
    if (!run->busyThreads.isEmpty())
      std::printf("  idle threads of the %s window: %s\n", run == &mainIdle ? "main" : "empty",
                  qPrintable(run->busyThreads.join("; ")));
}
