#include "controls/PatternFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace controls {

namespace {

struct Pattern {
  int integerZeros = 0;  // integer digits always shown
  int fractionZeros = 0;
  int fractionDigits = 0;  // most fraction digits shown
  bool exponent = false;
};

Pattern ReadPattern(const QString& text) {
  Pattern pattern;
  bool fraction = false;
  for (QChar c : text) {
    if (c == u'.') {
      fraction = true;
    } else if (c == u'e' || c == u'E') {
      pattern.exponent = true;
    } else if (c == u'0' || c == u'#') {
      if (!fraction) {
        pattern.integerZeros += c == u'0';
      } else {
        pattern.fractionZeros += c == u'0';
        ++pattern.fractionDigits;
      }
    }
  }
  return pattern;
}

// The digits of a non-negative number, whatever the C locale: "123.45" or "1.2345e+02".
std::string Digits(double magnitude, int fractionDigits, bool exponent) {
  std::string digits(400 + std::size_t(fractionDigits), '\0');
  const auto format = exponent ? std::chars_format::scientific : std::chars_format::fixed;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, format,
                                    fractionDigits);
  digits.resize(std::size_t(result.ptr - digits.data()));
  return digits;
}

QString Shape(const std::string& digits, const Pattern& pattern, const QLocale& locale) {
  const std::size_t point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  while (fraction.size() > std::size_t(pattern.fractionZeros) && fraction.back() == '0')
    fraction.pop_back();
  integer.erase(0, integer.find_first_not_of('0'));
  while (integer.size() < std::size_t(pattern.integerZeros)) integer.insert(0, 1, '0');
  QString text = QString::fromStdString(integer);
  if (!fraction.empty() || pattern.fractionZeros > 0)
    text += locale.decimalPoint() + QString::fromStdString(fraction);
  return text;
}

}  // namespace

QString FormatByPattern(double value, const QString& patternText, const QLocale& locale) {
  if (!std::isfinite(value)) return locale.toString(value);
  const Pattern pattern = ReadPattern(patternText);
  const double magnitude = std::fabs(value);
  const std::string digits = Digits(magnitude, pattern.fractionDigits, pattern.exponent);
  const std::size_t e = digits.find('e');
  QString text = Shape(digits.substr(0, e), pattern, locale);
  if (e != std::string::npos) text += QString::fromStdString(digits.substr(e));
  const bool zero = digits.substr(0, e).find_first_not_of("0.") == std::string::npos;
  // A number that rounds to zero shows no sign. The sign is the plain "-": the locale's own
  // (U+2212, or one wrapped in direction marks) would not read back as typed text does.
  if (value < 0 && !zero) text.prepend(u'-');
  return text;
}

}  // namespace controls
