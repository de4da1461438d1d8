#pragma once
// Ends the test process after a number of seconds, so that a call that would wait for ever
// fails the test instead of stalling the run.
#include <unistd.h>

namespace testing_support {

class HangGuard {
 public:
  explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

}  // namespace testing_support
