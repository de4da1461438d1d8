#pragma once
// The version text that the numeric entry controls carry, and their version check.
#include <QString>

#include "platform/VersionCheck.h"

namespace controls {

inline const QString kVersion = QStringLiteral("2.0.5");

// The controls' own name for the shared conversion.
inline std::int32_t EditNumVersionToNumber(const QString& s) {
  return platform::VersionToNumber(s);
}

// Warns when the control's version is below the current one; with equal texts it never does.
inline void CheckControlVersion(const QString& prefix) {
  platform::CheckComponentVersion(prefix, kVersion, kVersion);
}

}  // namespace controls
