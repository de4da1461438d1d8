/*
 * Gives a language's pair of range warning templates and fills one in with a value and a bound.
 */
#include "controls/RangeWarning.h"

#include <QStringList>

namespace controls {

// Any index other than 0, 1 or 2 gives no templates, so the result has to be tested before use.
std::optional<RangeTemplates> RangeTemplatesFor(int langageIndex) {
  switch (langageIndex) {
    case 0:
      return RangeTemplates{QStringLiteral("The value (,) is less than the minimum allowed ("),
                            QStringLiteral("The value (,) is greater than the maximum allowed (")};
    case 1:
      return RangeTemplates{QStringLiteral("La valeur (,) est inférieure au minimum permis ("),
                            QStringLiteral("La valeur (,) est supérieure au maximum permis (")};
    case 2:
      return RangeTemplates{QStringLiteral("Der Wert (,) ist kleiner als die minimal zulässige ("),
                            QStringLiteral("Der Wert (,) ist größer als die maximal erlaubte (")};
    default:
      return std::nullopt;
  }
}

QString RangeWarningText(const QString& templateText, const QString& value, const QString& bound) {
  // Example: the English minimum template with "5" and "0" gives "The value (5) is less than the
  // minimum allowed (0)"; a part missing after the split reads as empty.
  const QStringList fields = templateText.split(u',');
  return fields.value(0) + value + fields.value(1) + bound + QStringLiteral(")");
}

}  // namespace controls
