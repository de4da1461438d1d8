#pragma once
// What random play watches besides crashes and sanitizer reports: exceptions that reach the
// boundary, waits that outlive their deadline, a main thread that stops answering, and, at the
// end, a program that is not idle.
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>

class QObject;

namespace randomplay {

// Process exit codes of a run of the program; the runner names them.
enum ExitCode : int {
  kRunPassed = 0,
  kExceptionReachedBoundary = 70,
  kWaitOutlivedDeadline = 71,
  kStoppedAnswering = 72,
  kNotIdle = 73,
  kUncleanQuit = 74,
};
QString DescribeExitCode(int code);

// The last events sent, printed with any failure; safe to use from the watchdog's thread.
void LogEvent(const QString& what);
void SetRunDescription(const QString& what);

// Prints why, what the run is and the last events, then ends the process with code.
[[noreturn]] void Fail(ExitCode code, const QString& why);

// Keeps a list of every QObject of the process from now on (Qt's hooks for tools), so that
// the idle check can ask each one for its timers. Call before the application object exists.
void TrackObjects();

// The objects of the program (classes of ours, timer objects) that still have a timer
// registered on the main thread's event dispatcher, described; ignore holds random play's own.
QStringList TimersStillRunning(const QSet<const QObject*>& ignore);

// CPU time used by the process so far.
std::chrono::milliseconds CpuTime();

// A thread that fails the run when the main thread has not beaten for longer than the limit:
// the program stopped answering (a busy loop, a blocking wait, a deadlock). It raises SIGABRT
// on the main thread, so that the sanitizer prints where the main thread was.
class Watchdog {
 public:
  static void Start(std::chrono::seconds limit);
  static void Beat();
  static void SetLimit(std::chrono::seconds limit);
  static void Stop();
};

}  // namespace randomplay
