/*
 * Turns a dotted version text of three fields into one integer and warns in an information box
 * when a component's own version converts lower than the current one.
 */
#include "platform/VersionCheck.h"

#include <QStringList>

#include "platform/MessageBox.h"
#include "platform/TextToNumber.h"

namespace platform {

std::int32_t VersionToNumber(const QString& s) {
  // Cut as written: no trimming, and empty fields count.
  const QStringList fields = s.split(u'.');
  if (fields.size() != 3) {
    MsgBoxInformation(QStringLiteral("This version string: ") + s +
                      QStringLiteral(" is not correctly formated"));
    return 0;
  }
  const double a = TextToNumber(fields[0]);
  const double b = TextToNumber(fields[1]);
  const double c = TextToNumber(fields[2]);
  // Each field weighs ten times the next: 2.3.4 gives 200 + 30 + 4 = 234, and 1.10.0 gives 200,
  // the same as 2.0.0.
  const double sum = a * 100 + b * 10;
  return ToInt32(sum + c);
}

void CheckComponentVersion(const QString& prefix, const QString& own, const QString& current) {
  if (VersionToNumber(own) < VersionToNumber(current)) {
    MsgBoxInformation(QStringLiteral("Warning !\n") + prefix + own +
                      QStringLiteral(") is not current version: (") + current +
                      QStringLiteral(")."));
  }
}

}  // namespace platform
