#pragma once
// Every word heard whole: the program says the start picture's tip many times with the audio
// device open and after it was let go, then the goodbye as it quits, into a PulseAudio null
// sink whose monitor is recorded. Each saying is walked sample by sample against the clip as
// the mixer decodes it, on an idle machine and with one busy loop per core.
#include <QString>

// Needs the private PulseAudio server of scripts/bench.sh (nothing runs when sink is empty).
void RunSpeechWholeBenchmark(const QString& programDir, const QString& bundle, const QString& sink,
                             int children);
