// The preferences dialog after a real start-up: the length field in millimetres and inches,
// OK and Cancel, the language popup, the orientation pair.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>

#include "DialogsTestSupport.h"
#include "app/App.h"
#include "dialogs/PrefsDlg.h"
#include "i18n/AppTexts.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"

using dialogs_test::LangageFileText;

namespace {

// Millimetres per inch, for expected lengths: 3 inches is 76.2 mm.
constexpr double kInch = 25.4;

// Each test starts a fresh program on an en_US system and takes the single preferences dialog.
// Start is kept apart from SetUp so LanguagePopup can start with a stored language file.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start(const QByteArray& storedChoice = {}) {
    program = std::make_unique<dialogs_test::StartedProgram>("en_US", storedChoice);
    ASSERT_TRUE(program->started);
    app = program->app;
    dlg = PrefsDlgInstance();
  }
  // The range warnings of the length field.
  const QStringList& Warnings() const { return program->otherBoxes; }

  // What start-up hides when the calibration is not offered.
  void ShowCalibration() {
    for (QWidget* control : std::initializer_list<QWidget*>{dlg->GBScaling, dlg->NEditA,
                                                            dlg->RBInch, dlg->RBmm, dlg->Line1})
      control->setVisible(true);
  }
  // Shows the dialog as the program does, runs the steps while it is up, and takes it down if
  // the steps left it there.
  void WhileShown(const std::function<void()>& steps) {
    // Hiding the dialog when the steps left it up ends the modal loop. The expectation fails if
    // the safety guard had to hide it instead.
    EXPECT_TRUE(dialogs_test::AnswerWhenActive(dlg, [&] {
      steps();
      if (dlg->isVisible()) dlg->hide();
    }));
  }
  // The line edit inside NEditA's numeric editor.
  QLineEdit* Field() const { return dlg->NEditA->EditNumC()->EF(); }
  // Keys are typed one at a time over a full selection, so the field sees each partial number.
  // Typing "150" passes through "1" and "15", which warn.
  void TypeLength(const QString& text) {
    Field()->setFocus();
    Field()->selectAll();
    QTest::keyClicks(Field(), text);
  }
  // The whole length at once, as a paste: no partial number to warn about.
  void PasteLength(const QString& text) {
    Field()->selectAll();
    Field()->insert(text);
  }
  void ClickArrow(bool up) {
    UpDownArrows* arrows = dlg->NEditA->ArrowUDC();
    // Clicks 2 px below the top of the arrows for up and 2 px above their bottom for down.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(5, up ? 2 : arrows->height() - 2));
  }

  std::unique_ptr<dialogs_test::StartedProgram> program;
  App* app = nullptr;
  PrefsDlg* dlg = nullptr;
};

// After start-up the calibration and orientation controls are hidden inside the dialog, the length
// is the program's 135 mm shown as "135.0", millimetres are checked and landscape is on.
TEST_F(Preferences, AfterStartUpItIsHiddenWithoutCalibrationOrOrientation) {
  EXPECT_FALSE(dlg->isVisible());
  for (QWidget* hidden : {(QWidget*)dlg->GBScaling, (QWidget*)dlg->NEditA, (QWidget*)dlg->RBInch,
                          (QWidget*)dlg->RBmm, (QWidget*)dlg->Line1, (QWidget*)dlg->STOrientation,
                          (QWidget*)dlg->CBPortrait, (QWidget*)dlg->CBLandscape})
    EXPECT_FALSE(hidden->isVisibleTo(dlg)) << hidden->objectName().toStdString();
  EXPECT_TRUE(dlg->CBUpdAtStart->isVisibleTo(dlg));
  EXPECT_EQ(dlg->CBUpdAtStart->y(), 14);
  EXPECT_EQ(dlg->PPLangage->width(), 120);
  EXPECT_EQ(dlg->PBOk->y(), 155);
  EXPECT_EQ(dlg->PBCancel->y(), 155);
  EXPECT_EQ(dlg->Longueur, app->Longueur);
  EXPECT_EQ(dlg->Longueur, 135.0);
  EXPECT_EQ(Field()->text(), "135.0");
  EXPECT_EQ(dlg->NEditA->STTextC()->ST()->text(), "Set the red stroke length(in mm)");
  EXPECT_TRUE(dlg->RBmm->isChecked());
  EXPECT_EQ(dlg->RBInch->text(), "Pouces") << "only the current unit's button gets its caption";
  EXPECT_TRUE(dlg->CBLandscape->isChecked());
  EXPECT_EQ(dlg->PBCancel->text(), "Cancel");
  EXPECT_EQ(dlg->CBUpdAtStart->text(), "Check for updates at start");
}

// Counts every top-level PrefsDlg: start-up must have built exactly one, the instance returned
// later, with its popup already holding 4 rows.
TEST_F(Preferences, TheOpeningAsksForTheInstanceButMakesOnlyOne) {
  int dialogs = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    dialogs += qobject_cast<PrefsDlg*>(window) != nullptr;
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(PrefsDlgInstance(), dlg);
  EXPECT_EQ(dlg->PPLangage->count(), 4) << "the opening filled the popup of this very dialog";
}

// The height is the OK button's top 155, plus its height 20, plus 20 more. The centre is checked
// to within 1 px, to allow for integer halving.
TEST_F(Preferences, EachShowingFillsItAndCentresItAtItsNewHeight) {
  QRect seen;
  WhileShown([&] {
    EXPECT_EQ(dlg->PBOk->height(), 20);
    EXPECT_EQ(dlg->PPLangage->height(), 20);
    EXPECT_EQ(dlg->NEditA->y(), 165);
    EXPECT_EQ(dlg->NEditA->x(), (dlg->width() - dlg->NEditA->width()) / 2);
    EXPECT_EQ(dlg->windowTitle(), "Preferences");
    seen = dlg->geometry();
  });
  EXPECT_EQ(seen.size(), QSize(539, 155 + 20 + 20));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(std::abs(seen.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(seen.center().y() - area.center().y()), 1);
}

// 135/25.4≈5.315 shows "5.31". Going back shows "135.0", not 5.31×25.4≈134.87, because the length
// stays stored in millimetres.
TEST_F(Preferences, MillimetresToInchesAndBackKeepTheLength) {
  ShowCalibration();
  WhileShown([this] {
    dlg->RBInch->click();
    EXPECT_EQ(dlg->Unit, 1);
    EXPECT_EQ(Field()->text(), "5.31");
    EXPECT_DOUBLE_EQ(dlg->NEditA->GetValue(), 135 / kInch);
    EXPECT_EQ(dlg->NEditA->STTextC()->ST()->text(), "Set the red stroke length(in inches)");
    dlg->RBmm->click();
    EXPECT_EQ(dlg->Unit, 0);
    EXPECT_EQ(Field()->text(), "135.0");
    EXPECT_DOUBLE_EQ(dlg->Longueur, 135.0);
  });
  EXPECT_TRUE(Warnings().isEmpty());
}

// With the field emptied, the unit change converts the stored 135 mm, so "5.31" appears and the
// length is untouched.
TEST_F(Preferences, AnEmptiedFieldChangesUnitWithTheLengthItHad) {
  ShowCalibration();
  WhileShown([this] {
    PasteLength("");
    dlg->RBInch->click();
    EXPECT_EQ(Field()->text(), "5.31");
    EXPECT_DOUBLE_EQ(dlg->Longueur, 135.0);
  });
}

struct ArrowStep {
  const char* name;
  int unit;
  const char* typed;
  bool up;
  const char* shown;
  double value;
};

void PrintTo(const ArrowStep& row, std::ostream* os) { *os << row.name; }

class LengthArrows : public Preferences, public ::testing::WithParamInterface<ArrowStep> {};

// Each arrow click moves half a unit and is clamped to 50–200 mm, or their inch equivalents. In
// inches, 7.8+.5 is clamped to 200/25.4 and shown "7.87"; 2.2-.5 is clamped to 50/25.4 and shown
// "1.97". Millimetres show one decimal, inches two.
TEST_P(LengthArrows, StepHalfAUnitWithinTheUnitsBounds) {
  const ArrowStep& row = GetParam();
  ShowCalibration();
  WhileShown([&] {
    if (row.unit == 1) dlg->RBInch->click();
    PasteLength(row.typed);
    ClickArrow(row.up);
    EXPECT_EQ(Field()->text(), row.shown);
    EXPECT_DOUBLE_EQ(dlg->NEditA->GetValue(), row.value);
  });
  EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, LengthArrows,
    ::testing::Values(ArrowStep{"MillimetresUp", 0, "100", true, "100.5", 100.5},
                      ArrowStep{"MillimetresToTheTop", 0, "199.8", true, "200.0", 200.0},
                      ArrowStep{"MillimetresToTheBottom", 0, "50.2", false, "50.0", 50.0},
                      ArrowStep{"InchesUp", 1, "3", true, "3.50", 3.5},
                      ArrowStep{"InchesToTheTop", 1, "7.8", true, "7.87", 200 / kInch},
                      ArrowStep{"InchesToTheBottom", 1, "2.2", false, "1.97", 50 / kInch}),
    [](const auto& info) { return std::string(info.param.name); });

// 3 inches confirmed with OK becomes 76.2 mm in the dialog. The program's own length stays 135
// until it reads the dialog.
TEST_F(Preferences, OkKeepsTheLengthInMillimetres) {
  ShowCalibration();
  WhileShown([this] {
    dlg->RBInch->click();
    TypeLength("3");
    dlg->PBOk->click();
  });
  EXPECT_TRUE(dlg->Ok);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_DOUBLE_EQ(dlg->Longueur, 76.2);
  EXPECT_EQ(app->Longueur, 135.0) << "the program keeps its own length";
}

// What the field holds when OK is pressed: a pasted length, then keys typed over it.
struct LengthAtOk {
  const char* name;
  int unit;
  const char* pasted;
  const char* typed;
  int warnings;
  double longueur;
};

void PrintTo(const LengthAtOk& row, std::ostream* os) { *os << row.name; }

class OkLength : public Preferences, public ::testing::WithParamInterface<LengthAtOk> {};

TEST_P(OkLength, OkTakesOnlyALengthWithinTheBounds) {
  const LengthAtOk& row = GetParam();
  ShowCalibration();
  WhileShown([&] {
    if (row.unit == 1) dlg->RBInch->click();
    PasteLength(row.pasted);
    // Typed keys replace the whole pasted text. In the BelowTheMinimum row, "9" replaces "60": one
    // warning, and the length stays at 60.
    if (*row.typed) TypeLength(row.typed);
    dlg->PBOk->click();
  });
  EXPECT_EQ(Warnings().size(), row.warnings);
  EXPECT_DOUBLE_EQ(dlg->Longueur, row.longueur);
}

// An out-of-range or lone-sign entry warns once and is not taken, so the last length taken stands.
// An emptied field keeps 135 without a warning.
INSTANTIATE_TEST_SUITE_P(
    Preferences, OkLength,
    ::testing::Values(LengthAtOk{"Millimetres", 0, "60", "", 0, 60.0},
                      LengthAtOk{"BelowTheMinimumIsNotTaken", 0, "60", "9", 1, 60.0},
                      LengthAtOk{"AboveTheMaximumIsNotTaken", 0, "201", "", 1, 135.0},
                      LengthAtOk{"Inches", 1, "3", "", 0, 3 * kInch},
                      LengthAtOk{"EmptiedKeepsTheLength", 0, "", "", 0, 135.0},
                      LengthAtOk{"LoneSignIsNotTaken", 1, "-", "", 1, 135.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching to inches stores the typed 150 mm, but Cancel restores the length and unit the showing
// started with. The next showing proves it by showing "135.0" in millimetres.
TEST_F(Preferences, CancelGivesBackWhatTheShowingFound) {
  ShowCalibration();
  WhileShown([this] {
    TypeLength("150");
    dlg->RBInch->click();  // stores 150 mm on the way
    EXPECT_DOUBLE_EQ(dlg->Longueur, 150.0);
    dlg->PBCancel->click();
  });
  EXPECT_FALSE(dlg->Ok);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->Longueur, 135.0);
  EXPECT_EQ(dlg->Unit, 0);
  WhileShown([this] {
    EXPECT_EQ(Field()->text(), "135.0");
    EXPECT_TRUE(dlg->RBmm->isChecked());
  });
}

// The keys a user presses with the caret in the length field.
struct KeyAnswer {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool ok;
};

void PrintTo(const KeyAnswer& row, std::ostream* os) { *os << row.name; }

class LengthKeys : public Preferences, public ::testing::WithParamInterface<KeyAnswer> {};

// Return, and keypad Enter sent with KeypadModifier as a real keypad press is, confirm 150. Escape
// closes without taking it, leaving 135.
TEST_P(LengthKeys, ReturnConfirmsEscapeCancels) {
  const KeyAnswer& row = GetParam();
  ShowCalibration();
  WhileShown([&] {
    TypeLength("150");
    QTest::keyClick(Field(), row.key, row.modifiers);
  });
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->Ok, row.ok);
  EXPECT_DOUBLE_EQ(dlg->Longueur, row.ok ? 150.0 : 135.0);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, LengthKeys,
    ::testing::Values(KeyAnswer{"Return", Qt::Key_Return, Qt::NoModifier, true},
                      KeyAnswer{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true},
                      KeyAnswer{"Escape", Qt::Key_Escape, Qt::NoModifier, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The activate event is sent by hand, as when a warning box gives the front back. The field must
// keep "150" rather than be refilled from the stored length.
TEST_F(Preferences, ComingBackToTheFrontKeepsATypedLength) {
  ShowCalibration();
  WhileShown([this] {
    TypeLength("150");  // warns at 1 and 15; each box takes the front for a moment
    EXPECT_EQ(Warnings().size(), 2);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(dlg, &activate);
    EXPECT_EQ(Field()->text(), "150");
    dlg->PBOk->click();
  });
  EXPECT_DOUBLE_EQ(dlg->Longueur, 150.0);
}

// A click toggles which box is checked, so exactly one stays checked. Orientation follows: 1 when
// portrait is checked, 2 when landscape is.
TEST_F(Preferences, TheOrientationBoxesActAsAPair) {
  // Each click: the box clicked, then the state of both boxes and the orientation stored.
  struct Click {
    QCheckBox* box;
    bool portrait, landscape;
    int orientation;
  };
  for (const Click& click :
       {Click{dlg->CBPortrait, true, false, 1}, Click{dlg->CBPortrait, false, true, 2},
        Click{dlg->CBLandscape, true, false, 1}, Click{dlg->CBLandscape, false, true, 2}}) {
    click.box->click();
    EXPECT_EQ(dlg->CBPortrait->isChecked(), click.portrait);
    EXPECT_EQ(dlg->CBLandscape->isChecked(), click.landscape);
    EXPECT_EQ(dlg->Orientation, click.orientation);
  }
}

// activated is what a user's choice emits; the popup's row 3 records language 2. Refilling the
// popup, setChecked, or Init with Orientation set must not run the handlers, nor change the
// language or the field's unit.
TEST_F(Preferences, CodeThatSetsTheControlsRunsNoHandler) {
  ShowCalibration();
  WhileShown([this] {
    dlg->PPLangage->setCurrentIndex(3);
    emit dlg->PPLangage->activated(3);
    ASSERT_EQ(dlg->NewLangage, 2);
    SetPopupLangage();
    EXPECT_EQ(dlg->NewLangage, 2) << "refilling the popup is not a choice";
    EXPECT_EQ(LangageIndex, 0);
    EXPECT_TRUE(LangageAutomatic);
    TypeLength("150");
    dlg->RBInch->setChecked(true);  // not a click: the field stays in millimetres
    EXPECT_EQ(dlg->Unit, 0);
    EXPECT_EQ(Field()->text(), "150");
  });
  dlg->Orientation = 1;
  dlg->Init();
  EXPECT_EQ(dlg->Orientation, 1);
  EXPECT_TRUE(dlg->CBPortrait->isChecked());
}

// FixeLangage overrides the globals set here with the file's automatic choice at index 0, and
// refills every caption in English.
TEST_F(Preferences, TheLanguageFileGivesTheTextsBack) {
  LangageIndex = 2;
  LangageAutomatic = false;
  dlg->FixeLangage();
  EXPECT_EQ(LangageIndex, 0);
  EXPECT_TRUE(LangageAutomatic);
  EXPECT_EQ(dlg->windowTitle(), "Preferences");
  EXPECT_EQ(dlg->RBInch->text(), "inches");
  EXPECT_EQ(dlg->STOrientation->text(), "Paper orientation");
  EXPECT_EQ(dlg->PPLangage->currentIndex(), 0);
  EXPECT_EQ(dlg->PBCancel->text(), "Cancel");
}

// A language choice as "Langage.txt" keeps it.
struct Stored {
  bool automatic;
  int index;
};

// The stored choice, the popup's row and the button pressed, and what follows: the file, the
// restart notice and the quit.
struct LanguageChoice {
  const char* name;
  Stored atStart;
  int row;
  bool ok;
  Stored after;
  bool restart;
};

void PrintTo(const LanguageChoice& row, std::ostream* os) { *os << row.name; }

class LanguagePopup : public Preferences, public ::testing::WithParamInterface<LanguageChoice> {
 protected:
  // Each row starts the program with its own stored "Langage.txt", built the way the program
  // writes it.
  void SetUp() override {
    Start(LangageFileText(GetParam().atStart.automatic, GetParam().atStart.index));
  }
};

// The popup only records the row; OK writes the file and sets the globals. The restart notice and
// the quit come only when the language in use changes. Switching to automatic on an English system
// while English is fixed rewrites the file but restarts nothing.
TEST_P(LanguagePopup, OnlyOkAppliesTheChoice) {
  const LanguageChoice& row = GetParam();
  const QString notice = StrRestartLangage;
  WhileShown([&] {
    dlg->PPLangage->setCurrentIndex(row.row);
    emit dlg->PPLangage->activated(row.row);
    EXPECT_EQ(LangageIndex, row.atStart.index) << "the popup only records the choice";
    EXPECT_EQ(LangageAutomatic, row.atStart.automatic);
    (row.ok ? dlg->PBOk : dlg->PBCancel)->click();
  });
  EXPECT_EQ(program->LangageFileContent(), LangageFileText(row.after.automatic, row.after.index));
  EXPECT_EQ(LangageIndex, row.after.index);
  EXPECT_EQ(LangageAutomatic, row.after.automatic);
  EXPECT_EQ(program->informationBoxes, row.restart ? QStringList{notice} : QStringList());
  EXPECT_EQ(app->ExitRequested(), row.restart);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, LanguagePopup,
    ::testing::Values(
        LanguageChoice{"GermanOk", {true, 0}, 3, true, {false, 2}, true},
        LanguageChoice{"GermanCancel", {true, 0}, 3, false, {true, 0}, false},
        LanguageChoice{"SameLanguageOk", {false, 0}, 1, true, {false, 0}, false},
        LanguageChoice{"AutomaticOnTheSameLanguageOk", {false, 0}, 0, true, {true, 0}, false},
        LanguageChoice{"AutomaticCancel", {false, 0}, 0, false, {false, 0}, false},
        LanguageChoice{"AutomaticFromGermanOk", {false, 2}, 0, true, {true, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A choice whose write fails must leave the file and the globals as they were, and report one
// error box. There is no restart notice and no quit.
TEST_F(Preferences, AFailedWriteKeepsTheLanguageAndTheProgramGoesOn) {
  const QByteArray before = program->LangageFileContent();
  // A file-size limit of zero makes every write fail, even for root.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit none = old;
  none.rlim_cur = 0;
  WhileShown([&] {
    dlg->PPLangage->setCurrentIndex(2);
    emit dlg->PPLangage->activated(2);
    // The limit applies only around the OK click and is restored right after, so later writes in
    // the process are not affected.
    setrlimit(RLIMIT_FSIZE, &none);
    dlg->PBOk->click();
    setrlimit(RLIMIT_FSIZE, &old);
  });
  EXPECT_EQ(program->LangageFileContent(), before);
  EXPECT_EQ(LangageIndex, 0);
  EXPECT_TRUE(LangageAutomatic);
  EXPECT_EQ(program->otherBoxes.size(), 1) << "the file error is reported";
  EXPECT_TRUE(program->informationBoxes.isEmpty());
  EXPECT_FALSE(app->ExitRequested());
}

}  // namespace
