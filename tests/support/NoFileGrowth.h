#pragma once
// For its lifetime no file of the process can grow, so that every write fails, also for the
// superuser, whom permissions do not stop. The signal such a write raises is ignored meanwhile.
#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

class NoFileGrowth {
 public:
  NoFileGrowth() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoFileGrowth() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  NoFileGrowth(const NoFileGrowth&) = delete;
  NoFileGrowth& operator=(const NoFileGrowth&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

}  // namespace testing_support
