#include "platform/TextToNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Whether a number the conversion found out of range is too large rather than too small: its
// decimal order (where its first non-zero digit stands, plus its exponent) is not negative.
// The number is "[-]digits[.digits][e[sign]digits]", as collected below.
bool IsTooLarge(const std::string& number) {
  const size_t e = number.find('e');
  const std::string mantissa = number.substr(0, e);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string::npos) return false;
  long long order = first < point ? (long long)(point - first) - 1 : -(long long)(first - point);
  if (e != std::string::npos) {
    long long exponent = 0;
    size_t i = e + 1;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    // Far beyond any double's range is as good as any larger value.
    for (; i < number.size() && exponent < 1000000000LL; ++i)
      exponent = exponent * 10 + (number[i] - '0');
    order += negative ? -exponent : exponent;
  }
  return order >= 0;
}
}  // namespace

double TextToNumber(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && IsBlank(text[i])) ++i;

  // Collect the longest leading run that forms a number, in plain ASCII.
  std::string number;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') number += '-';
    ++i;
  }
  bool digits = false;
  while (i < n && IsDigit(text[i])) number += char(text[i++].unicode()), digits = true;
  if (i < n && text[i] == u'.') {
    qsizetype j = i + 1;
    std::string fraction;
    while (j < n && IsDigit(text[j])) fraction += char(text[j++].unicode());
    if (digits || !fraction.empty()) {
      number += '.' + fraction;
      digits = true;
      i = j;
    }
  }
  if (!digits) return 0.0;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    std::string exponent = "e";
    if (j < n && (text[j] == u'+' || text[j] == u'-')) exponent += char(text[j++].unicode());
    bool expDigits = false;
    while (j < n && IsDigit(text[j])) exponent += char(text[j++].unicode()), expDigits = true;
    if (expDigits) number += exponent;
  }

  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero, keeping the sign.
    const bool negative = number[0] == '-';
    if (!IsTooLarge(number)) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return value;
}

std::int32_t ToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(value);
  if (truncated >= double(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (truncated <= double(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(truncated);
}

std::int32_t TextToInt32(QStringView text) { return ToInt32(TextToNumber(text)); }

}  // namespace platform
