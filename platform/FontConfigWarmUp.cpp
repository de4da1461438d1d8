#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// The framework's own first call then finds the configuration loaded. FcInit is safe to call
// from any thread, and twice at once costs a second reading only.
FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { reader_.join(); }

}  // namespace platform
