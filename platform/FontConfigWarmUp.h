#pragma once
// Reading the font configuration (its XML files and caches, a few milliseconds) needs no display:
// it runs on a thread of its own while the application object opens the display, and is waited
// for before the first text is measured.
#include <thread>

namespace platform {

class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  // Waits for the reading to end.
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

 private:
  std::thread reader_;
};

}  // namespace platform
