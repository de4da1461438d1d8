#pragma once
// Version texts of three numbers as one comparable number, and the component version check.
#include <QString>
#include <cstdint>

namespace platform {

// a.b.c gives a*100 + b*10 + c, each field read by the text-to-number conversion; any other
// number of fields shows a notice and gives 0.
std::int32_t VersionToNumber(const QString& s);

// Warns, in an information box, when own converts lower than current.
void CheckComponentVersion(const QString& prefix, const QString& own, const QString& current);

}  // namespace platform
