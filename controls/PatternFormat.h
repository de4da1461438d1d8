#pragma once
// Numbers shown by a pattern: "#" a digit shown only when significant, "0" a digit always
// shown, "." the locale's decimal mark, a trailing "e" the exponent form. A negative number
// always gets a plain "-", whether or not the pattern starts with "-" and whatever the
// locale's own minus sign.
#include <QLocale>
#include <QString>

namespace controls {

QString FormatByPattern(double value, const QString& pattern, const QLocale& locale = QLocale());

}  // namespace controls
