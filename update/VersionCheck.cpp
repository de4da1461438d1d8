/*
 * Turns a three-field version string into one number and warns when a component's own version is
 * below the current one.
 */
#include "update/VersionCheck.h"

#include <QStringList>

#include "platform/MessageBox.h"
#include "platform/TextToNumber.h"

std::int32_t VersionToNumber(const QString& s) {
  // Cut as written: no trimming, and empty fields count.
  const QStringList fields = s.split(u'.');
  if (fields.size() != 3) {
    platform::MsgBoxInformation(QStringLiteral("This version string: ") + s +
                                QStringLiteral(" is not correctly formated"));
    return 0;
  }
  const double a = platform::TextToNumber(fields[0]);
  const double b = platform::TextToNumber(fields[1]);
  const double c = platform::TextToNumber(fields[2]);
  // Example: "2.1.3" gives 200 + 10 + 3 = 213 and "2.0.9" gives 209, so UpdateDlg's check shows no
  // warning.
  const double sum = a * 100 + b * 10;
  return platform::ToInt32(sum + c);
}

void CheckComponentVersion(const QString& prefix, const QString& own, const QString& current) {
  // Equal numbers, as for "2.0.0" twice, show nothing.
  if (VersionToNumber(own) < VersionToNumber(current)) {
    platform::MsgBoxInformation(QStringLiteral("Warning !\n") + prefix + own +
                                QStringLiteral(") is not current version: (") + current +
                                QStringLiteral(")."));
  }
}
