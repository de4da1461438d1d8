// Every test program runs with a real Qt application on the offscreen platform and the real
// SDL mixer on the silent dummy driver.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDialog>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/AudioOutput.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"

// The sanitizers' options of every test program, the same as the whole-program runs are given.
// Leaks are not checked at exit: LeakSanitizer's tracer has crashed there reading a thread's
// dynamic TLS, failing a test that passed.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0:detect_odr_violation=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  // Settings and preference folders of the tests stay out of the user's home.
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  platform::GuardedApplication app(argc, argv);
  platform::AudioOutput::Instance().Open();
  // A box that no test expected must not block the run: answer it and fail the test.
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest& request) {
    ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
    return 0;
  });
  platform::SetDialogResponder([](QDialog& dialog) {
    ADD_FAILURE() << "unexpected dialog: " << dialog.metaObject()->className();
    return 0;
  });
  const int result = RUN_ALL_TESTS();
  platform::AudioOutput::Instance().Close();
  return result;
}
