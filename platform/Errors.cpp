#include "platform/Errors.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

// Without an application object no thread counts as wrong, so nothing is thrown.
void RequireMainThread() {
  auto* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) throw ThreadAccessingUIException();
}

}  // namespace platform
