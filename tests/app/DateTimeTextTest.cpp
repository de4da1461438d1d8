#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include "app/App.h"

namespace {

enum class DateForm { Long, Short, None };

struct DateRow {
  const char* format;
  DateForm form;
};

// The format is read in any letter case; anything else, a blank included, gives no text.
const DateRow kRows[] = {
    {"LONG", DateForm::Long},   {"long", DateForm::Long},      {"Long", DateForm::Long},
    {"SHORT", DateForm::Short}, {"short", DateForm::Short},    {"sHoRt", DateForm::Short},
    {"", DateForm::None},       {"MEDIUM", DateForm::None},    {"LONG ", DateForm::None},
    {"LONGER", DateForm::None}, {"SHORTLONG", DateForm::None},
};

// The system's date of the form, a blank, and its long time.
QString DateText(DateForm form, const QDateTime& at) {
  const QLocale locale = QLocale::system();
  const QString date = locale.toString(
      at.date(), form == DateForm::Long ? QLocale::LongFormat : QLocale::ShortFormat);
  return date + " " + locale.toString(at.time(), QLocale::LongFormat);
}

// The texts of every second from before to after: the clock goes on while the text is made.
QStringList TextsBetween(DateForm form, const QDateTime& before, const QDateTime& after) {
  QStringList texts;
  for (QDateTime at = before.addMSecs(-before.time().msec()); at <= after; at = at.addSecs(1))
    texts << DateText(form, at);
  return texts;
}

}  // namespace

TEST(DateTimeText, LongOrShortDateWithTheLongTimeAndNothingForAnotherFormat) {
  const QDateTime now = QDateTime::currentDateTime();
  ASSERT_NE(DateText(DateForm::Long, now), DateText(DateForm::Short, now))
      << "the system's two date forms must differ for this table to tell them apart";
  App app;
  for (const DateRow& row : kRows) {
    SCOPED_TRACE(row.format);
    const QDateTime before = QDateTime::currentDateTime();
    const QString text = app.GetDateTimeStr(QString::fromLatin1(row.format));
    const QDateTime after = QDateTime::currentDateTime();
    if (row.form == DateForm::None) {
      EXPECT_EQ(text, QString());
      continue;
    }
    EXPECT_TRUE(TextsBetween(row.form, before, after).contains(text)) << text.toStdString();
  }
}
