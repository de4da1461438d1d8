/*
 * Drives Tick from a QTimer; Start starts the clock unless a test took it, and TickForTests emits
 * only while running_ is set.
 */
#include "platform/Ticker.h"

namespace platform {

Ticker::Ticker(int intervalMs, QObject* parent) : QObject(parent) {
  clock_.setInterval(intervalMs);
  connect(&clock_, &QTimer::timeout, this, &Ticker::Tick);
}

void Ticker::Start() {
  running_ = true;
  if (!clockTaken_) clock_.start();
}

void Ticker::Stop() {
  running_ = false;
  clock_.stop();
}

void Ticker::TakeClockForTests() {
  clockTaken_ = true;
  clock_.stop();
}

bool Ticker::TickForTests() {
  if (!running_) return false;
  emit Tick();
  return true;
}

}  // namespace platform
