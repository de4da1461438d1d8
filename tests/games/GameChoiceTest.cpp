/*
 * Checks the game choice menu. Each activation clears IsOk, speaks the title and names the six
 * games. A click on a name or an oval stores that row's game code in ChosenGame, sets IsOk and
 * hides the menu, while the close picture hides it and leaves IsOk false. Hovering turns a name
 * and its oval red, and an oval also speaks a hint; Init places the menu vertically centred on the
 * main window. Tests open the menu either with ShowActive, or as the start button does with Init
 * and then ShowModalAndDo, which runs the given actions while the menu is shown. Every test uses
 * the menu from WinGameChoiceInstance, so IsOk, ChosenGame and hover state carry over from one
 * opening to the next.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWindow>

#include "GameChoiceTestSupport.h"
#include "app/MainWindow.h"
#include "games/GameChoice.h"

namespace {

using games_test::SpeechTest;
using testing_support::TimedClick;

// Colours are compared exactly: red while hovered, black for a label at rest, magenta for an oval
// at rest.
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);

// The hover changes the palette's WindowText colour, so that is what is read.
QColor TextColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// Returns what ShowModalAndDo reports; every caller asserts it.
bool OpenMenuAndDo(WinGameChoice* menu, const std::function<void()>& act) {
  menu->Init();  // as the start button does
  return SpeechTest::ShowModalAndDo(menu, act);
}

class GameChoice : public SpeechTest {};

// The label already has its UTF-8 text before the first activation; IsOk is set to true beforehand
// to show that activation clears it.
TEST_F(GameChoice, ActivationNamesTheGamesSaysTheTitleAndClearsIsOk) {
  WinGameChoice* menu = WinGameChoiceInstance();
  EXPECT_EQ(menu->LabelRead20->text(), QString::fromUtf8("Lire les nombres (jusqu'à 20)"));
  menu->IsOk = true;  // as a previous choice left it
  ASSERT_TRUE(ShowActive(menu));
  EXPECT_FALSE(menu->IsOk);
  // Only the title is queued, and it is playing.
  EXPECT_EQ(Queue(), QVector<platform::Sound>{Text(StrGameChoice)});
  EXPECT_TRUE(SoundThread->IsPlaying());
  EXPECT_EQ(menu->windowTitle(), StrGameChoice);
  EXPECT_EQ(menu->LabelApprendre20->text(), StrLearn20);
  EXPECT_EQ(menu->LabelApprendre100->text(), StrLearn100);
  EXPECT_EQ(menu->LabelRead20->text(), StrRead20);
  EXPECT_EQ(menu->LabelRead100->text(), StrRead100);
  EXPECT_EQ(menu->LabelAdd20->text(), StrAdd20);
  EXPECT_EQ(menu->LabelAdd100->text(), StrAdd100);
  menu->hide();
}

// Activating another window and then the menu again is a second activation. StartSpeaking replaces
// the queue first, so the title found afterwards was queued anew.
TEST_F(GameChoice, EveryActivationSaysTheTitleAgain) {
  WinGameChoice* menu = WinGameChoiceInstance();
  ASSERT_TRUE(ShowActive(menu));
  StartSpeaking();
  menu->IsOk = true;
  platform::ModalWindow other(false);
  ASSERT_TRUE(ShowActive(&other));
  ASSERT_TRUE(ShowActive(menu));
  EXPECT_EQ(Queue(), QVector<platform::Sound>{Text(StrGameChoice)});
  EXPECT_FALSE(menu->IsOk);
  menu->hide();
}

// control picks the widget from the menu given at run time, so the case list needs no menu when it
// is built.
struct ClickCase {
  const char* name;
  QWidget* (*control)(WinGameChoice*);
  int code;
  bool stopsSpeech;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class GameChoiceClick : public SpeechTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(GameChoiceClick, StoresTheCodeSetsIsOkAndEndsTheMenu) {
  const ClickCase& c = GetParam();
  WinGameChoice* menu = WinGameChoiceInstance();
  // -1 is none of the game codes, so the expected code can only come from the click.
  ChosenGame = -1;
  bool titleWasPlaying = false;
  bool playingAfterClick = false;
  ASSERT_TRUE(OpenMenuAndDo(menu, [&] {
    titleWasPlaying = SoundThread->IsPlaying();
    ClickOn(c.control(menu));
    playingAfterClick = SoundThread->IsPlaying();
  }));
  EXPECT_TRUE(titleWasPlaying);
  EXPECT_EQ(ChosenGame, c.code);
  EXPECT_TRUE(menu->IsOk);
  EXPECT_FALSE(menu->isVisible());
  // A case with stopsSpeech expects silence right after the click; the others expect the title
  // still playing.
  EXPECT_EQ(playingAfterClick, !c.stopsSpeech);
}

// In menu order the six games carry codes 0, 1, 3, 4, 5 and 6, and a row's name and oval store the
// same code.
INSTANTIATE_TEST_SUITE_P(
    NamesAndOvals, GameChoiceClick,
    ::testing::Values(
        ClickCase{"LabelApprendre20",
                  [](WinGameChoice* m) -> QWidget* { return m->LabelApprendre20; }, 0, false},
        ClickCase{"LabelApprendre100",
                  [](WinGameChoice* m) -> QWidget* { return m->LabelApprendre100; }, 1, false},
        ClickCase{"LabelRead20", [](WinGameChoice* m) -> QWidget* { return m->LabelRead20; }, 3,
                  false},
        ClickCase{"LabelRead100", [](WinGameChoice* m) -> QWidget* { return m->LabelRead100; }, 4,
                  false},
        ClickCase{"LabelAdd20", [](WinGameChoice* m) -> QWidget* { return m->LabelAdd20; }, 5,
                  true},
        ClickCase{"LabelAdd100", [](WinGameChoice* m) -> QWidget* { return m->LabelAdd100; }, 6,
                  false},
        ClickCase{"Oval1", [](WinGameChoice* m) -> QWidget* { return m->Oval1; }, 0, true},
        ClickCase{"Oval2", [](WinGameChoice* m) -> QWidget* { return m->Oval2; }, 1, true},
        ClickCase{"Oval3", [](WinGameChoice* m) -> QWidget* { return m->Oval3; }, 3, true},
        ClickCase{"Oval4", [](WinGameChoice* m) -> QWidget* { return m->Oval4; }, 4, true},
        ClickCase{"Oval5", [](WinGameChoice* m) -> QWidget* { return m->Oval5; }, 5, true},
        ClickCase{"Oval6", [](WinGameChoice* m) -> QWidget* { return m->Oval6; }, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

// IsOk is cleared by the activation; the close picture must neither set it nor change the 4
// already in ChosenGame.
TEST_F(GameChoice, ThePictureCanvasStopsTheSpeechAndLeavesIsOkFalse) {
  WinGameChoice* menu = WinGameChoiceInstance();
  ChosenGame = 4;
  menu->IsOk = true;
  bool playingAfterClick = true;
  ASSERT_TRUE(OpenMenuAndDo(menu, [&] {
    ClickOn(menu->CanvasClose);
    playingAfterClick = SoundThread->IsPlaying();
  }));
  EXPECT_FALSE(menu->IsOk);
  EXPECT_EQ(ChosenGame, 4);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(playingAfterClick);
}

// The start button opens the menu on its release: the rest of a double or triple click on it
// then lands on whatever the menu shows under the pointer. A busy machine may take longer to
// show the menu than the double-click interval; the presses' own timestamps still tell.
TEST_F(GameChoice, TheRestOfTheClicksThatOpenedItChoosesNothing) {
  WinGameChoice* menu = WinGameChoiceInstance();
  menu->Init();
  // The oval's centre in menu coordinates, where every click of this test lands.
  const QPoint ovalCentre = menu->Oval3->mapTo(menu, menu->Oval3->rect().center());
  QCursor::setPos(menu->geometry().topLeft() + ovalCentre);  // where the opening click left it
  // A press within the interval of the press before reaches the ovals as a double-click event,
  // which they ignore; clicks held longer than the interval make each press a plain one.
  const int intervalMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // Holding each press longer than the double-click interval keeps the next press from forming a
  // double click with it.
  const int heldMs = intervalMs + 100;
  for (const int furtherClicks : {1, 2}) {
    SCOPED_TRACE(furtherClicks == 1 ? "double click" : "triple click");
    // The opening click; its release opens the menu, with the pointer over Oval3.
    TimedClick(StandInFor(menu), ovalCentre, kAPauseMs, heldMs);
    ChosenGame = -1;
    bool chosenByTheRest = true;
    ASSERT_TRUE(ShowModalAndDo(menu, [&] {
      QElapsedTimer up;
      up.start();
      // Waits out the interval from the menu's showing, so the presses below are judged by their
      // own timing only.
      EXPECT_TRUE(testing_support::WaitUntil([&] { return up.elapsed() > intervalMs; }));
      QWindow* handle = menu->windowHandle();
      for (int i = 0; i < furtherClicks; ++i) TimedClick(handle, ovalCentre, 60, heldMs);
      // Read before the last click, so any choice found here came from the rest of the opening
      // clicks.
      chosenByTheRest = menu->IsOk || !menu->isVisible();
      // The final short click after a pause must still choose Oval3, showing the oval works once
      // the rest has passed.
      TimedClick(handle, ovalCentre, kAPauseMs, 40);
    }));
    EXPECT_FALSE(chosenByTheRest);
    EXPECT_EQ(ChosenGame, 3);
    EXPECT_TRUE(menu->IsOk);
  }
}

// row indexes both the ovals and the labels; name is what the hint speaks after StrClicIci.
struct OvalCase {
  int row;  // 1..6
  const QString* name;
};
void PrintTo(const OvalCase& c, std::ostream* os) { *os << "Oval" << c.row; }

class GameChoiceOvalHover : public SpeechTest, public ::testing::WithParamInterface<OvalCase> {};

TEST_P(GameChoiceOvalHover, EnteringSaysClickHereAndTheNameLeavingStops) {
  WinGameChoice* menu = WinGameChoiceInstance();
  const OvalButton* ovals[] = {menu->Oval1, menu->Oval2, menu->Oval3,
                               menu->Oval4, menu->Oval5, menu->Oval6};
  const QLabel* labels[] = {menu->LabelApprendre20, menu->LabelApprendre100, menu->LabelRead20,
                            menu->LabelRead100,     menu->LabelAdd20,        menu->LabelAdd100};
  OvalButton* oval = const_cast<OvalButton*>(ovals[GetParam().row - 1]);
  const QLabel* label = labels[GetParam().row - 1];
  ASSERT_TRUE(ShowActive(menu));
  // Starting at (5, 5), outside every oval, makes MoveOnto an entry.
  MoveTo(menu, {5, 5});
  MoveOnto(oval);
  EXPECT_EQ(Queue(), (QVector<platform::Sound>{Text(StrClicIci), Text(*GetParam().name)}));
  EXPECT_TRUE(SoundThread->IsPlaying());
  EXPECT_EQ(TextColor(label), kRed);
  EXPECT_EQ(oval->FillColor(), kRed);
  EXPECT_EQ(oval->cursor().shape(), Qt::PointingHandCursor);
  // Leaving stops the speech and restores black text, magenta fill and the arrow cursor.
  MoveTo(menu, {5, 5});
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_EQ(TextColor(label), kBlack);
  EXPECT_EQ(oval->FillColor(), kMagenta);
  EXPECT_EQ(oval->cursor().shape(), Qt::ArrowCursor);
  menu->hide();
}

// Rows follow menu order, each with the game name its oval speaks.
INSTANTIATE_TEST_SUITE_P(Rows, GameChoiceOvalHover,
                         ::testing::Values(OvalCase{1, &StrLearn20}, OvalCase{2, &StrLearn100},
                                           OvalCase{3, &StrRead20}, OvalCase{4, &StrRead100},
                                           OvalCase{5, &StrAdd20}, OvalCase{6, &StrAdd100}),
                         [](const auto& info) { return "Oval" + std::to_string(info.param.row); });

// The pointer was over the oval when the menu hid; at the next opening nothing of that is
// left: the first movement leaves the title spoken and the oval as the choice left it.
TEST_F(GameChoice, ReopenedAfterAChoiceByAnOvalTheFirstMovementKeepsTheTitle) {
  WinGameChoice* menu = WinGameChoiceInstance();
  ASSERT_TRUE(OpenMenuAndDo(menu, [&] {
    MoveTo(menu, {5, 5});
    MoveOnto(menu->Oval3);
    ClickOn(menu->Oval3);
  }));
  ASSERT_TRUE(menu->IsOk);
  // Another window shown and hidden between the openings, as a game would be.
  platform::ModalWindow game(false);  // the game chosen, played and closed meanwhile
  ASSERT_TRUE(ShowActive(&game));
  game.hide();
  bool titleAfterMove = false;
  QVector<platform::Sound> queueAfterMove;
  QVector<platform::Sound> queueOnOval;
  QColor fillAfterMove;
  QColor fillAfterLeaving;
  ASSERT_TRUE(OpenMenuAndDo(menu, [&] {
    // The first movement after reopening must leave the title playing, alone in the queue, and the
    // fill red as the choice left it.
    MoveTo(menu, {5, 5});
    titleAfterMove = SoundThread->IsPlaying();
    queueAfterMove = Queue();
    fillAfterMove = menu->Oval3->FillColor();
    // Hover works as usual from there on.
    MoveOnto(menu->Oval3);
    queueOnOval = Queue();
    MoveTo(menu, {5, 5});
    fillAfterLeaving = menu->Oval3->FillColor();
    menu->hide();
  }));
  EXPECT_TRUE(titleAfterMove);
  EXPECT_EQ(queueAfterMove, QVector<platform::Sound>{Text(StrGameChoice)});
  EXPECT_EQ(fillAfterMove, kRed);
  EXPECT_EQ(queueOnOval, (QVector<platform::Sound>{Text(StrClicIci), Text(StrRead20)}));
  EXPECT_EQ(fillAfterLeaving, kMagenta);
}

// Names only recolour; the queue StartSpeaking set and its playing state must be untouched.
TEST_F(GameChoice, HoveringANameHighlightsItWithoutTouchingTheSpeech) {
  WinGameChoice* menu = WinGameChoiceInstance();
  ASSERT_TRUE(ShowActive(menu));
  MoveTo(menu, {5, 5});
  StartSpeaking();
  const QVector<platform::Sound> before = Queue();
  MoveOnto(menu->LabelRead100);
  EXPECT_EQ(TextColor(menu->LabelRead100), kRed);
  EXPECT_EQ(menu->LabelRead100->cursor().shape(), Qt::PointingHandCursor);
  // Hovering one name leaves the others black.
  EXPECT_EQ(TextColor(menu->LabelRead20), kBlack);
  MoveTo(menu, {5, 5});
  EXPECT_EQ(TextColor(menu->LabelRead100), kBlack);
  EXPECT_EQ(menu->LabelRead100->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(SoundThread->IsPlaying());
  EXPECT_EQ(Queue(), before);
  menu->hide();
}

// Init called while Oval2 is hovered must not reset its label's or its oval's red.
TEST_F(GameChoice, InitKeepsTheHoverColours) {
  WinGameChoice* menu = WinGameChoiceInstance();
  ASSERT_TRUE(ShowActive(menu));
  MoveTo(menu, {5, 5});
  MoveOnto(menu->Oval2);
  menu->Init();
  EXPECT_EQ(TextColor(menu->LabelApprendre100), kRed);
  EXPECT_EQ(menu->Oval2->FillColor(), kRed);
  menu->hide();
}

// The main window's top and height, and the menu top Init should give for them.
struct PlacementCase {
  int mwTop, mwHeight, menuTop;
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << "top " << c.mwTop << ", height " << c.mwHeight;
}

class GameChoicePlacement : public SpeechTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(GameChoicePlacement, CentresTheMenuVerticallyOnTheMainWindow) {
  MW* mw = MWInstance();
  // Clearing the minimum size lets the small heights in the cases be set.
  mw->setMinimumSize(0, 0);
  mw->setGeometry(30, GetParam().mwTop, 1017, GetParam().mwHeight);
  ASSERT_EQ(mw->Top(), GetParam().mwTop);
  ASSERT_EQ(mw->height(), GetParam().mwHeight);
  WinGameChoice* menu = WinGameChoiceInstance();
  menu->Init();
  EXPECT_EQ(menu->Top(), GetParam().menuTop);
  EXPECT_EQ(menu->size(), QSize(600, 400));
}

// The rows fit top + (height − 400) / 2 with integer division: 42 + 458 / 2 = 271; 859 gives
// 229.5, cut to 229, so 271 again; 100 + 0 = 100; 0 + (−99) / 2 gives −49, so the menu may start
// above the main window.
INSTANTIATE_TEST_SUITE_P(Heights, GameChoicePlacement,
                         ::testing::Values(PlacementCase{42, 858, 271}, PlacementCase{42, 859, 271},
                                           PlacementCase{100, 400, 100},
                                           PlacementCase{0, 301, -49}));

// Every opening places the menu the same way, by the top of its content, also under a window
// system that draws a frame around it.
TEST_F(GameChoice, EveryOpeningPlacesTheContentTopAlike) {
  // Both openings run with the main window active, and each reads the top while the menu is shown;
  // both must be 271 as in the placement cases.
  MW* mw = MWInstance();
  mw->setMinimumSize(0, 0);
  mw->setGeometry(30, 42, 1017, 858);
  WinGameChoice* menu = WinGameChoiceInstance();
  std::vector<int> tops;
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(ShowActive(mw));
    ASSERT_TRUE(OpenMenuAndDo(menu, [&] {
      tops.push_back(menu->Top());
      menu->hide();
    }));
  }
  EXPECT_EQ(tops, (std::vector<int>{271, 271}));
}

TEST_F(GameChoice, OvalsAreAntialiasedMagentaDiscsWithABlackBorder) {
  WinGameChoice* menu = WinGameChoiceInstance();
  menu->Init();
  // Grabs the menu area under Oval3, so the corners show the menu background around the disc.
  const QImage image = menu->grab(menu->Oval3->geometry()).toImage();
  ASSERT_EQ(image.size(), QSize(20, 20));
  EXPECT_EQ(image.pixelColor(10, 10), kMagenta);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0xEF, 0xDC, 0xC0));  // corner: the window shows
  EXPECT_LT(image.pixelColor(10, 0).value(), 100);              // top of the border: dark
  bool blended = false;
  // Any pixel that is none of the three pure colours shows blending at the edge.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c != kMagenta && c != kBlack && c != QColor(0xEF, 0xDC, 0xC0)) blended = true;
    }
  EXPECT_TRUE(blended) << "the edge is not antialiased";
}

}  // namespace
