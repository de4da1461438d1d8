// Version texts: the three-number conversion and the dotted comparison of the feed.
#include <QString>

#include "FuzzTargets.h"
#include "platform/MessageBox.h"
#include "platform/UpdaterFramework.h"
#include "platform/VersionCheck.h"

namespace fuzzing {

// Splits the fuzz input at its first line break into two version texts, a and b, and checks
// VersionToNumber and CompareVersions on them. A message-box responder counts the notices raised
// while a is converted. A text with exactly two dots must raise none; any other text must raise
// exactly one and convert to 0. Comparisons must be defined both ways or neither, and have
// opposite signs. Where a compares with itself it must give 0, equal a with ".0" appended, and be
// below a with ".1" appended.
void VersionTextTarget(const std::uint8_t* data, std::size_t size) {
  // Two texts, split at the first line break.
  const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  // With no line break the whole input is a and b is empty.
  const qsizetype cut = input.indexOf(u'\n');
  const QString a = cut < 0 ? input : input.left(cut);
  const QString b = cut < 0 ? QString() : input.mid(cut + 1);
  // Both texts are cut to 100 characters, quoted and added to every failure message.
  const std::string shown =
      "\"" + a.left(100).toStdString() + "\", \"" + b.left(100).toStdString() + "\"";

  int boxes = 0;
  // This responder refers to the local count, so it is replaced before the function returns.
  platform::SetMessageBoxResponder([&boxes](const platform::MessageBoxRequest&) {
    ++boxes;
    return 0;
  });
  const std::int32_t number = platform::VersionToNumber(a);
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest&) { return 0; });
  const bool threeFields = a.count(u'.') == 2;
  Check(boxes == (threeFields ? 0 : 1), "a notice for well-formed or none for malformed " + shown);
  if (!threeFields) Check(number == 0, "a malformed version converted to non-zero " + shown);

  const auto ab = platform::CompareVersions(a, b);
  const auto ba = platform::CompareVersions(b, a);
  Check(ab.has_value() == ba.has_value(), "comparison defined one way only " + shown);
  // Only signs are compared, since (x > 0) - (x < 0) maps any result to -1, 0 or 1; so 5 against
  // -2 passes.
  if (ab)
    Check((*ab > 0) - (*ab < 0) == -((*ba > 0) - (*ba < 0)),
          "comparison not antisymmetric " + shown);
  if (const auto aa = platform::CompareVersions(a, a)) {
    Check(*aa == 0, "a version unequal to itself " + shown);
    // value_or(1) here and value_or(0) below make an undefined comparison fail the check.
    Check(platform::CompareVersions(a, a + QStringLiteral(".0")).value_or(1) == 0,
          "a trailing .0 changed the version " + shown);
    Check(platform::CompareVersions(a + QStringLiteral(".1"), a).value_or(0) > 0,
          "a trailing .1 did not raise the version " + shown);
  }
}

}  // namespace fuzzing
