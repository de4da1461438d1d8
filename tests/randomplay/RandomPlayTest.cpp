// Random play: the whole program, through its real entry point, under thousands of random
// clicks, moves, keys, pastes, shortcuts and close requests, with message boxes and dialogs
// answered at random. Each run of the program is a process of its own, started again after
// every exit, so that a restart is a real one (the language chosen in one run is read by the
// next). A run fails on a crash, a sanitizer report, an exception that reaches the boundary, a
// wait that outlives its deadline, a window that stops answering, a program not idle after the
// last event, or an unclean quit.
//
//   COUNTLARK_RANDOMPLAY_SEED    the seed (printed at the start); a fixed one by default, so that
//                                every test run plays the same sequence
//   COUNTLARK_RANDOMPLAY_EVENTS  how many events in all (3000 by default)
//   COUNTLARK_RANDOMPLAY_VERBOSE every event as it is sent, and every box answered
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "ProgramHealth.h"
#include "ProgramRun.h"
#include "TestBundle.h"

extern char** environ;

namespace {

constexpr int kDefaultEvents = 3000;
constexpr std::uint64_t kDefaultSeed = 20261212;
constexpr int kRunTimeLimitSeconds = 900;
const char* const kRunVariable = "COUNTLARK_RANDOMPLAY_RUN";

// splitmix64: the seed of run n from the seed of the whole sequence.
std::uint64_t RunSeed(std::uint64_t seed, int run) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * std::uint64_t(run + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t NumberFromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::strtoull(text, nullptr, 10);
}

// The system languages a run may find: the three of the program and one it does not speak.
const char* const kLocales[] = {"en_US.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8",
                                "es_ES.UTF-8"};

struct Outcome {
  bool ok = false;
  std::string why;
  randomplay::RunResult result;
};

// Starts this program again as one run of the game and waits for it.
Outcome RunInChildProcess(const randomplay::RunSettings& run, const QString& reportPath,
                          const char* locale) {
  const std::string runLine = std::to_string(run.seed) + " " + std::to_string(run.events) + " " +
                           reportPath.toStdString() + " " + run.bundleRoot.toStdString();
  setenv(kRunVariable, runLine.c_str(), 1);
  setenv("LANGUAGE", locale, 1);
  setenv("LC_ALL", locale, 1);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, nullptr, nullptr, argv, environ);
  unsetenv(kRunVariable);
  if (spawned != 0) return {false, "cannot start the program: " + std::to_string(spawned), {}};

  // The run watches itself; this limit only catches a process that cannot even do that.
  QElapsedTimer clock;
  clock.start();
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (clock.elapsed() > kRunTimeLimitSeconds * 1000) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return {false, "the run was killed after " + std::to_string(kRunTimeLimitSeconds) + " s", {}};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  Outcome outcome;
  if (WIFSIGNALED(status)) {
    outcome.why = std::string("the program died of signal ") + strsignal(WTERMSIG(status));
    return outcome;
  }
  const int code = WEXITSTATUS(status);
  if (code != randomplay::kRunPassed) {
    outcome.why = randomplay::DescribeExitCode(code).toStdString();
    return outcome;
  }
  QFile report(reportPath);
  if (!report.open(QIODevice::ReadOnly)) {
    outcome.why = "the run left no report";
    return outcome;
  }
  const QList<QByteArray> fields = report.readAll().trimmed().split(' ');
  if (fields.size() != 2) {
    outcome.why = "the run's report is unreadable";
    return outcome;
  }
  outcome.result.eventsSent = fields[0].toInt();
  outcome.result.quitByCommand = fields[1] == "quit";
  outcome.ok = true;
  return outcome;
}

// The application folder every run starts from: the built media, the updater's framework
// folder, and a feed address on this machine where nothing answers, so that an update check
// never leaves it.
bool MakeBundle(const testing_support::TestBundle& bundle) {
  if (!bundle.CopyAllBuiltResources()) return false;
  const QString framework = bundle.Root() + "/bin/Sparkle.framework";
  QDir().mkpath(framework);
  if (!QFile::copy(testing_support::BuiltResourcesPath() + "/../bin/Sparkle.framework/Info.ini",
                   framework + "/Info.ini"))
    return false;
  QFile settings(bundle.ResourcesPath() + "/Info.ini");
  if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return settings.write("SUFeedURL=https://127.0.0.1:9/countlark-appcast.xml\n") > 0;
}

// The child's side: one run of the program, then its report.
int RunOnce(const char* runLine) {
  std::uint64_t seed = 0;
  int events = 0;
  char report[4096] = {};
  char bundle[4096] = {};
  if (std::sscanf(runLine, "%llu %d %4095s %4095s", reinterpret_cast<unsigned long long*>(&seed),
                  &events, report, bundle) != 4) {
    std::fprintf(stderr, "random play: bad %s: %s\n", kRunVariable, runLine);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  randomplay::RunSettings settings;
  settings.seed = seed;
  settings.events = events;
  settings.bundleRoot = QString::fromLocal8Bit(bundle);
  randomplay::SetRunDescription(QStringLiteral("run seed %1, up to %2 events, system language %3")
                                    .arg(seed)
                                    .arg(events)
                                    .arg(qEnvironmentVariable("LANGUAGE")));
  const randomplay::RunResult result = randomplay::RunProgram(settings);
  QFile out(QString::fromLocal8Bit(report));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
  out.write(QByteArray::number(result.eventsSent) + (result.quitByCommand ? " quit" : " idle"));
  return randomplay::kRunPassed;
}

}  // namespace

TEST(RandomPlay, ThousandsOfRandomEventsFindTheProgramWholeAndIdle) {
  const std::uint64_t seed =
      NumberFromEnvironment("COUNTLARK_RANDOMPLAY_SEED", kDefaultSeed);
  const int events = int(NumberFromEnvironment("COUNTLARK_RANDOMPLAY_EVENTS", kDefaultEvents));
  std::printf("random play: seed %llu, %d events (replay: COUNTLARK_RANDOMPLAY_SEED=%llu)\n",
              static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));
  std::fflush(stdout);

  testing_support::TestBundle bundle;
  ASSERT_TRUE(MakeBundle(bundle));
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  // The program's per-user folders, kept over the runs like a real user's.
  setenv("XDG_CONFIG_HOME", (work.path() + "/config").toLocal8Bit().constData(), 1);
  QDir(work.path()).mkdir(QStringLiteral("runtime"));
  QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  setenv("XDG_RUNTIME_DIR", work.filePath(QStringLiteral("runtime")).toLocal8Bit().constData(), 1);
  // The sanitizer prints the main thread's stack when the watchdog stops a hung run.
  const std::string asan =
      std::string(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "");
  setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "handle_abort=1").c_str(), 1);

  QElapsedTimer clock;
  clock.start();
  int sent = 0, restarts = 0;
  for (int run = 0; sent < events; ++run) {
    randomplay::RunSettings settings;
    settings.seed = RunSeed(seed, run);
    settings.events = events - sent;
    settings.bundleRoot = bundle.Root();
    const char* locale = kLocales[settings.seed % std::size(kLocales)];
    std::printf("random play: run %d, seed %llu, %s, from event %d\n", run + 1,
                static_cast<unsigned long long>(settings.seed), locale, sent + 1);
    std::fflush(stdout);
    const Outcome outcome =
        RunInChildProcess(settings, work.filePath(QStringLiteral("report")), locale);
    ASSERT_TRUE(outcome.ok) << "run " << run + 1 << " failed: " << outcome.why
                            << "\nreplay: COUNTLARK_RANDOMPLAY_SEED=" << seed
                            << " COUNTLARK_RANDOMPLAY_EVENTS=" << events;
    // A run that quit on its very first event still moves the sequence on.
    sent += std::max(1, outcome.result.eventsSent);
    if (outcome.result.quitByCommand) ++restarts;
  }
  std::printf("random play: %d events, %d quits and restarts, %.1f s\n", sent, restarts,
              clock.elapsed() / 1000.0);
}

int main(int argc, char** argv) {
  if (const char* runLine = std::getenv(kRunVariable)) return RunOnce(runLine);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
