#pragma once
// The parent side of the figures that need fresh processes: a private copy of the application
// folder, the children's environment, what /proc tells of a child, and the statistics printed.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

// A copy of the built application folder at root (the program writes its language file beside
// its resources), with a private runtime folder beside it. False when the build is missing.
bool MakeBundle(const QString& builtBundle, const QString& root);

// The environment every child gets: its own settings and runtime folders, the C locale, the
// offscreen platform unless the caller's environment names another. Sound goes to the PulseAudio
// sink named sink, or to the silent driver when sink is empty.
QProcessEnvironment ChildEnvironment(const QString& bundle, const QString& sink);

long ResidentKiBOf(qint64 pid);

// CPU used by every thread of pid, to compare two readings.
struct ThreadUse {
  QString name;
  qint64 cpuNs = 0;
  qint64 switches = 0;  // voluntary ones: wake-ups after sleeping
};
std::vector<std::pair<qint64, ThreadUse>> ThreadsOf(qint64 pid);
// Percent of one core used between the two readings over elapsedNs; busy gets the threads that
// ran, with their time and wake-ups.
double CpuPercentBetween(const std::vector<std::pair<qint64, ThreadUse>>& before,
                         const std::vector<std::pair<qint64, ThreadUse>>& after, qint64 elapsedNs,
                         QStringList* busy);

// Median with the spread, as printed: "12.34 (10.00-15.00)".
double Median(std::vector<double> values);
QString MedianAndSpread(const std::vector<double>& values, int decimals = 1);

// The machine's load average over the last minute, as /proc gives it.
QString LoadAverage();
