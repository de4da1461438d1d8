#pragma once
// While the application object is being made, the framework's abort when it cannot open a display
// becomes one line on the error output and the exit status 1. The framework's notes of that moment
// are held back: dropped when it fails, passed on when it succeeds.
namespace platform {

class DisplayOpening {
 public:
  DisplayOpening();
  // Passes the held notes on and gives the framework's messages back to their handler.
  ~DisplayOpening();
  DisplayOpening(const DisplayOpening&) = delete;
  DisplayOpening& operator=(const DisplayOpening&) = delete;
};

}  // namespace platform
