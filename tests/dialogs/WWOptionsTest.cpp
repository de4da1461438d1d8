/*
 * Checks the Preferences dialog that picks the language. The tests cover how Init fills and
 * selects its four-row popup, which keys close it and where it opens. Through the Preferences
 * command of a started program they also check what is written to the language file, when the
 * restart notice shows and the program quits, and which choice is in force afterwards. Popup rows
 * are 0 automatic, 1 English, 2 French and 3 German, while LangageIndex counts 0 English, 1 French
 * and 2 German. StartedProgram starts the program on a given system locale and stored file and
 * records the boxes it shows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <optional>

#include "DialogsTestSupport.h"
#include "NoFileGrowth.h"
#include "app/App.h"
#include "dialogs/WWOptions.h"
#include "i18n/AppTexts.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"

using dialogs_test::AnswerWhenActive;
using dialogs_test::LangageFileText;
using dialogs_test::StartedProgram;
using testing_support::NoFileGrowth;

namespace {

// Chooses a row of the popup as the user does, then presses OK or Cancel.
void ChooseAndPress(int row, bool ok) {
  WWOptions* options = WWOptionsInstance();
  if (row >= 0) {
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand as the popup would emit it.
    options->PPLangage->setCurrentIndex(row);
    emit options->PPLangage->activated(row);
  }
  (ok ? options->PBOk : options->PBCancel)->click();
}

}  // namespace

// The Preferences command on an English system, from a stored choice, for a row and a button:
// what is written, whether the restart notice shows and the program quits, and the choice in
// force afterwards. A write that fails is told in the language kept, the one on screen.
struct LanguageCommandCase {
  const char* name;
  // The language file the program starts from: automatic or fixed, then the fixed index.
  bool startAutomatic;
  int startIndex;
  int row;  // -1: the popup is not touched
  bool ok;
  // Whether the file must hold the new choice afterwards; otherwise it must still hold the stored
  // bytes.
  bool written;
  bool restart;  // notice and quit
  // The LangageAutomatic and LangageIndex expected after the dialog closes, whether or not
  // anything was written.
  bool automaticAfter;
  int indexAfter;
  // When set, a NoFileGrowth is held while the dialog is answered.
  bool writeFails = false;
  const char* warningTitle = nullptr;  // the file error shown, if any
  const char* warningText = nullptr;
};

// Makes gtest print only the case name instead of the struct's raw bytes.
void PrintTo(const LanguageCommandCase& c, std::ostream* os) { *os << c.name; }

class LanguageCommandTable : public testing::TestWithParam<LanguageCommandCase> {};

// On this English system, automatic means English. A restart is expected only where the language
// shown changes, for example French chosen while automatic, or automatic chosen while French is
// fixed. Automatic to English, or English to automatic, is written without a restart. Re-choosing
// the choice in force, or pressing Cancel, writes nothing.
const LanguageCommandCase kLanguageCommandCases[] = {
    // Automatic in force (English).
    {"AutomaticUntouchedOk", true, 0, -1, true, false, false, true, 0},
    {"AutomaticAutomaticOk", true, 0, 0, true, false, false, true, 0},
    {"AutomaticEnglishOk", true, 0, 1, true, true, false, false, 0},
    {"AutomaticFrenchOk", true, 0, 2, true, true, true, false, 1},
    {"AutomaticFrenchCancel", true, 0, 2, false, false, false, true, 0},
    // English fixed.
    {"EnglishAutomaticOk", false, 0, 0, true, true, false, true, 0},
    {"EnglishAutomaticCancel", false, 0, 0, false, false, false, false, 0},
    {"EnglishEnglishOk", false, 0, 1, true, false, false, false, 0},
    {"EnglishGermanOk", false, 0, 3, true, true, true, false, 2},
    {"EnglishGermanCancel", false, 0, 3, false, false, false, false, 0},
    // French fixed.
    {"FrenchAutomaticOk", false, 1, 0, true, true, true, true, 0},
    {"FrenchEnglishOk", false, 1, 1, true, true, true, false, 0},
    {"FrenchFrenchOk", false, 1, 2, true, false, false, false, 1},
    {"FrenchUntouchedCancel", false, 1, -1, false, false, false, false, 1},
    // The choice cannot be saved: the language on screen stays, and speaks.
    {"FrenchGermanOkUnsaved", false, 1, 3, true, false, false, false, 1, true, "Attention !",
     "Erreur Lecture/Ecriture. Fichier: Langage.txt\nErreur inconnue E/S  (2)."},
    {"GermanEnglishOkUnsaved", false, 2, 1, true, false, false, false, 2, true, "Warnung !",
     "Fehler Lesen/Schreiben. Datei: Langage.txt\nUnbekannter Fehler I / O (2)."},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(LanguageCommand, LanguageCommandTable,
                         testing::ValuesIn(kLanguageCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LanguageCommandTable, WritesNotifiesAndQuitsOnlyAsTheChoiceRequires) {
  const LanguageCommandCase& c = GetParam();
  // Stored with version 0, so that any rewrite shows.
  const QByteArray stored =
      LangageFileText(c.startAutomatic, c.startIndex).replace("Version = 1", "Version = 0");
  // en_US makes automatic mean English.
  StartedProgram program(QStringLiteral("en_US"), stored);
  ASSERT_TRUE(program.started);
  // The stored file must have been read at start-up, or the case would start from another choice.
  ASSERT_EQ(LangageAutomatic, c.startAutomatic);
  ASSERT_EQ(LangageIndex, c.startIndex);
  // Read before the dialog opens, while the starting language is in force, because the notice is
  // expected in that language.
  const QString notice = StrRestartLangage;
  std::optional<NoFileGrowth> noWrite;
  ASSERT_TRUE(AnswerWhenActive(
      WWOptionsInstance(),
      [&] {
        // Armed only once the program has started and the dialog is up, so start-up runs without
        // it.
        if (c.writeFails) noWrite.emplace();
        ChooseAndPress(c.row, c.ok);
      },
      [&] { EXPECT_TRUE(program.app->_AidePreferences_Action()); }));
  // Released before the file is read back.
  noWrite.reset();
  // LangageFileText writes Version = 1, so a rewrite differs from the stored bytes even when the
  // choice is the same.
  EXPECT_EQ(program.LangageFileContent(),
            c.written ? LangageFileText(c.automaticAfter, c.indexAfter) : stored);
  EXPECT_EQ(program.informationBoxes, c.restart ? QStringList{notice} : QStringList{});
  EXPECT_EQ(program.app->ExitRequested(), c.restart);
  EXPECT_EQ(LangageAutomatic, c.automaticAfter);
  EXPECT_EQ(LangageIndex, c.indexAfter);
  // At most one box, read as text.
  const auto texts = [](const QStringList& boxes) { return boxes.join(u'|').toStdString(); };
  // Joining with '|' means a second box would show in the string, and no box gives the empty
  // string.
  EXPECT_EQ(texts(program.otherTitles), c.warningTitle ? c.warningTitle : "");
  EXPECT_EQ(texts(program.otherBoxes), c.warningText ? c.warningText : "");
}

TEST(LanguageCommand, TheRestartNoticeIsInTheLanguageInForceAtOpening) {
  // English system with French fixed, then German chosen: the notice must be in French.
  StartedProgram program(QStringLiteral("en_US"), LangageFileText(false, 1));
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(AnswerWhenActive(
      WWOptionsInstance(), [] { ChooseAndPress(3, true); },
      [&] { program.app->_AidePreferences_Action(); }));
  EXPECT_EQ(program.informationBoxes,
            QStringList{QStringLiteral(
                "Redémarrer l'application pour utiliser ce changement de langage.")});
}

TEST(LanguageCommand, AutomaticThenCancelOpensOnTheFixedRowAgain) {
  // French system with French fixed, so automatic would still mean French; Cancel must still bring
  // back the fixed choice.
  StartedProgram program(QStringLiteral("fr_FR"), LangageFileText(false, 1));
  ASSERT_TRUE(program.started);
  ASSERT_TRUE(AnswerWhenActive(
      WWOptionsInstance(), [] { ChooseAndPress(0, false); },
      [&] { program.app->_AidePreferences_Action(); }));
  // -2 is never a popup index, so it stays visible if the second answer never ran.
  int rowAtReopening = -2;
  ASSERT_TRUE(AnswerWhenActive(
      WWOptionsInstance(),
      [&] {
        rowAtReopening = WWOptionsInstance()->PPLangage->currentIndex();
        ChooseAndPress(-1, false);
      },
      [&] { program.app->_AidePreferences_Action(); }));
  // Row 2 is French fixed; row 0 would mean the cancelled automatic choice had stuck.
  EXPECT_EQ(rowAtReopening, 2);
  EXPECT_FALSE(LangageAutomatic);
}

TEST(WWOptions, InitSelectsTheRowOfTheChoiceInForceAndFillsFourRows) {
  struct Case {
    bool automatic;
    int index;
    int row;
  };
  // Indices 7 and -3 have no row: the popup selects none (-1), but Init still copies the index
  // into NewLangage.
  const Case cases[] = {{true, 0, 0},  {true, 2, 0},   {false, 0, 1},  {false, 1, 2},
                        {false, 2, 3}, {false, 7, -1}, {false, -3, -1}};
  WWOptions* options = WWOptionsInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.automatic << " " << c.index);
    LangageAutomatic = c.automatic;
    LangageIndex = c.index;
    // Set to true so that Init's reset to false can be seen.
    options->IsOk = true;
    options->Init();
    options->Init();  // a second opening: the popup is emptied before it is filled
    EXPECT_EQ(options->PPLangage->count(), 4);
    EXPECT_EQ(options->PPLangage->currentIndex(), c.row);
    EXPECT_EQ(options->NewAutomatic, c.automatic);
    EXPECT_EQ(options->NewLangage, c.index);
    EXPECT_FALSE(options->IsOk);
    EXPECT_TRUE(options->CanChange);
  }
}

TEST(WWOptions, InitTakesTheTextsOfTheLanguageInForce) {
  StartedProgram program(QStringLiteral("de_DE"));
  ASSERT_TRUE(program.started);
  WWOptions* options = WWOptionsInstance();
  options->Init();
  EXPECT_EQ(options->windowTitle(), "Einstellungen");
  EXPECT_EQ(options->STLangage->text(), "Auswahl der Sprache");
  EXPECT_EQ(options->PBOk->text(), "Ok");
  EXPECT_EQ(options->PBCancel->text(), "Abbrechen");
  QStringList rows;
  for (int i = 0; i < options->PPLangage->count(); ++i) rows << options->PPLangage->itemText(i);
  EXPECT_EQ(rows, (QStringList{"Automatik", "Englisch", "Französisch", "Deutsch"}));
}

TEST(WWOptions, ReturnOnThePopupPressesOkAndEscapeCancels) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool isOk;
  };
  // The keypad's Enter key is sent with KeypadModifier, as a real keypad sends it.
  const Case cases[] = {{Qt::Key_Return, Qt::NoModifier, true},
                        {Qt::Key_Enter, Qt::KeypadModifier, true},
                        {Qt::Key_Escape, Qt::NoModifier, false}};
  WWOptions* options = WWOptionsInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    LangageAutomatic = false;
    LangageIndex = 0;
    options->Init();
    // Preset to the opposite value, so only the key can produce the expected one.
    options->IsOk = !c.isOk;
    bool focused = false;
    ASSERT_TRUE(AnswerWhenActive(options, [&] {
      // The key goes to the popup, not to a button, so the dialog must handle it from there.
      options->PPLangage->setFocus();
      focused = QApplication::focusWidget() == options->PPLangage;
      QTest::keyClick(options->PPLangage, c.key, c.modifiers);
    }));
    EXPECT_TRUE(focused);
    EXPECT_EQ(options->IsOk, c.isOk);
    EXPECT_FALSE(options->isVisible());
  }
}

TEST(WWOptions, OpensCentredOnTheMainScreen) {
  WWOptions* options = WWOptionsInstance();
  options->Init();
  QRect seen;
  ASSERT_TRUE(AnswerWhenActive(options, [&] {
    seen = options->geometry();
    options->PBCancel->click();
  }));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The size is checked exactly; each centre may be off by one pixel because halving an odd
  // difference rounds.
  EXPECT_EQ(seen.size(), QSize(268, 202));
  EXPECT_LE(std::abs(seen.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(seen.center().y() - area.center().y()), 1);
}
