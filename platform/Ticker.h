#pragma once
// A repeating timer whose clock a test can take: the timer then never fires by itself, and each
// of its ticks is one the test gives.
#include <QObject>
#include <QTimer>

namespace platform {

class Ticker : public QObject {
  Q_OBJECT
 public:
  Ticker(int intervalMs, QObject* parent);

  int Interval() const { return clock_.interval(); }
  void Start();
  void Stop();
  bool Running() const { return running_; }

  // For tests only: from now on no tick comes from the clock.
  void TakeClockForTests();
  // For tests only: one tick, as the clock would give it, when the ticker runs; whether it did.
  bool TickForTests();

 signals:
  void Tick();

 private:
  QTimer clock_;
  bool running_ = false;
  bool clockTaken_ = false;
};

}  // namespace platform
