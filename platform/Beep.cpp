/*
 * Sends each beep to the responder a test has set, or to the system beep when none is set.
 */
#include "platform/Beep.h"

#include <QApplication>
#include <utility>

namespace platform {

namespace {
BeepResponder& Responder() {
  static BeepResponder responder;
  return responder;
}
}  // namespace

void Beep() {
  if (Responder()) {
    Responder()();
  } else {
    QApplication::beep();
  }
}

void SetBeepResponder(BeepResponder responder) { Responder() = std::move(responder); }

}  // namespace platform
