#pragma once
// The child side of the start-up figures, shared by the program's child and the empty window:
// one line on standard output when the first frame of the watched window has been painted.
// Needs Qt Widgets only, so that the empty window links nothing else.
#include <QByteArray>
#include <QObject>
#include <functional>

// CLOCK_MONOTONIC in nanoseconds: one clock for the parent and its children.
qint64 MonotonicNs();

// One line to the parent, flushed at once.
void SayLine(const QByteArray& line);

// Says "shown <ns>" once the first paint of a window of the class windowClass has been
// flushed, then runs afterShown. Install it on the application before any window shows.
class FirstFrameReporter : public QObject {
 public:
  FirstFrameReporter(const char* windowClass, std::function<void()> afterShown);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void Report();

  const char* windowClass_;
  std::function<void()> afterShown_;
  bool seen_ = false;
  qint64 flushedNs_ = -1;
};
