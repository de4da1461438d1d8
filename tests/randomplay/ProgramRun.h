#pragma once
// One run of the real program, from its entry point to its exit, played by random input.
#include <QString>
#include <cstdint>

namespace randomplay {

struct RunSettings {
  std::uint64_t seed = 0;
  int events = 0;             // at most this many; the program may quit sooner
  double quitChance = 0.002;  // per event, a command that ends the program
  QString bundleRoot;         // the application folder the program runs from
};

struct RunResult {
  int eventsSent = 0;
  bool quitByCommand = false;  // a random quitting command ended it before its last event
};

// Runs the program in this process; any failure ends the process with its code (ExitCode).
RunResult RunProgram(const RunSettings& settings);

}  // namespace randomplay
