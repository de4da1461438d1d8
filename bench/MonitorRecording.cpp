/*
 * Records a sink's monitor through parec and maps between the parent's monotonic clock and sample
 * indices in that recording. Start launches parec and routes every chunk it writes to Take, which
 * appends the bytes and notes when they arrived together with the running sample count. OriginNear
 * turns those notes into the time of sample 0 near a given moment, and IndexAt, TimeOf and
 * FirstAudibleAfter all convert through it. Stop drains what is left, so queries should follow it.
 */
#include "bench/MonitorRecording.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "bench/FirstFrame.h"

bool MonitorRecording::Start(const QString& sink, QString* error) {
  // Connected before parec starts so no chunk is missed; each chunk is stamped with the time it
  // was read.
  QObject::connect(&parec_, &QProcess::readyReadStandardOutput,
                   [this] { Take(parec_.readAllStandardOutput(), MonotonicNs()); });
  parec_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // A 2 ms latency keeps deliveries small and frequent, so their arrival times stay close to when
  // the samples were heard.
  parec_.start(QStringLiteral("parec"),
               {"-d", sink + ".monitor", "--raw", "--format=s16le", "--channels=1",
                QStringLiteral("--rate=%1").arg(kRate), "--latency-msec=2"});
  if (!parec_.waitForStarted(5000)) {
    if (error) *error = QStringLiteral("parec: ") + parec_.errorString();
    return false;
  }
  // Gives parec 300 ms to connect and begin delivering before the caller causes any sound; reads
  // are handled meanwhile.
  QEventLoop settle;
  QTimer::singleShot(300, &settle, &QEventLoop::quit);
  settle.exec();
  return true;
}

void MonitorRecording::Stop() {
  if (parec_.state() == QProcess::NotRunning) return;
  // Takes what arrived since the last read, before the process is killed.
  Take(parec_.readAllStandardOutput(), MonotonicNs());
  parec_.kill();
  parec_.waitForFinished();
}

void MonitorRecording::Take(const QByteArray& data, qint64 arrivedNs) {
  if (data.isEmpty()) return;
  samples_ += data;
  deliveries_.push_back({arrivedNs, Count()});
}

qint64 MonitorRecording::OriginNear(qint64 timeNs) const {
  constexpr qint64 kNearNs = 1000000000LL;
  const auto implied = [](const Delivery& d) {
    // A delivery at 5,000,000,000 ns with countAfter 44100 implies sample 0 at 4,000,000,000 ns.
    return d.arrivedNs - d.countAfter * 1000000000LL / kRate;
  };
  std::optional<qint64> origin;
  for (const Delivery& d : deliveries_)
    if (std::abs(d.arrivedNs - timeNs) <= kNearNs)
      origin = std::min(origin.value_or(implied(d)), implied(d));
  // Zero when nothing was recorded.
  if (origin || deliveries_.empty()) return origin.value_or(0);
  // Outside the recording: the delivery nearest in time.
  return implied(*std::min_element(deliveries_.begin(), deliveries_.end(), [&](auto& a, auto& b) {
    return std::abs(a.arrivedNs - timeNs) < std::abs(b.arrivedNs - timeNs);
  }));
}

qint64 MonitorRecording::IndexAt(qint64 timeNs) const {
  // With timeNs half a second past the origin this gives 22050; the result can equal Count(), one
  // past the last sample.
  return std::clamp<qint64>((timeNs - OriginNear(timeNs)) * kRate / 1000000000LL, 0, Count());
}

qint64 MonitorRecording::TimeOf(qint64 index) const {
  if (deliveries_.empty()) return 0;
  // Finds the first delivery whose countAfter exceeds index, that is, the one that carried sample
  // index; past the end, the last delivery's time is used.
  const auto delivery =
      std::lower_bound(deliveries_.begin(), deliveries_.end(), index,
                       [](const Delivery& d, qint64 k) { return d.countAfter <= k; });
  const qint64 near =
      delivery == deliveries_.end() ? deliveries_.back().arrivedNs : delivery->arrivedNs;
  return OriginNear(near) + index * 1000000000LL / kRate;
}

double MonitorRecording::FirstAudibleAfter(qint64 causeNs, qint64 limitNs) const {
  const qint16* pcm = Samples();
  const qint64 origin = OriginNear(causeNs);
  // Each sample's time uses the origin near the cause; a first audible sample 441 samples later
  // gives 10 ms. Gives -1 when the limit or the end of the recording comes first.
  for (qint64 k = IndexAt(causeNs); k < Count(); ++k) {
    const qint64 at = origin + k * 1000000000LL / kRate;
    if (at - causeNs > limitNs) break;
    if (std::abs(int(pcm[k])) >= kAudible) return (at - causeNs) / 1e6;
  }
  return -1;
}
