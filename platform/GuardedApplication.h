#pragma once
// The Qt application object with the one boundary that catches what escapes an event handler.
#include <QApplication>
#include <exception>
#include <functional>

namespace platform {

using UnhandledExceptionHandler = std::function<void(const std::exception*)>;

// Until a handler is set, an escaped exception is written to stderr and the program goes on.
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
// Hands an exception caught at a boundary (event handler, deferred call) to the handler.
void ReportUnhandledException(const std::exception* error);

// Runs f; any exception it throws is reported instead of escaping.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportUnhandledException(&e);
  } catch (...) {
    ReportUnhandledException(nullptr);
  }
}

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
