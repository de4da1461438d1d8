/*
 * Tests the learn window. Each activation makes a new generator, draws a number in the chosen
 * game's range, shows it as a label and as bags and sticks, and queues a sentence that says it.
 * Clicking the number draws the next one from the same generator; repeat says the number again;
 * pointing turns it red; the close picture stops the speech and ends the modal show. Timed clicks
 * check that the rest of the clicks that opened the window from the menu draws nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWindow>

#include "GameChoiceTestSupport.h"
#include "games/GameChoice.h"
#include "games/WinLearn.h"
#include "platform/GuardedApplication.h"

namespace {

using games_test::SpeechTest;
using testing_support::TimedClick;
using testing_support::TimedPress;
using testing_support::TimedRelease;

// The three clips queued for number n: the lead-in text, n's clip, then the prompt to click on.
QVector<platform::Sound> Sentence(int n) {
  return {SpeechTest::Text(StrThisTheNumber), SpeechTest::Number(n),
          SpeechTest::Text(StrGoToNextNumber)};
}

int VisibleBags(WinLearn* w) {
  int visible = 0;
  // isVisibleTo(w) counts a bag that would show once w does, so the count holds even while w is
  // hidden.
  for (int i = 1; i <= 10; ++i) visible += w->Bag(i)->isVisibleTo(w) ? 1 : 0;
  return visible;
}

class WinLearnTest : public SpeechTest {};

// One activation: the game chosen, the scripted draw, the expected ranges, and the number, bags
// and sticks then shown.
struct ActivationCase {
  int chosenGame;
  int drawn;  // what the generator returns
  std::vector<std::pair<int, int>> ranges;
  int shown;
  int bags, sticks;
};
// Lets gtest print a failing case as its game and draw.
void PrintTo(const ActivationCase& c, std::ostream* os) {
  *os << "game " << c.chosenGame << ", drawn " << c.drawn;
}

class WinLearnActivation : public SpeechTest,
                           public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(WinLearnActivation, DrawsInTheGamesRangeSaysAndShowsTheNumber) {
  const ActivationCase& c = GetParam();
  ChosenGame = c.chosenGame;
  ScriptRandom({c.drawn});
  WinLearn* w = WinLearnInstance();
  // Set beforehand so the test can see the activation clear it.
  w->IsOk = true;
  ASSERT_TRUE(ShowActive(w));
  EXPECT_EQ(generatorsMade_, 1);
  EXPECT_EQ(ranges_, c.ranges);
  EXPECT_EQ(w->ThisNumber, c.shown);
  EXPECT_EQ(w->LabelNumber->text(), QString::number(c.shown));
  EXPECT_EQ(Queue(), Sentence(c.shown));
  EXPECT_TRUE(SoundThread->IsPlaying());
  EXPECT_EQ(VisibleBags(w), c.bags);
  EXPECT_EQ(w->Display().NbrBatons, c.sticks);
  EXPECT_FALSE(w->IsOk);
  EXPECT_EQ(w->focusWidget(), w->LabelNumber);
  // The stick canvas gets a new blank backdrop of its own size, kept in GG.
  ASSERT_TRUE(w->GG);
  EXPECT_EQ(w->CS()->Backdrop(), w->GG);
  EXPECT_EQ(w->GG->size(), QSize(180, 64));
  w->hide();
}

// Game 0 draws in [0, 20] and game 1 in [0, 100]. 17 shows as 1 bag and 7 sticks, 20 as 2 bags,
// 100 as 10 bags. Game 3 draws nothing and shows 0.
INSTANTIATE_TEST_SUITE_P(Games, WinLearnActivation,
                         ::testing::Values(ActivationCase{0, 17, {{0, 20}}, 17, 1, 7},
                                           ActivationCase{0, 20, {{0, 20}}, 20, 2, 0},
                                           ActivationCase{1, 100, {{0, 100}}, 100, 10, 0},
                                           ActivationCase{1, 0, {{0, 100}}, 0, 0, 0},
                                           ActivationCase{
                                               3, 55, {}, 0, 0, 0}),  // not a learn game: 0
                         [](const auto& info) {
                           // Names each case by game and draw, for example game0_17.
                           return "game" + std::to_string(info.param.chosenGame) + "_" +
                                  std::to_string(info.param.drawn);
                         });

TEST_F(WinLearnTest, EachActivationMakesANewGeneratorAndANewNumber) {
  ChosenGame = 1;
  ScriptRandom({31, 64});
  WinLearn* w = WinLearnInstance();
  ASSERT_TRUE(ShowActive(w));
  const auto firstBackdrop = w->GG;
  // Activating another window in between takes activation from w, so the next ShowActive is a new
  // activation and draws the script's 64.
  platform::ModalWindow other(false);
  ASSERT_TRUE(ShowActive(&other));
  ASSERT_TRUE(ShowActive(w));
  EXPECT_EQ(generatorsMade_, 2);
  EXPECT_EQ(w->ThisNumber, 64);
  EXPECT_EQ(Queue(), Sentence(64));
  EXPECT_NE(w->GG, firstBackdrop);
  w->hide();
}

// A window manager may activate a new window late, or only when it is clicked: a press on
// the number before the first activation has no game to draw from and draws nothing.
TEST_F(WinLearnTest, APressBeforeTheFirstActivationDrawsNothingAndTheActivationStartsTheGame) {
  ChosenGame = 1;
  ScriptRandom({42});
  WinLearn* w = WinLearnInstance();
  w->RR.reset();  // as a window never activated has it
  const int before = w->ThisNumber;
  int reported = 0;
  // Any exception passed to the handler is counted, and none may be.
  platform::SetUnhandledExceptionHandler([&](const std::exception*) { ++reported; });
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  EXPECT_NO_THROW(QApplication::sendEvent(w->LabelNumber, &press));
  platform::SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(reported, 0);
  EXPECT_EQ(w->ThisNumber, before);
  // No generator has been made, so nothing is drawn and nothing is queued.
  EXPECT_EQ(generatorsMade_, 0);
  EXPECT_TRUE(Queue().isEmpty());
  ASSERT_TRUE(ShowActive(w));
  EXPECT_EQ(w->ThisNumber, 42);
  EXPECT_EQ(Queue(), Sentence(42));
  w->hide();
}

TEST_F(WinLearnTest, AClickOnTheNumberShowsTheNext) {
  ChosenGame = 1;
  ScriptRandom({5, 58});
  WinLearn* w = WinLearnInstance();
  ASSERT_TRUE(ShowActive(w));
  ClickOn(w->LabelNumber);
  // The click draws from the activation's generator and makes no new one: 5, then 58, from one
  // script.
  EXPECT_EQ(generatorsMade_, 1);
  EXPECT_EQ(w->ThisNumber, 58);
  EXPECT_EQ(w->LabelNumber->text(), "58");
  EXPECT_EQ(Queue(), Sentence(58));
  EXPECT_EQ(VisibleBags(w), 5);
  EXPECT_EQ(w->Display().NbrBatons, 8);
  EXPECT_EQ(w->CS()->pos(), QPoint(415, 14));  // 5 bags and 8 sticks centred in 604
  w->hide();
}

// The menu's oval chooses the game on its press and the window opens under the pointer: the
// rest of a double or triple click on the oval lands on the number. The oval's release goes to
// the menu, which the game window blocks, and never reaches the program.
TEST_F(WinLearnTest, TheRestOfTheClicksThatOpenedItDrawsNoNumber) {
  ChosenGame = 1;
  WinLearn* w = WinLearnInstance();
  const QPoint number = w->LabelNumber->mapTo(w, w->LabelNumber->rect().center());
  for (const int furtherClicks : {1, 2}) {
    SCOPED_TRACE(furtherClicks == 1 ? "double click" : "triple click");
    ScriptRandom({5, 58});
    QWindow* menu = StandInFor(w);
    TimedPress(menu, number, kAPauseMs);
    int shownAfterTheRest = -1;
    ASSERT_TRUE(ShowModalAndDo(w, [&] {
      TimedRelease(menu, number, 40);
      // The rest of a double or triple click must leave the first number, 5, in place.
      for (int i = 0; i < furtherClicks; ++i) TimedClick(w->windowHandle(), number, 60, 40);
      shownAfterTheRest = w->ThisNumber;
      // After kAPauseMs, far beyond the double-click interval, this click counts on its own and
      // draws 58.
      TimedClick(w->windowHandle(), number, kAPauseMs, 40);
      w->hide();
    }));
    EXPECT_EQ(shownAfterTheRest, 5);
    EXPECT_EQ(w->ThisNumber, 58);
  }
}

TEST_F(WinLearnTest, RepeatSaysTheNumberAgainAndLeavesTheDisplay) {
  ChosenGame = 0;
  ScriptRandom({7});
  WinLearn* w = WinLearnInstance();
  ASSERT_TRUE(ShowActive(w));
  const QPoint sticksAt = w->CS()->pos();
  // Something else is queued and playing first, so the test can see repeat replace it.
  StartSpeaking();
  ClickOn(w->BBRepeat);
  EXPECT_EQ(Queue(), Sentence(7));
  EXPECT_TRUE(SoundThread->IsPlaying());
  // Repeat draws nothing: the only range recorded is the activation's.
  EXPECT_EQ(ranges_.size(), 1u);
  EXPECT_EQ(w->LabelNumber->text(), "7");
  EXPECT_EQ(w->Display().NbrBatons, 7);
  EXPECT_EQ(w->CS()->pos(), sticksAt);
  w->hide();
}

TEST_F(WinLearnTest, LeavingTheRepeatButtonStopsTheSpeechEnteringSaysNothing) {
  ChosenGame = 0;
  ScriptRandom({12});
  WinLearn* w = WinLearnInstance();
  ASSERT_TRUE(ShowActive(w));
  MoveTo(w, {5, 400});
  MoveOnto(w->BBRepeat);
  // Entering the button leaves the activation's sentence queued and playing.
  EXPECT_EQ(Queue(), Sentence(12));
  EXPECT_TRUE(SoundThread->IsPlaying());
  EXPECT_EQ(w->BBRepeat->cursor().shape(), Qt::PointingHandCursor);
  MoveTo(w, {5, 400});
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_EQ(w->BBRepeat->cursor().shape(), Qt::ArrowCursor);
  w->hide();
}

TEST_F(WinLearnTest, TheNumberTurnsRedUnderThePointer) {
  ChosenGame = 0;
  ScriptRandom({3});
  WinLearn* w = WinLearnInstance();
  ASSERT_TRUE(ShowActive(w));
  MoveTo(w, {5, 400});
  MoveOnto(w->LabelNumber);
  EXPECT_EQ(w->LabelNumber->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
  EXPECT_EQ(w->LabelNumber->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(SoundThread->IsPlaying());  // nothing said, nothing stopped
  MoveTo(w, {5, 400});
  EXPECT_EQ(w->LabelNumber->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x00));
  EXPECT_EQ(w->LabelNumber->cursor().shape(), Qt::ArrowCursor);
  w->hide();
}

TEST_F(WinLearnTest, ThePictureCanvasStopsTheSpeechAndEndsTheModalShow) {
  ChosenGame = 0;
  ScriptRandom({9});
  WinLearn* w = WinLearnInstance();
  bool playingBefore = false;
  bool playingAfter = true;
  // ShowModalAndDo returns true only when the click, not the guard, ended the show.
  ASSERT_TRUE(ShowModalAndDo(w, [&] {
    playingBefore = SoundThread->IsPlaying();
    ClickOn(w->CanvasClose);
    playingAfter = SoundThread->IsPlaying();
  }));
  EXPECT_TRUE(playingBefore);
  EXPECT_FALSE(playingAfter);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->LabelNumber->text(), "9");  // the hidden window keeps its number
}

TEST_F(WinLearnTest, OneHundredFitsTheNumberLabel) {
  WinLearn* w = WinLearnInstance();
  EXPECT_EQ(w->LabelNumber->geometry(), QRect(156, 205, 120, 88));
  const QFontMetrics metrics(w->LabelNumber->font());
  // At 64 px bold, "100" must fit within the contents of the 120 × 88 label.
  EXPECT_LE(metrics.boundingRect("100").width(), w->LabelNumber->contentsRect().width());
  EXPECT_LE(metrics.height(), w->LabelNumber->contentsRect().height());
  EXPECT_EQ(w->LabelNumber->font().pixelSize(), 64);
  EXPECT_TRUE(w->LabelNumber->font().bold());
}

}  // namespace
