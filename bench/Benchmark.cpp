// Prints the figures we hold the program to, measured on this machine against the built
// application folder: clip loading time, memory of loaded clips and play latency on the silent
// driver; start-up against an empty Qt window; click to sound on a PulseAudio null sink.
// countlark_bench [clips] [start] [sound] [whole]: the sections to run, all by default.
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "bench/Children.h"
#include "bench/SoundLatencyBenchmark.h"
#include "bench/SpeechWholeBenchmark.h"
#include "bench/StartupBenchmark.h"
#include "platform/AudioOutput.h"
#include "platform/FolderItem.h"
#include "platform/SoundClip.h"

namespace {

long ResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

std::atomic<qint64> g_firstMix{-1};
QElapsedTimer g_clock;

void NoteFirstSamples(int, void*, int, void*) {
  qint64 expected = -1;
  g_firstMix.compare_exchange_strong(expected, g_clock.nsecsElapsed());
}

void Row(const char* what, double value, const char* unit, const char* goal) {
  std::printf("%-44s %10.2f %-4s (goal: %s)\n", what, value, unit, goal);
}

int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value > 0 ? value : fallback;
}

// Load time, memory and mixing latency of one language's clips on the silent driver.
int RunClipBenchmark(const QString& resources) {
  QDir dir(resources);
  QStringList english;
  for (const QString& name : dir.entryList(QDir::Files))
    if (name.startsWith(u"en", Qt::CaseInsensitive) && name.endsWith(u".mp3")) english << name;
  if (english.isEmpty()) {
    std::fprintf(stderr, "no English clips in %s\n", qPrintable(dir.absolutePath()));
    return 1;
  }
  platform::AudioOutput::Instance().Open();
  std::printf("audio driver: %s; %lld clips from %s\n",
              qPrintable(platform::AudioOutput::Instance().DriverName()),
              static_cast<long long>(english.size()), qPrintable(dir.absolutePath()));

  // Five rounds of fresh clips; the median time counts, memory is that of the first round.
  std::vector<platform::Sound> clips;
  std::vector<double> loadTimes;
  long added = 0;
  for (int round = 0; round < 5; ++round) {
    clips.clear();
    const long before = ResidentKiB();
    QElapsedTimer timer;
    timer.start();
    for (const QString& name : english)
      clips.push_back(platform::OpenSound(platform::FolderItem(dir.absoluteFilePath(name))));
    loadTimes.push_back(timer.nsecsElapsed() / 1e6);
    if (round == 0) added = ResidentKiB() - before;
  }
  std::sort(loadTimes.begin(), loadTimes.end());
  const double loadMs = loadTimes[loadTimes.size() / 2];
  const auto loaded =
      std::count_if(clips.begin(), clips.end(), [](auto& c) { return c != nullptr; });
  std::printf("loaded %lld of %lld\n", static_cast<long long>(loaded),
              static_cast<long long>(clips.size()));
  Row("load one language's clips (median of 5)", loadMs, "ms", "<= 50 ms");
  Row("resident memory added by the loaded clips", added / 1024.0, "MiB", "<= 15 MiB");

  // Latency: from the play request to the mixer's first pass over the clip's samples.
  std::vector<double> latencies;
  g_clock.start();
  for (int i = 0; i < 20; ++i) {
    platform::SoundClip& clip = *clips[size_t(i) % clips.size()];
    clip.Stop();
    g_firstMix = -1;
    Mix_RegisterEffect(clip.Channel(), NoteFirstSamples, nullptr, nullptr);
    const qint64 asked = g_clock.nsecsElapsed();
    clip.Play();
    QElapsedTimer wait;
    wait.start();
    while (g_firstMix < 0 && wait.elapsed() < 1000) QThread::usleep(200);
    if (g_firstMix >= 0) latencies.push_back((g_firstMix - asked) / 1e6);
    clip.Stop();
    Mix_UnregisterAllEffects(clip.Channel());
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    Row("play request to first samples mixed (median)", latencies[latencies.size() / 2], "ms",
        "<= 25 ms");
    Row("play request to first samples mixed (worst)", latencies.back(), "ms", "<= 25 ms");
  }
  clips.clear();
  platform::AudioOutput::Instance().Close();
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // The clip figures are those of the silent driver, whatever server the sound figures use.
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QGuiApplication app(argc, argv);
  QStringList sections = app.arguments().mid(1);
  if (sections.isEmpty()) sections = {"clips", "start", "sound", "whole"};
  const QString programDir = QCoreApplication::applicationDirPath();
  const QString builtBundle = programDir + "/../Countlark";
  if (sections.contains("clips") && RunClipBenchmark(builtBundle + "/Resources") != 0) return 1;

  QTemporaryDir scratch;
  const QString bundle = scratch.path() + QStringLiteral("/Countlark");
  if (!scratch.isValid() || !MakeBundle(builtBundle, bundle)) {
    std::printf("no application folder at %s\n", qPrintable(builtBundle));
    return 1;
  }
  // The program's sound goes where a user's would, when scripts/bench.sh set up a server.
  const QString sink = qEnvironmentVariableIsEmpty("PULSE_SERVER")
                           ? QString()
                           : qEnvironmentVariable("COUNTLARK_BENCH_SINK", "rec");
  if (sections.contains("start"))
    RunStartupBenchmark(programDir, bundle, sink, EnvironmentNumber("COUNTLARK_BENCH_RUNS", 15));
  if (sections.contains("sound"))
    RunSoundLatencyBenchmark(programDir, bundle, sink,
                             EnvironmentNumber("COUNTLARK_BENCH_SOUND_RUNS", 5));
  if (sections.contains("whole"))
    RunSpeechWholeBenchmark(programDir, bundle, sink,
                            EnvironmentNumber("COUNTLARK_BENCH_WHOLE_RUNS", 2));
  return 0;
}
