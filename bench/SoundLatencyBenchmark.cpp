#include "bench/SoundLatencyBenchmark.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/Children.h"
#include "bench/FirstFrame.h"

namespace {

constexpr int kRate = 44100;
// -50 dBFS: well above the near-zero samples that a decoded silence may hold.
constexpr int kAudible = 104;
// A sound that starts later than this after its cause counts as lost.
constexpr qint64 kLostAfterNs = 1000000000LL;

// The monitor's recording. Its timeline is anchored on the earliest delivery: sample k was
// heard at origin + k / rate, and no sample reached the recorder before its time.
struct Recording {
  QByteArray samples;  // signed 16-bit, mono
  qint64 origin = 0;
  bool anchored = false;

  void Take(const QByteArray& data, qint64 arrivedNs) {
    samples += data;
    const qint64 count = samples.size() / 2;
    const qint64 origin_ = arrivedNs - count * 1000000000LL / kRate;
    if (!anchored || origin_ < origin) origin = origin_;
    anchored = true;
  }

  // Milliseconds from the cause to the first audible sample after it; negative when none came.
  double FirstAudibleAfter(qint64 causeNs) const {
    const qint64 count = samples.size() / 2;
    const auto* pcm = reinterpret_cast<const qint16*>(samples.constData());
    qint64 k = std::max<qint64>(0, (causeNs - origin) * kRate / 1000000000LL);
    for (; k < count; ++k) {
      const qint64 at = origin + k * 1000000000LL / kRate;
      if (at - causeNs > kLostAfterNs) break;
      if (std::abs(int(pcm[k])) >= kAudible) return (at - causeNs) / 1e6;
    }
    return -1;
  }
};

struct SoundRun {
  QString error;
  double welcomeMs = -1;
  std::vector<double> open, letGo;
  int lost = 0;
};

SoundRun RunOnce(const QString& program, const QString& bundle, const QString& sink) {
  SoundRun run;
  QProcess recorder;
  Recording recording;
  QObject::connect(&recorder, &QProcess::readyReadStandardOutput, [&] {
    recording.Take(recorder.readAllStandardOutput(), MonotonicNs());
  });
  recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  recorder.start(QStringLiteral("parec"),
                 {"-d", sink + ".monitor", "--raw", "--format=s16le", "--channels=1",
                  QStringLiteral("--rate=%1").arg(kRate), "--latency-msec=2"});
  if (!recorder.waitForStarted(5000)) {
    run.error = QStringLiteral("parec: ") + recorder.errorString();
    return run;
  }
  // The recording runs before the program starts.
  QEventLoop settle;
  QTimer::singleShot(300, &settle, &QEventLoop::quit);
  settle.exec();

  QProcess child;
  child.setProcessEnvironment(ChildEnvironment(bundle, sink));
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  std::vector<std::pair<bool, qint64>> pointers;  // device open, time
  bool done = false;
  QEventLoop loop;
  QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
    while (child.canReadLine()) {
      const QList<QByteArray> words = child.readLine().trimmed().split(' ');
      if (words.value(0) == "pointer" && words.size() == 3)
        pointers.emplace_back(words[1] == "open", words[2].toLongLong());
      if (words.value(0) == "done") {
        done = true;
        loop.quit();
      }
    }
  });
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  const qint64 started = MonotonicNs();
  child.start(program, {QStringLiteral("sound"), bundle});
  loop.exec();
  child.kill();
  child.waitForFinished();
  recorder.kill();
  recorder.waitForFinished();
  if (!done) {
    run.error = QStringLiteral("the program did not finish its pointer rounds");
    return run;
  }
  run.welcomeMs = recording.FirstAudibleAfter(started);
  for (const auto& [open, at] : pointers) {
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
  if (sink.isEmpty()) {
    std::printf("\nclick to sound: no private PulseAudio server (run scripts/bench.sh)\n");
    return;
  }
  const QString program = programDir + "/countlark_benchchild";
  std::vector<double> welcome, open, letGo;
  int lost = 0;
  const QString loadBefore = LoadAverage();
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
  std::printf(
      "\nclick to sound on a PulseAudio null sink (monitor recorded; first sample at -50 dBFS), "
      "%d program runs, median (lowest-highest); load average %s at the start, %s at the end\n",
      children, qPrintable(loadBefore), qPrintable(LoadAverage()));
  std::printf("%-48s %-24s %-10s %s\n", "pointer onto the start picture to its tip heard, ms",
              qPrintable(MedianAndSpread(open)), "<= 25", Median(open) <= 25 ? "met" : "MISSED");
  std::printf("  (device open, %zu movements)\n", open.size());
  std::printf("%-48s %-24s %-10s %s\n", "the same after the device was let go, ms",
              qPrintable(MedianAndSpread(letGo)), "<= 40", Median(letGo) <= 40 ? "met" : "MISSED");
  std::printf("  (%zu movements)\n", letGo.size());
  if (lost) std::printf("  %d movements were followed by no sound within 1 s\n", lost);
  std::printf("%-48s %s\n", "process start to the welcome heard, ms",
              qPrintable(MedianAndSpread(welcome)));
  std::fflush(stdout);
}
