#pragma once
// Start-up figures of the program against an empty Qt Widgets window: time from process start
// to the first frame shown, resident memory 2 s after start, CPU while idle. The two run as
// separate programs, started the same way, alternately.
#include <QString>

// programDir holds countlark_benchchild and countlark_emptywindow; bundle is a private
// application folder (MakeBundle). Sound goes to the PulseAudio sink named sink, to the silent
// driver when it is empty.
void RunStartupBenchmark(const QString& programDir, const QString& bundle, const QString& sink,
                         int runs);
