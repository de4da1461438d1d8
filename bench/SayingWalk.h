#pragma once
// How one saying of a clip came out in a recording: the recording is walked sample by sample
// against the clip as the mixer decodes it, and every place where it departs from the clip is
// a gap: something heard in place of the clip (silence when the stream ran dry) and the part of
// the clip never heard (what the sound server threw away).
#include <QtGlobal>
#include <vector>

struct SayingDamage {
  bool found = false;      // some of the clip was heard after the cause
  int gaps = 0;            // places where the recording departs from the clip
  qint64 inserted = 0;     // samples heard in place of the clip, in all
  qint64 largestGap = 0;   // the most inserted at one place
  qint64 lost = 0;         // samples of the clip never heard
  bool endCut = false;     // the clip's last sound was never heard
  qint64 firstHeard = -1;  // index in the recording of the clip's first sound
  bool Whole() const { return found && gaps == 0 && lost == 0; }
};

// heard: the recording; the saying is looked for from index `from` to index `to`. clip: the
// samples the mixer makes of the clip at the volume it was played at.
SayingDamage WalkSaying(const qint16* heard, qint64 from, qint64 to,
                        const std::vector<qint16>& clip);
