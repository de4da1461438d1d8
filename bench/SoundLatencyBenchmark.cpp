/*
 * Times click-to-sound and the welcome across several runs of the bench child in sound mode. For
 * each run RunOnce starts a monitor recording, launches the child, collects its "pointer" lines
 * with their monotonic stamps and waits for "done". Once the child is killed and the recording
 * stopped, the process start and every movement are looked up in the recording for the first
 * audible sample after them. RunSoundLatencyBenchmark pools these figures over the runs and prints
 * medians against their goals.
 */
#include "bench/SoundLatencyBenchmark.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/Children.h"
#include "bench/FirstFrame.h"
#include "bench/MonitorRecording.h"

namespace {

// A non-empty error means the run gives no figures; welcomeMs stays -1 when nothing audible came
// within 1 s of start; lost counts movements with no sound within 1 s.
struct SoundRun {
  QString error;
  double welcomeMs = -1;
  std::vector<double> open, letGo;
  int lost = 0;
};

SoundRun RunOnce(const QString& program, const QString& bundle, const QString& sink) {
  SoundRun run;
  MonitorRecording recording;
  // Started before the child so that the welcome and every movement fall inside the recording.
  if (!recording.Start(sink, &run.error)) return run;

  QProcess child;
  child.setProcessEnvironment(ChildEnvironment(bundle, sink));
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  std::vector<std::pair<bool, qint64>> pointers;  // device open, time
  bool done = false;
  QEventLoop loop;
  QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
    // Several lines may come in one read; a partial line waits for the next.
    while (child.canReadLine()) {
      const QList<QByteArray> words = child.readLine().trimmed().split(' ');
      // "pointer open <ns>" or "pointer let-go <ns>": anything but "open" counts as let-go.
      if (words.value(0) == "pointer" && words.size() == 3)
        pointers.emplace_back(words[1] == "open", words[2].toLongLong());
      if (words.value(0) == "done") {
        done = true;
        loop.quit();
      }
    }
  });
  // The loop ends on "done", on the child's exit, or after 120 s; only "done" counts as success.
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  // Taken just before start, on the clock the child stamps its lines with.
  const qint64 started = MonotonicNs();
  child.start(program, {QStringLiteral("sound"), bundle});
  loop.exec();
  // The child keeps running after "done", so it is ended here.
  child.kill();
  child.waitForFinished();
  // Stopped only after the child is gone, so that its last sound is drained.
  recording.Stop();
  if (!done) {
    run.error = QStringLiteral("the program did not finish its pointer rounds");
    return run;
  }
  // A welcome that starts later than 1 s after launch gives -1 and is left out of the figures.
  run.welcomeMs = recording.FirstAudibleAfter(started);
  for (const auto& [open, at] : pointers) {
    // A movement at T whose first sample at or above -50 dBFS comes at T+63 ms adds 63 to open or
    // letGo, by the device state the child reported.
    const double ms = recording.FirstAudibleAfter(at);
    if (ms < 0)
      ++run.lost;
    else
      (open ? run.open : run.letGo).push_back(ms);
  }
  return run;
}

}  // namespace

void RunSoundLatencyBenchmark(const QString& programDir, const QString& bundle,
                              const QString& sink, int children) {
  // Without a sink nothing is measured.
  if (sink.isEmpty()) {
    std::printf("\nclick to sound: no private PulseAudio server (run scripts/bench.sh)\n");
    return;
  }
  const QString program = programDir + "/countlark_benchchild";
  std::vector<double> welcome, open, letGo;
  int lost = 0;
  const QString loadBefore = LoadAverage();
  // A failing run stops the whole benchmark, printing only its error.
  for (int i = 0; i < children; ++i) {
    const SoundRun run = RunOnce(program, bundle, sink);
    if (!run.error.isEmpty()) {
      std::printf("\nclick to sound: %s\n", qPrintable(run.error));
      return;
    }
    if (run.welcomeMs >= 0) welcome.push_back(run.welcomeMs);
    open.insert(open.end(), run.open.begin(), run.open.end());
    letGo.insert(letGo.end(), run.letGo.begin(), run.letGo.end());
    lost += run.lost;
  }
  // The load average before and after shows how busy the machine was while it was measured.
  std::printf(
      "\nclick to sound on a PulseAudio null sink (monitor recorded; first sample at -50 dBFS), "
      "%d program runs, median (lowest-highest); load average %s at the start, %s at the end\n",
      children, qPrintable(loadBefore), qPrintable(LoadAverage()));
  // Every word whole comes first; within that, speech as soon as the buffer it needs allows.
  std::printf("%-48s %-24s %-10s %s\n", "pointer onto the start picture to its tip heard, ms",
              qPrintable(MedianAndSpread(open)), "<= 80", Median(open) <= 80 ? "met" : "MISSED");
  std::printf("  (device open, %zu movements)\n", open.size());
  // Each goal is checked against the median alone; the spread is printed for reading.
  std::printf("%-48s %-24s %-10s %s\n", "the same after the device was let go, ms",
              qPrintable(MedianAndSpread(letGo)), "<= 100",
              Median(letGo) <= 100 ? "met" : "MISSED");
  std::printf("  (%zu movements)\n", letGo.size());
  // Printed only when some movement stayed silent.
  if (lost) std::printf("  %d movements were followed by no sound within 1 s\n", lost);
  // No goal for the welcome.
  std::printf("%-48s %s\n", "process start to the welcome heard, ms",
              qPrintable(MedianAndSpread(welcome)));
  std::fflush(stdout);
}
