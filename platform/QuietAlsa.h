#pragma once
// ALSA writes several lines of its own on the error output for every device it fails to open;
// the sound layer tells such a failure itself, once. While a QuietAlsa lives, ALSA's own error
// lines are dropped. Without ALSA it does nothing.

namespace platform {

class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
};

}  // namespace platform
