#include "bench/SayingWalk.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bench/MonitorRecording.h"

namespace {

// Stretches this long that hold sound find the clip again after a gap; quiet stretches could
// match anywhere.
constexpr int kWindow = 32;
// A gap longer than this is no gap: the rest of the clip never came.
constexpr qint64 kLongestGap = 2 * MonitorRecording::kRate;

quint64 HashOf(const qint16* samples) {
  quint64 hash = 1469598103934665603ULL;
  for (int i = 0; i < kWindow; ++i) hash = (hash ^ quint16(samples[i])) * 1099511628211ULL;
  return hash;
}

bool Audible(const qint16* samples, int count) {
  return std::any_of(samples, samples + count,
                     [](qint16 s) { return std::abs(int(s)) >= MonitorRecording::kAudible; });
}

class ClipIndex {
 public:
  explicit ClipIndex(const std::vector<qint16>& clip) : clip_(clip) {
    for (qint64 p = 0; p + kWindow <= qint64(clip.size()); ++p)
      if (Audible(clip.data() + p, kWindow)) windows_.insert(HashOf(clip.data() + p), p);
  }

  // The first place at or after k (before end) where the recording takes the clip up again at
  // or after clip position i: the recording's index and the clip's, or -1.
  std::pair<qint64, qint64> Resume(const qint16* heard, qint64 k, qint64 end, qint64 i) const {
    for (; k + kWindow <= end; ++k) {
      qint64 best = -1;
      const quint64 hash = HashOf(heard + k);
      for (auto it = windows_.find(hash); it != windows_.end() && it.key() == hash; ++it) {
        const qint64 p = it.value();
        if (p >= i && (best < 0 || p < best) &&
            std::memcmp(heard + k, clip_.data() + p, kWindow * sizeof(qint16)) == 0)
          best = p;
      }
      if (best >= 0) return {k, best};
    }
    return {-1, -1};
  }

 private:
  const std::vector<qint16>& clip_;
  QMultiHash<quint64, qint64> windows_;
};

}  // namespace

SayingDamage WalkSaying(const qint16* heard, qint64 from, qint64 to,
                        const std::vector<qint16>& clip) {
  SayingDamage damage;
  const auto audible = [&](qint64 p) { return Audible(clip.data() + p, 1); };
  qint64 first = 0, last = qint64(clip.size()) - 1;
  while (first <= last && !audible(first)) ++first;
  while (last >= first && !audible(last)) --last;
  if (first > last) return damage;
  const ClipIndex index(clip);

  // Where the clip is first heard, and how much of its beginning came before that.
  auto [k, i] = index.Resume(heard, from, to, 0);
  if (k < 0) {
    damage.lost = last + 1 - first;
    return damage;
  }
  while (k > from && i > first && heard[k - 1] == clip[size_t(i - 1)]) --k, --i;
  damage.found = true;
  damage.firstHeard = k;
  if (i > first) {
    damage.gaps = 1;
    damage.lost = i - first;
  }
  i = std::max(i, first);
  while (i <= last) {
    if (k < to && heard[k] == clip[size_t(i)]) {
      ++i, ++k;
      continue;
    }
    auto [k2, i2] = index.Resume(heard, k, std::min(to, k + kLongestGap), i);
    if (k2 < 0) {
      damage.gaps += 1;
      damage.lost += last + 1 - i;
      damage.endCut = true;
      break;
    }
    // Back to where the recording takes the clip up again: the gap ends there.
    while (k2 > k && i2 > i && heard[k2 - 1] == clip[size_t(i2 - 1)]) --k2, --i2;
    damage.gaps += 1;
    damage.inserted += k2 - k;
    damage.largestGap = std::max(damage.largestGap, k2 - k);
    damage.lost += i2 - i;
    k = k2;
    i = i2;
  }
  return damage;
}
