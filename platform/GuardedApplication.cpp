/*
 * Routes exceptions caught at event delivery, or by Guarded, to one replaceable handler, with
 * stderr as the fallback when no handler is set or the handler itself throws.
 */
#include "platform/GuardedApplication.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
UnhandledExceptionHandler& Handler() {
  static UnhandledExceptionHandler handler;
  return handler;
}
}  // namespace

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
  Handler() = std::move(handler);
}

void ReportUnhandledException(const std::exception* error) {
  if (Handler()) {
    try {
      Handler()(error);
      return;
    } catch (...) {
      // A failing report must not take the program down; fall through to stderr.
    }
  }
  // A null error stands for an exception that is not a std::exception.
  std::fprintf(stderr, "countlark: unhandled error: %s\n", error ? error->what() : "unknown");
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportUnhandledException(&e);
  } catch (...) {
    ReportUnhandledException(nullptr);
  }
  // An event whose handler threw counts as not handled, and delivery goes on with the next event.
  return false;
}

}  // namespace platform
