#pragma once
// The system beep, through one seam that tests can count.
#include <functional>

namespace platform {

void Beep();

// Tests hear the beeps here instead; null restores the system beep.
using BeepResponder = std::function<void()>;
void SetBeepResponder(BeepResponder responder);

}  // namespace platform
