/*
 * Checks the pure helpers behind the language choice and the warning rules of GetAutoLangage.
 * Locale names map to 0 (English), 1 (French), 2 (German) or -1. Only the first interface language
 * counts. A file field is the text between the first two '=' signs, and an index field is a
 * leading number. The GetAutoLangage tests reset the run with StartOfRun and script the system
 * language.
 */
#include <gtest/gtest.h>

#include <QString>

#include "LangageTestSupport.h"
#include "i18n/Langage.h"

using namespace i18n_test;

TEST(LangageMapping, LocaleNamesGiveTheirLanguage) {
  const struct {
    const char* name;
    int expected;
  } cases[] = {
      {"en", 0},         {"en-US", 0},       {"en_GB", 0},   {"en-Latn-US", 0}, {"fr", 1},
      {"fr-CA", 1},      {"fr_BE.UTF-8", 1}, {"FR_ch", 1},   {"de", 2},         {"de-AT", 2},
      {"de_CH@euro", 2}, {"C", 0},           {"C.UTF-8", 0}, {"POSIX", 0},      {"ja-JP", -1},
      {"es", -1},        {"", -1},           {"deu", -1},    {"english", -1},   {"c", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageIndexForLocaleName(QString::fromUtf8(c.name)), c.expected) << c.name;
}

TEST(LangageMapping, OnlyTheFirstInterfaceLanguageCounts) {
  EXPECT_EQ(AutoLangageForUiLanguages({"fr-FR", "en-US"}), "1");
  EXPECT_EQ(AutoLangageForUiLanguages({"de-DE", "de"}), "2");
  EXPECT_EQ(AutoLangageForUiLanguages({"C"}), "0");
  // "ja-JP" comes first, so the result is empty even though "en-US" follows it.
  EXPECT_EQ(AutoLangageForUiLanguages({"ja-JP", "en-US"}), "");
  EXPECT_EQ(AutoLangageForUiLanguages({}), "");
}

TEST(LangageFileFormat, FieldIsTheTextBetweenTheFirstTwoEqualSigns) {
  const struct {
    const char* line;
    const char* field;
  } cases[] = {
      {"Version = 1", " 1"}, {"a=b=c", "b"},      {"x", ""}, {"", ""}, {"=", ""},
      {"a==b", ""},          {"k =\t2 ", "\t2 "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LangageFileField(QString::fromUtf8(c.line)), QString::fromUtf8(c.field)) << c.line;
}

TEST(LangageFileFormat, IndexIsALeadingNumberNamingALanguage) {
  const struct {
    const char* field;
    std::optional<int> index;
  } cases[] = {
      {"", 0},
      {"  2", 2},
      {"\t1", 1},
      {"-1", std::nullopt},
      {"+3", std::nullopt},
      {"+2", 2},
      {"1.9", 1},
      {"1e1", std::nullopt},
      {".5", 0},
      {"abc", 0},
      {"2abc", 2},
      {"1e400", std::nullopt},
      {"1e300", std::nullopt},
      {"-0", 0},
      {"-", 0},
      {".", 0},
      {"x", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LangageIndexOfField(QString::fromUtf8(c.field)), c.index) << c.field;
}

TEST(GetAutoLangage, SupportedSystemsGiveTheirIndexWithoutNotice) {
  RecordedBoxes boxes;
  const struct {
    const char* language;
    int expected;
  } cases[] = {{"en-US", 0}, {"fr-FR", 1}, {"de-DE", 2}, {"C", 0}};
  for (const auto& c : cases) {
    ScriptedSystemLanguage system({QString::fromUtf8(c.language)});
    StartOfRun();
    LangageAutomatic = false;
    EXPECT_EQ(GetAutoLangage(), c.expected) << c.language;
    EXPECT_TRUE(LangageAutomatic) << c.language;
    EXPECT_TRUE(WarnUnsupportedLangage) << c.language;
    // The detected index is also kept as text, for writing back to the file.
    EXPECT_EQ(kAutoLangage(), QString::number(c.expected));
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(GetAutoLangage, UnsupportedSystemWarnsOncePerRun) {
  RecordedBoxes boxes;
  ScriptedSystemLanguage system({"ja-JP"});
  StartOfRun();

  EXPECT_EQ(GetAutoLangage(), 0);
  EXPECT_FALSE(LangageAutomatic);
  // The flag is now false, so the second call below neither warns nor keeps automatic false.
  EXPECT_FALSE(WarnUnsupportedLangage);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].icon, platform::MessageIcon::Information);
  EXPECT_TRUE(boxes.boxes[0].title.isEmpty());
  EXPECT_EQ(boxes.boxes[0].text,
            "Sorry, your system language is not supported by Countlark.\n"
            "Please, choose in the Preferences: English, French or German.");

  // Later calls of the run say nothing and follow the system again, in English.
  EXPECT_EQ(GetAutoLangage(), 0);
  EXPECT_TRUE(LangageAutomatic);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST(GetAutoLangage, NoNoticeBeforeTheStartUpAllowsIt) {
  RecordedBoxes boxes;
  ScriptedSystemLanguage system({"es-ES"});
  StartOfRun();
  // Clearing the flag by hand suppresses the notice: es-ES is unsupported, yet the result is 0
  // with automatic still true.
  WarnUnsupportedLangage = false;
  EXPECT_EQ(GetAutoLangage(), 0);
  EXPECT_TRUE(LangageAutomatic);
  EXPECT_TRUE(boxes.boxes.empty());
}
