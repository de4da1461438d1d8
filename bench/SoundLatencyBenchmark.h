#pragma once
// Click-to-sound end to end: the program plays into a PulseAudio null sink whose monitor is
// recorded; a pointer movement onto the start picture is timed to the first audible sample of
// the tip it speaks, with the audio device open and after the program let it go. The same
// recording times the welcome from process start.
#include <QString>

// Needs a running PulseAudio server (PULSE_SERVER) with the null sink named sink, kept running
// by a stream of silence; scripts/bench.sh sets that up privately. Nothing runs when sink is empty.
void RunSoundLatencyBenchmark(const QString& programDir, const QString& bundle,
                              const QString& sink, int children);
