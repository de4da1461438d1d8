#pragma once
// A recording of a PulseAudio sink's monitor by parec, on the parent's clock, so that what the
// program played can be found in it by the time it was asked for.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <vector>

class MonitorRecording {
 public:
  static constexpr int kRate = 44100;
  // -50 dBFS: well above the near-zero samples that a decoded silence may hold.
  static constexpr int kAudible = 104;

  // Records the monitor of sink, mono, signed 16-bit, and returns once the recording runs.
  // False with why in error when parec fails.
  bool Start(const QString& sink, QString* error);
  // Reads what is left and ends the recording.
  void Stop();

  qint64 Count() const { return samples_.size() / 2; }
  const qint16* Samples() const { return reinterpret_cast<const qint16*>(samples_.constData()); }
  // The sample heard at timeNs (clamped to the recording), and the time sample k was heard.
  qint64 IndexAt(qint64 timeNs) const;
  qint64 TimeOf(qint64 index) const;
  // Milliseconds from the cause to the first audible sample after it, within limitNs;
  // negative when none came.
  double FirstAudibleAfter(qint64 causeNs, qint64 limitNs = 1000000000LL) const;

 private:
  void Take(const QByteArray& data, qint64 arrivedNs);

  // When sample 0 would have been heard, as the deliveries around timeNs tell: no sample
  // reached the recorder before it was heard, so the earliest of them counts. Only nearby ones
  // count, as the sink's clock drifts from ours by a few milliseconds a minute.
  qint64 OriginNear(qint64 timeNs) const;

  struct Delivery {
    qint64 arrivedNs;
    qint64 countAfter;  // samples received with it and before
  };
  QProcess parec_;
  QByteArray samples_;
  std::vector<Delivery> deliveries_;
};
