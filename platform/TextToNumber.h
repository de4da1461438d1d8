#pragma once
// Reading a number from the start of a text, the same way under every locale.
#include <QStringView>
#include <cstdint>

namespace platform {

// Skips leading blanks, then reads a sign, digits, a decimal point and an exponent from the
// leading characters; a text that does not then start with a number reads as 0.
double TextToNumber(QStringView text);

// Truncates toward zero and saturates at the 32-bit limits (NaN reads 0).
std::int32_t ToInt32(double value);

// TextToNumber, then ToInt32.
std::int32_t TextToInt32(QStringView text);

}  // namespace platform
