// libFuzzer's entry points for the one target this program was built for.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

#ifndef COUNTLARK_FUZZ_TARGET
#error "COUNTLARK_FUZZ_TARGET names the target"
#endif

// The application object is static so it is created once, before PrepareProcess, and lives across
// every input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  fuzzing::PrepareProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    // Any std::exception escaping the target, FuzzFailure included, is printed and turned into an
    // abort, which libFuzzer records as a crash.
    fuzzing::COUNTLARK_FUZZ_TARGET(data, size);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fuzz target failed: %s\n", error.what());
    std::abort();
  }
  return 0;
}
