// Prints the figures we hold the program to, measured on this machine against the built
// application folder: clip loading time, memory of loaded clips, play latency.
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  if (const auto child = RunStartupChildIfAsked(argc, argv)) return *child;
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  const QString resources =
      argc > 1 ? QString::fromLocal8Bit(argv[1])
               : QCoreApplication::applicationDirPath() + "/../Countlark/Resources";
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
  RunStartupBenchmark(QCoreApplication::applicationFilePath());
  return 0;
}
