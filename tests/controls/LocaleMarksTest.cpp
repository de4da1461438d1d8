// The numeric entry field under locales whose minus sign or decimal mark is not "-" or ".":
// what it shows, it reads back as the same number, and it takes the locale's own marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "ControlsTestSupport.h"

using controls::EntryKind;
using controls_test::EntryField;

namespace {

// Texts in the rows: "~" stands for the locale's own minus sign and "." for its decimal mark.
QString InLocale(const char* text, const QLocale& locale) {
  QString minus = locale.negativeSign();
  // Arabic and Persian signs carry invisible direction marks around the visible one.
  minus.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
  QString result = QString::fromUtf8(text);
  result.replace(u'.', locale.decimalPoint());
  result.replace(u'~', minus);
  return result;
}

struct LocaleRow {
  const char* name;
  EntryKind kind;
  double start;       // set with SetValue
  const char* typed;  // then typed over it: nullptr nothing, "" the text the field shows
  int step;           // then +1 up, -1 down by 0.5 (whole: 1), 0 not at all
  double value;
  const char* shown;
};

void PrintTo(const LocaleRow& row, std::ostream* os) { *os << row.name; }

const LocaleRow kRows[] = {
    {"NegativeUp", EntryKind::Real, -2.5, nullptr, +1, -2.0, "-2.0"},
    {"NegativeDown", EntryKind::Real, -2.5, nullptr, -1, -3.0, "-3.0"},
    {"PositiveUp", EntryKind::Real, 135.0, nullptr, +1, 135.5, "135.5"},
    {"PositiveDownBelowZero", EntryKind::Real, 0.25, nullptr, -1, -0.25, "-.25"},
    {"ShownTextTypedBack", EntryKind::Real, -2.5, "", 0, -2.5, "-2.5"},
    {"LocalesOwnMarksTyped", EntryKind::Real, 0, "~2.5", 0, -2.5, "~2.5"},
    {"LocalesOwnMarksTypedThenDown", EntryKind::Real, 0, "~2.5", -1, -3.0, "-3.0"},
    {"WholeLocalesMinusTypedThenUp", EntryKind::Whole, 0, "~7", +1, -6.0, "-6"},
};

const char* const kLocales[] = {"en", "fr", "de", "sv", "nb", "fi", "ar", "fa"};

class LocaleMarks : public EntryField,
                    public ::testing::WithParamInterface<std::tuple<const char*, LocaleRow>> {};

TEST_P(LocaleMarks, ValueAndTextAgree) {
  const auto& [localeName, row] = GetParam();
  const QLocale locale(QString::fromLatin1(localeName));
  QLocale::setDefault(locale);
  if (row.kind == EntryKind::Real) {
    field.SetValue(row.start);
    field.SetStep(0.5);
  } else {
    field.SetValue(std::int32_t(row.start));
    field.SetStep(1);
  }
  if (row.typed) {
    const QString typed = *row.typed ? InLocale(row.typed, locale) : field.EF()->text();
    field.EF()->clear();
    Type(typed);
  }
  if (row.step > 0) field.Increase();
  if (row.step < 0) field.Decrease();

  EXPECT_EQ(field.EF()->text().toStdString(), InLocale(row.shown, locale).toStdString());
  EXPECT_DOUBLE_EQ(field.GetValue(), row.value);
  ASSERT_FALSE(changes.isEmpty());
  EXPECT_DOUBLE_EQ(changes.last().at(0).toDouble(), row.value) << "the value read back";
  EXPECT_EQ(beeps, 0) << "a character was refused";
  EXPECT_TRUE(boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Field, LocaleMarks,
                         ::testing::Combine(::testing::ValuesIn(kLocales),
                                            ::testing::ValuesIn(kRows)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
