#pragma once
// Start-up figures of the real program against an empty Qt Widgets window: time from process
// start to the window shown, resident memory after start-up, CPU while idle. Each figure comes
// from fresh child processes of the benchmark program itself.
#include <QString>
#include <optional>

// In a child started by RunStartupBenchmark: runs the asked window and returns the exit status.
// Otherwise returns nothing and touches nothing. Call first thing in main.
std::optional<int> RunStartupChildIfAsked(int argc, char** argv);

// Runs the children and prints the figures beside their goals.
void RunStartupBenchmark(const QString& benchExecutable);
