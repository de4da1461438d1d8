#pragma once
// The whole program as a user finds it after start-up, for tests that go through its windows.

namespace testing_support {

// In English, with boxes answered at once: runs the whole start-up (the application, its menu
// bar, the main window shown) and silences the welcome. The bundle's Resources must already
// hold the built media. False when the start-up did not finish.
bool StartAtMainWindow();

}  // namespace testing_support
