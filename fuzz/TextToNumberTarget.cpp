// Text to number against the C library's own reading of the same leading characters.
#include <locale.h>

#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzTargets.h"
#include "platform/TextToNumber.h"

namespace fuzzing {

namespace {

// The characters the conversion can read; strtod reads more (hex, "inf", "nan", line breaks
// as leading space), so the reference only sees the text up to the first other character.
bool IsNumberCharacter(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' ||
         c == u'E' || c == u' ' || c == u'\t';
}

double Reference(const QString& text) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  std::string prefix;
  for (QChar ch : text) {
    if (!IsNumberCharacter(ch)) break;
    prefix += char(ch.unicode());
  }
  return strtod_l(prefix.c_str(), nullptr, c);
}

std::string Shown(const QString& text) { return text.left(200).toStdString(); }

}  // namespace

void TextToNumberTarget(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const double read = platform::TextToNumber(text);
  const double expected = Reference(text);
  Check(!std::isnan(read), "NaN read from \"" + Shown(text) + "\"");
  bool agrees = read == expected;
  // Below the normal range the conversion may read 0 where the C library keeps a subnormal.
  if (!agrees && std::fabs(expected) < DBL_MIN) agrees = read == 0.0;
  Check(agrees, "\"" + Shown(text) + "\" read as " + std::to_string(read) + ", expected " +
                    std::to_string(expected));
}

}  // namespace fuzzing
