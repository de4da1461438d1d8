#include "bench/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

qint64 MonotonicNs() {
  // steady_clock is CLOCK_MONOTONIC on Linux.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SayLine(const QByteArray& line) {
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

FirstFrameReporter::FirstFrameReporter(const char* windowClass, std::function<void()> afterShown)
    : windowClass_(windowClass), afterShown_(std::move(afterShown)) {}

bool FirstFrameReporter::eventFilter(QObject* object, QEvent* event) {
  if (!seen_ && event->type() == QEvent::Paint && object->isWidgetType() &&
      static_cast<QWidget*>(object)->window()->inherits(windowClass_)) {
    seen_ = true;
    QTimer::singleShot(0, this, [this] { Report(); });
  } else if (seen_ && flushedNs_ < 0 &&
             (event->type() == QEvent::MetaCall || event->type() == QEvent::Timer)) {
    // The first event the loop delivers after the repaint: the frame has been flushed. Work
    // that the program itself queued after its first paint does not count.
    flushedNs_ = MonotonicNs();
  }
  return false;
}

void FirstFrameReporter::Report() {
  const qint64 now = flushedNs_ >= 0 ? flushedNs_ : MonotonicNs();
  QCoreApplication::instance()->removeEventFilter(this);
  SayLine("shown " + QByteArray::number(now));
  if (afterShown_) afterShown_();
}
