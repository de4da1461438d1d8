/*
 * Keeps the state random play uses to judge the program's health. It holds a log of the last
 * events behind one mutex, and a set of every live QObject filled by Qt's tool hooks and read when
 * looking for timers. A watchdog thread compares the time of the main thread's last beat with a
 * limit. Fail and the watchdog both print the run's description and the log, then end the process
 * with _Exit, which runs no destructors or atexit handlers. TrackObjects must run before the
 * objects of interest are made.
 */
#include "ProgramHealth.h"

#include <pthread.h>
#include <sys/resource.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

// Qt's hooks for tools: slots 3 and 4 are called with every QObject made and destroyed.
QT_BEGIN_NAMESPACE
extern quintptr Q_CORE_EXPORT qtHookData[];
QT_END_NAMESPACE

namespace randomplay {

namespace {

constexpr int kAddQObjectHook = 3;
constexpr int kRemoveQObjectHook = 4;
// The log holds this many of the most recent events.
constexpr size_t kEventsKept = 40;

std::mutex g_logMutex;
std::deque<std::string> g_events;
// The run description printed ahead of the events.
std::string g_run;

std::string LastEventsText() {
  std::lock_guard lock(g_logMutex);
  std::string text = g_run + "\nthe last events sent, oldest first:\n";
  for (const std::string& e : g_events) text += "  " + e + "\n";
  return text;
}

std::mutex g_objectsMutex;
std::unordered_set<QObject*>& Objects() {
  // A heap set reached through a pointer is never destroyed, so the hooks can still use it for
  // objects removed late in the process's exit.
  static auto* objects = new std::unordered_set<QObject*>;
  return *objects;
}

void ObjectAdded(QObject* object) {
  std::lock_guard lock(g_objectsMutex);
  Objects().insert(object);
}

void ObjectRemoved(QObject* object) {
  std::lock_guard lock(g_objectsMutex);
  Objects().erase(object);
}

// A class of the program, or a timer object, which only code asks for; Qt's widgets keep their
// own timers (a blinking cursor, a scroll) as plain timer ids on themselves.
bool IsTimerOwnerOfInterest(const QObject* object) {
  const char* name = object->metaObject()->className();
  // A class name not starting with 'Q' counts as the program's own. Of Qt's classes, only timer
  // objects count.
  if (name[0] != 'Q') return true;
  return object->inherits("QTimer") || qstrcmp(name, "QSingleShotTimer") == 0;
}

QString Describe(const QObject* object) {
  QString text = QString::fromLatin1(object->metaObject()->className());
  if (!object->objectName().isEmpty()) text += " \"" + object->objectName() + "\"";
  return text;
}

// Recorded by Watchdog::Start so the watchdog thread can signal the main thread.
pthread_t g_mainThread;
std::mutex g_watchMutex;
std::condition_variable g_watchWake;
std::thread g_watchThread;
bool g_watchStop = false;
// Milliseconds on the steady clock, written by the main thread and read by the watchdog without
// the mutex.
std::atomic<std::int64_t> g_lastBeatMs{0};
std::atomic<std::int64_t> g_limitMs{0};

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Watch() {
  std::unique_lock lock(g_watchMutex);
  while (!g_watchStop) {
    // Wakes every 500 ms, or at once when Stop notifies, so a stall is seen at most about 500 ms
    // late.
    g_watchWake.wait_for(lock, std::chrono::milliseconds(500));
    if (g_watchStop) break;
    const std::int64_t silent = NowMs() - g_lastBeatMs.load();
    if (silent <= g_limitMs.load()) continue;
    std::fprintf(stderr,
                 "\nrandom play: FAILED: %s: the main thread has not come back to its event "
                 "loop for %lld ms\n%s\n",
                 DescribeExitCode(kStoppedAnswering).toLocal8Bit().constData(),
                 static_cast<long long>(silent), LastEventsText().c_str());
    std::fflush(stderr);
    // Where the main thread is stuck: the sanitizer prints its stack on SIGABRT.
    pthread_kill(g_mainThread, SIGABRT);
    // If the abort has not ended the process within 10 s, the watchdog ends it with its own exit
    // code.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    std::_Exit(kStoppedAnswering);
  }
}

}  // namespace

QString DescribeExitCode(int code) {
  switch (code) {
    case kRunPassed:
      return QStringLiteral("passed");
    case kExceptionReachedBoundary:
      return QStringLiteral("an exception reached the boundary");
    case kWaitOutlivedDeadline:
      return QStringLiteral("a wait outlived its deadline");
    case kStoppedAnswering:
      return QStringLiteral("the program stopped answering");
    case kNotIdle:
      return QStringLiteral("the program was not idle after the last event");
    case kUncleanQuit:
      return QStringLiteral("the program did not quit cleanly");
    default:
      return QStringLiteral("ended with status %1 (a crash or a sanitizer report above?)")
          .arg(code);
  }
}

void LogEvent(const QString& what) {
  // Read once, at the first logged event.
  static const bool verbose = qEnvironmentVariableIsSet("COUNTLARK_RANDOMPLAY_VERBOSE");
  if (verbose) std::fprintf(stderr, "%s\n", qPrintable(what));
  std::lock_guard lock(g_logMutex);
  g_events.push_back(what.toStdString());
  // After the push, the oldest entry is dropped, so at most 40 are kept.
  if (g_events.size() > kEventsKept) g_events.pop_front();
}

void SetRunDescription(const QString& what) {
  std::lock_guard lock(g_logMutex);
  g_run = what.toStdString();
}

void Fail(ExitCode code, const QString& why) {
  std::fprintf(stderr, "\nrandom play: FAILED: %s: %s\n%s\n",
               DescribeExitCode(code).toLocal8Bit().constData(), why.toLocal8Bit().constData(),
               LastEventsText().c_str());
  std::fflush(stderr);
  // _Exit ends the process at once with the code, without unwinding.
  std::_Exit(code);
}

void TrackObjects() {
  // Objects made before these writes never enter the set.
  qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&ObjectAdded);
  qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&ObjectRemoved);
}

QStringList TimersStillRunning(const QSet<const QObject*>& ignore) {
  QStringList running;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher) return running;
  QThread* main = QCoreApplication::instance()->thread();
  std::lock_guard lock(g_objectsMutex);
  for (QObject* object : Objects()) {
    // Skips random play's own objects and those of other threads; only the main thread's
    // dispatcher is asked.
    if (ignore.contains(object) || object->thread() != main) continue;
    if (!IsTimerOwnerOfInterest(object)) continue;
    const QList<QAbstractEventDispatcher::TimerInfo> timers = dispatcher->registeredTimers(object);
    if (timers.isEmpty()) continue;
    QString text = Describe(object);
    // Appends the parent chain and every interval, for example "QTimer in A in B, every 100 ms".
    for (QObject* up = object->parent(); up; up = up->parent()) text += " in " + Describe(up);
    for (const auto& timer : timers) text += QStringLiteral(", every %1 ms").arg(timer.interval);
    running << text;
  }
  return running;
}

std::chrono::milliseconds CpuTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) {
    // For example, 2 s and 500000 µs become 2000 + 500 = 2500 ms.
    return std::chrono::milliseconds(std::int64_t(t.tv_sec) * 1000 + t.tv_usec / 1000);
  };
  // User and system time added together.
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Watchdog::Start(std::chrono::seconds limit) {
  g_mainThread = pthread_self();
  SetLimit(limit);
  // Beats before the thread starts. Otherwise the first check would measure from a beat time of 0
  // and fail at once.
  Beat();
  g_watchThread = std::thread(Watch);
}

void Watchdog::Beat() { g_lastBeatMs = NowMs(); }

void Watchdog::SetLimit(std::chrono::seconds limit) {
  g_limitMs = std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
}

// The flag is set under the mutex, so the watcher cannot miss it between its check and its wait.
void Watchdog::Stop() {
  {
    std::lock_guard lock(g_watchMutex);
    g_watchStop = true;
  }
  g_watchWake.notify_all();
  // Joinable is checked so that Stop does no harm when Start never ran.
  if (g_watchThread.joinable()) g_watchThread.join();
}

}  // namespace randomplay
