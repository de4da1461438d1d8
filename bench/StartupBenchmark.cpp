/*
 * Measures the program's start-up against an empty Qt window. RunChild starts one child with
 * QProcess, reads its standard output for the shown, quiet and box lines, samples resident memory
 * 2 s after start and, when asked, thread CPU over an idle spell after the welcome.
 * RunStartupBenchmark makes one uncounted run of each, then alternating pairs, then one idle run
 * of each, and prints medians with their spread against fixed goals. A failed child stops it, and
 * that child's error is printed.
 */
#include "bench/StartupBenchmark.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <vector>

#include "bench/Children.h"
#include "bench/FirstFrame.h"

namespace {

// Measured from the moment just before the child is started, not from the window being shown.
constexpr int kMemoryAfterMs = 2000;
constexpr int kIdleSeconds = 10;
constexpr int kLetGoSeconds = 4;  // the program lets the audio device go after 3 s of silence

// One child's outcome: ok is set only when every stage passed, otherwise error says which stage
// failed; idleCpuPercent stays -1 unless the idle stage ran.
struct ChildRun {
  bool ok = false;
  QString error;
  double shownMs = 0;
  bool quiet = false;  // the welcome has been spoken
  double residentMiB = 0;
  double idleCpuPercent = -1;
  QStringList boxes;
  QStringList busyThreads;
};

// Reads the child's lines until want says stop or the limit passes.
template <typename Want>
void ReadLines(QProcess& child, ChildRun& run, qint64 started, int limitMs, Want want) {
  QElapsedTimer limit;
  limit.start();
  while (!want() && limit.elapsed() < limitMs) {
    // The 20 ms wait lets want and the limit be checked again soon; when nothing has come and the
    // child has ended, no line can come, so the reading stops.
    if (!child.canReadLine() && !child.waitForReadyRead(20)) {
      if (child.state() == QProcess::NotRunning) return;
      continue;
    }
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      if (line.startsWith("shown ")) {
        // The child prints a nanosecond count; minus the start taken here and over 1e6 it gives
        // milliseconds, e.g. started 5 000 000 000 and shown 5 180 000 000 give 180 ms.
        run.shownMs = (line.mid(6).toLongLong() - started) / 1e6;
      } else if (line == "quiet") {
        run.quiet = true;
      } else if (line.startsWith("box ")) {
        run.boxes << QString::fromUtf8(line.mid(4));
      }
    }
  }
}

ChildRun RunChild(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& env, bool measureIdle) {
  ChildRun run;
  QProcess child;
  child.setProcessEnvironment(env);
  // Only standard output is read for lines; standard error passes through to this program's own.
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Taken before start so that creating the process counts in the time to the window.
  const qint64 started = MonotonicNs();
  child.start(program, arguments);
  if (!child.waitForStarted(10000)) {
    run.error = QStringLiteral("could not start %1: %2").arg(program, child.errorString());
    return run;
  }
  // Every return after a successful start goes through finish, so no child is left running.
  auto finish = [&child] {
    child.kill();
    child.waitForFinished();
  };
  ReadLines(child, run, started, 30000, [&] { return run.shownMs > 0; });
  if (run.shownMs <= 0) {
    run.error = child.state() == QProcess::NotRunning
                    ? QStringLiteral("%1 ended before its window was shown (status %2)")
                          .arg(program)
                          .arg(child.exitCode())
                    : QStringLiteral("%1: window not shown within 30 s").arg(program);
    finish();
    return run;
  }
  // Lines keep being recorded while waiting, so a quiet or box line sent before the 2 s mark is
  // kept.
  ReadLines(child, run, started, 30000,
            [&] { return MonotonicNs() - started >= kMemoryAfterMs * 1000000LL; });
  run.residentMiB = ResidentKiBOf(child.processId()) / 1024.0;
  if (measureIdle) {
    ReadLines(child, run, started, 30000, [&] { return run.quiet; });
    if (!run.quiet) {
      run.error = QStringLiteral("%1: the welcome did not end within 30 s").arg(program);
      finish();
      return run;
    }
    // From the moment the audio device has been let go: idle from then on.
    ::sleep(unsigned(kLetGoSeconds));
    // Per-thread samples 10 s apart; CpuPercentBetween turns their difference over the elapsed
    // nanoseconds into a percentage and fills busyThreads.
    const auto before = ThreadsOf(child.processId());
    const qint64 from = MonotonicNs();
    ::sleep(unsigned(kIdleSeconds));
    run.idleCpuPercent = CpuPercentBetween(before, ThreadsOf(child.processId()),
                                           MonotonicNs() - from, &run.busyThreads);
  }
  finish();
  run.ok = true;
  return run;
}

void Row(const char* what, const QString& program, const QString& empty, const QString& goal,
         bool met) {
  std::printf("%-34s %-22s %-22s %-26s %s\n", what, qPrintable(program), qPrintable(empty),
              qPrintable(goal), met ? "met" : "MISSED");
}

}  // namespace

void RunStartupBenchmark(const QString& programDir, const QString& bundle, const QString& sink,
                         int runs) {
  const QProcessEnvironment env = ChildEnvironment(bundle, sink);
  const QString program = programDir + "/countlark_benchchild";
  const QString empty = programDir + "/countlark_emptywindow";
  const QStringList programArgs{QStringLiteral("start"), bundle};
  // Not counted: the first start writes the language file and fills the file cache.
  for (const ChildRun& warm :
       {RunChild(program, programArgs, env, false), RunChild(empty, {}, env, false)}) {
    if (!warm.ok) {
      std::printf("start-up: %s\n", qPrintable(warm.error));
      return;
    }
  }
  std::vector<double> programMs, emptyMs, ratios, programMiB, emptyMiB;
  QStringList boxes;
  const QString loadBefore = LoadAverage();
  // Program and empty window alternate, so a change in machine load falls on both alike; each pair
  // also gives its own ratio, e.g. 180 ms over 120 ms is 1.50.
  for (int i = 0; i < runs; ++i) {
    const ChildRun p = RunChild(program, programArgs, env, false);
    const ChildRun e = RunChild(empty, {}, env, false);
    if (!p.ok || !e.ok) {
      std::printf("start-up: %s\n", qPrintable(p.ok ? e.error : p.error));
      return;
    }
    programMs.push_back(p.shownMs);
    emptyMs.push_back(e.shownMs);
    ratios.push_back(p.shownMs / e.shownMs);
    programMiB.push_back(p.residentMiB);
    emptyMiB.push_back(e.residentMiB);
    // Only the last run's boxes are printed.
    boxes = p.boxes;
  }
  // The idle runs are separate and do not enter the medians.
  const ChildRun programIdle = RunChild(program, programArgs, env, true);
  const ChildRun emptyIdle = RunChild(empty, {}, env, true);
  if (!programIdle.ok || !emptyIdle.ok) {
    std::printf("start-up idle: %s\n",
                qPrintable(programIdle.ok ? emptyIdle.error : programIdle.error));
    return;
  }

  std::printf(
      "\nstart-up: %d alternated runs of each program (%s platform, sound to %s), median "
      "(lowest-highest); load average %s at the start, %s at the end%s\n",
      runs, qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen")),
      qPrintable(sink.isEmpty() ? QStringLiteral("the silent driver")
                                : QStringLiteral("PulseAudio sink ") + sink),
      qPrintable(loadBefore), qPrintable(LoadAverage()),
      boxes.isEmpty() ? "" : qPrintable("; boxes answered: " + boxes.join(" | ")));
  std::printf("%-34s %-22s %-22s %-26s\n", "", "program", "empty Qt window", "goal");
  const double shown = Median(programMs), emptyShown = Median(emptyMs);
  // E.g. an empty-window median of 120 ms sets the goal at 180 ms.
  Row("process start to window shown, ms", MedianAndSpread(programMs),
      MedianAndSpread(emptyMs), QStringLiteral("<= 1.5 x empty"), shown <= 1.5 * emptyShown);
  Row("  ratio of the medians; per pair", QString::number(shown / emptyShown, 'f', 2),
      MedianAndSpread(ratios, 2), QString(), shown <= 1.5 * emptyShown);
  const double memory = Median(programMiB), emptyMemory = Median(emptyMiB);
  // E.g. an empty-window median of 40.0 MiB makes the goal 65.0 MiB.
  Row("resident 2 s after start, MiB", MedianAndSpread(programMiB), MedianAndSpread(emptyMiB),
      QStringLiteral("<= empty + 25 = %1").arg(emptyMemory + 25, 0, 'f', 1),
      memory <= emptyMemory + 25);
  // 0.00 % as printed: under 0.005 %.
  const QString idle = QString::number(programIdle.idleCpuPercent, 'f', 2);
  // Met only when the program's figure prints as 0.00; the empty window's figure is shown for
  // comparison.
  Row("CPU idle 10 s (device let go), %", idle, QString::number(emptyIdle.idleCpuPercent, 'f', 2),
      QStringLiteral("0.00"), idle == QLatin1String("0.00"));
  for (const ChildRun* run : {&programIdle, &emptyIdle})
    if (!run->busyThreads.isEmpty())
      std::printf("  idle threads of the %s: %s\n", run == &programIdle ? "program" : "empty window",
                  qPrintable(run->busyThreads.join("; ")));
  std::fflush(stdout);
}
