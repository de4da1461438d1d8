/*
 * Checks that every spoken clip is heard whole, running the bench child in whole mode first on an
 * idle machine and then with one busy shell loop per core. Each run records the sink's monitor and
 * pairs each cause line ("pointer" or "goodbye") with the next "play" line to form a Saying. It
 * then waits for the program to quit and records a short tail. Afterwards each saying's expected
 * samples come from ClipSamples, which decodes through SDL_mixer, and WalkSaying compares them
 * against the recording between that cause and the next. The damage is summed into three Tallies
 * by When, and Print weighs the broken count against the number allowed.
 */
#include "bench/SpeechWholeBenchmark.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "bench/Children.h"
#include "bench/FirstFrame.h"
#include "bench/MonitorRecording.h"
#include "bench/SayingWalk.h"
#include "platform/AudioOutput.h"

namespace {

constexpr int kTailMs = 800;  // recorded after the program ended: a cut end would show there
// The program says something every few seconds; this long without a word, it hangs.
constexpr int kSilentLimitMs = 60000;
// A saying is looked for from a little before its cause: the recording's timeline is only as
// good as parec's deliveries.
constexpr qint64 kEarlyNs = 20000000;

enum class When { Open, LetGo, Goodbye };
// Indexed by int(When), so the order must match the enum.
constexpr const char* kWhenNames[] = {"device open", "after let-go", "goodbye, then quit"};

struct Saying {
  When when = When::Open;
  qint64 causeNs = 0;
  // Replaced by the volume on the play line that completes the saying.
  int volume = 100;
  QString clip;
};

// The samples the mixer makes of a clip file at a volume: one channel of its decoding at the
// device's format, scaled as SDL_mixer scales a channel.
class ClipSamples {
 public:
  explicit ClipSamples(QString resources) : resources_(std::move(resources)) {}
  // Closes the device only when Of opened it.
  ~ClipSamples() {
    if (open_) Mix_CloseAudio();
  }

  // Keyed by name and volume, so one clip at two volumes is decoded twice.
  const std::vector<qint16>* Of(const QString& name, int volume) {
    const QString key = name + '@' + QString::number(volume);
    if (auto it = cache_.find(key); it != cache_.end()) return &it.value();
    // The program's buffer size: SDL_mixer rounds a clip's last block by it.
    if (!open_)
      open_ = Mix_OpenAudio(MonitorRecording::kRate, AUDIO_S16SYS, 2, platform::kMixFrames) == 0;
    // When the device cannot open, every call returns null and opening is tried again on the next.
    if (!open_) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(resources_ + '/' + name).constData());
    if (!chunk) return nullptr;
    // alen counts bytes of stereo 16-bit frames, 4 bytes each; only the first channel is kept, so
    // 88200 bytes give 22050 samples.
    std::vector<qint16> samples(chunk->alen / 4);
    const auto* frames = reinterpret_cast<const qint16*>(chunk->abuf);
    // Percent to the mixer's scale: 50 gives 64 of 128, and a sample of 1001 becomes 500 with
    // integer division.
    const int mixVolume = volume * MIX_MAX_VOLUME / 100;
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = qint16(int(frames[2 * i]) * mixVolume / MIX_MAX_VOLUME);
    Mix_FreeChunk(chunk);
    return &cache_.insert(key, std::move(samples)).value();
  }

 private:
  QString resources_;
  bool open_ = false;
  QHash<QString, std::vector<qint16>> cache_;
};

struct Tally {
  // broken counts sayings that were not whole, whether or not they were heard at all.
  int sayings = 0, found = 0, broken = 0, endsCut = 0;
  qint64 largestGap = 0, inserted = 0, lost = 0;
  std::vector<double> heardMs;  // cause to the first sound, per saying
};

// One busy loop per core for the lifetime of the object.
class BusyLoops {
 public:
  // Each loop is a shell spinning forever until killed.
  explicit BusyLoops(int count) {
    for (int i = 0; i < count; ++i) {
      auto loop = std::make_unique<QProcess>();
      loop->start(QStringLiteral("sh"), {"-c", "while :; do :; done"});
      loops_.push_back(std::move(loop));
    }
  }
  ~BusyLoops() {
    for (auto& loop : loops_) {
      loop->kill();
      loop->waitForFinished();
    }
  }

 private:
  std::vector<std::unique_ptr<QProcess>> loops_;
};

// 441 samples give 10 ms.
double Ms(qint64 samples) { return samples * 1000.0 / MonitorRecording::kRate; }

// One run of the program, its sayings added to tally (by When); an error, or empty.
QString RunOnce(const QString& program, const QString& bundle, const QString& sink,
                ClipSamples& clips, Tally (&tally)[3]) {
  QString error;
  MonitorRecording recording;
  if (!recording.Start(sink, &error)) return error;

  QProcess child;
  child.setProcessEnvironment(ChildEnvironment(bundle, sink));
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  std::vector<Saying> sayings;
  std::optional<Saying> pending;  // a cause whose clip has not started yet
  QEventLoop loop;
  // Restarted on every output from the child; a child silent for 60 s ends the loop and counts as
  // not ended.
  QTimer silent;
  silent.setSingleShot(true);
  QObject::connect(&silent, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
    silent.start(kSilentLimitMs);
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      const QList<QByteArray> words = line.split(' ');
      // A later cause replaces one still waiting for its play line.
      if (words.value(0) == "pointer" && words.size() == 3) {
        pending =
            Saying{words[1] == "open" ? When::Open : When::LetGo, words[2].toLongLong(), 100, {}};
      } else if (words.value(0) == "goodbye" && words.size() == 2) {
        pending = Saying{When::Goodbye, words[1].toLongLong(), 100, {}};
      } else if (words.value(0) == "play" && words.size() >= 4 && pending) {
        pending->volume = words[2].toInt();
        pending->clip = QString::fromUtf8(words.mid(3).join(' '));
        sayings.push_back(*pending);
        pending.reset();
      }
    }
  });
  QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
  // Started before the child, so a child that never prints still times out.
  silent.start(kSilentLimitMs);
  child.start(program, {QStringLiteral("whole"), bundle});
  loop.exec();
  // Read before the kill: true only when the child exited by itself.
  const bool ended = child.state() == QProcess::NotRunning;
  child.kill();
  child.waitForFinished();
  // The recording runs 800 ms past the exit so a clip cut at its end shows as lost.
  QEventLoop tail;
  QTimer::singleShot(kTailMs, &tail, &QEventLoop::quit);
  tail.exec();
  recording.Stop();
  // A non-zero exit code fails the run too.
  if (!ended || child.exitCode() != 0)
    return QStringLiteral("the program did not quit by its goodbye");

  for (size_t n = 0; n < sayings.size(); ++n) {
    const Saying& saying = sayings[n];
    Tally& t = tally[int(saying.when)];
    ++t.sayings;
    const std::vector<qint16>* clip = clips.Of(saying.clip, saying.volume);
    // One clip that cannot be decoded fails the whole run.
    if (!clip) return QStringLiteral("cannot decode %1").arg(saying.clip);
    // The walk stops at the next saying's cause so that it cannot pick up the next clip; the last
    // saying runs to the end of the recording, tail included.
    const qint64 from = recording.IndexAt(saying.causeNs - kEarlyNs);
    const qint64 to =
        n + 1 < sayings.size() ? recording.IndexAt(sayings[n + 1].causeNs) : recording.Count();
    const SayingDamage damage = WalkSaying(recording.Samples(), from, to, *clip);
    if (damage.found) {
      ++t.found;
      // Cause to the clip's first sound, on the parent's clock through TimeOf.
      t.heardMs.push_back((recording.TimeOf(damage.firstHeard) - saying.causeNs) / 1e6);
    }
    // Only broken sayings add to the gap figures.
    if (damage.Whole()) continue;
    ++t.broken;
    t.endsCut += damage.endCut ? 1 : 0;
    t.largestGap = std::max(t.largestGap, damage.largestGap);
    t.inserted += damage.inserted;
    t.lost += damage.lost;
  }
  return {};
}

// allowedPerTwenty: how many sayings in 20 may be broken.
void Print(const char* machine, int allowedPerTwenty, const Tally (&tallies)[3],
           const QString& loadBefore, const QString& loadAfter) {
  int said = 0, broken = 0;
  for (const Tally& t : tallies) said += t.sayings, broken += t.broken;
  // In integers: with one allowed in 20, 2 broken of 40 gives 40 <= 40 and is met, while 3 gives
  // 60 and is missed; idle, with none allowed, any broken saying misses.
  const bool met = broken * 20 <= said * allowedPerTwenty;
  std::printf("  %s (load average %s at the start, %s at the end): %d of %d broken, %s\n", machine,
              qPrintable(loadBefore), qPrintable(loadAfter), broken, said, met ? "met" : "MISSED");
  // One row per When.
  for (int w = 0; w < 3; ++w) {
    const Tally& t = tallies[w];
    std::printf(
        "    %-20s %3d said, %3d heard, %3d broken (%d with the end cut); largest gap %.1f ms, "
        "%.1f ms inserted, %.1f ms of speech lost; first sound %s ms\n",
        kWhenNames[w], t.sayings, t.found, t.broken, t.endsCut, Ms(t.largestGap), Ms(t.inserted),
        Ms(t.lost), qPrintable(MedianAndSpread(t.heardMs)));
  }
}

}  // namespace

void RunSpeechWholeBenchmark(const QString& programDir, const QString& bundle, const QString& sink,
                             int children) {
  // Without a sink nothing is measured.
  if (sink.isEmpty()) {
    std::printf("\nspeech heard whole: no private PulseAudio server (run scripts/bench.sh)\n");
    return;
  }
  const QString program = programDir + "/countlark_benchchild";
  // Shared by both passes, so each clip and volume is decoded once.
  ClipSamples clips(bundle + "/Resources");
  std::printf(
      "\nspeech heard whole on a PulseAudio null sink (monitor recorded, each saying walked "
      "sample by sample against the clip as the mixer decodes it), %d program runs each; goal: "
      "no saying broken idle, at most 1 in 20 with one busy loop per core\n",
      children);
  for (const bool busy : {false, true}) {
    const QString loadBefore = LoadAverage();
    std::unique_ptr<BusyLoops> loops;
    // No loops on the idle pass.
    if (busy) loops = std::make_unique<BusyLoops>(QThread::idealThreadCount());
    // Fresh tallies for each pass.
    Tally total[3];
    for (int i = 0; i < children; ++i) {
      const QString error = RunOnce(program, bundle, sink, clips, total);
      // A failing run ends the benchmark, printing only its error.
      if (!error.isEmpty()) {
        std::printf("speech heard whole: %s\n", qPrintable(error));
        return;
      }
    }
    // Read while the loops still run, so it shows their load.
    const QString loadAfter = LoadAverage();
    loops.reset();
    Print(busy ? "one busy loop per core" : "idle machine", busy ? 1 : 0, total, loadBefore,
          loadAfter);
  }
  std::fflush(stdout);
}
