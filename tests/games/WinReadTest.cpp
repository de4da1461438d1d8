#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <span>

#include "WinReadAddTestSupport.h"
#include "app/MainWindow.h"
#include "games/AnswerControls.h"
#include "games/WinRead.h"

namespace {

using read_add_test::GameTest;

class WinReadTest : public GameTest {
 protected:
  WinRead* w() { return WinReadInstance(); }
  int VisibleBags() {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += w()->CSn(i)->isVisible() ? 1 : 0;
    return n;
  }
  // A new question for n, as an activation poses it, with what it said forgotten.
  void Pose(int n, int next) {
    ScriptRandom({n, next});
    w()->Event_Activate();
    ASSERT_EQ(w()->NbrToFind, n);
    ForgetHeard();
  }
};

enum class Confirm { Return, KeypadEnter, EnterPicture };

const char* Name(Confirm c) {
  switch (c) {
    case Confirm::Return:
      return "Return";
    case Confirm::KeypadEnter:
      return "keypad Enter";
    case Confirm::EnterPicture:
      return "Enter picture";
  }
  return "";
}

struct CheckCase {
  const char* typed;
  int number;
  bool right;
};

// The answer is read from its leading number; "?" and an empty field read 0.
TEST_F(WinReadTest, ChecksTheTypedTextAndSpeaksTheRightSequence) {
  ChosenGame = 3;
  ASSERT_TRUE(ShowActive(w()));
  const CheckCase cases[] = {
      {"7", 7, true},     {"7.0", 7, true},  {"07", 7, true}, {"7abc", 7, true}, {"7.5", 7, false},
      {"?", 7, false},    {"", 7, false},    {"7", 0, false}, {"7.0", 0, false}, {"07", 0, false},
      {"7abc", 0, false}, {"7.5", 0, false}, {"?", 0, true},  {"", 0, true},
  };
  // The keypad's Enter key goes the way of Return; a right and a wrong answer show it.
  const CheckCase keypadEnterCases[] = {{"7", 7, true}, {"7.5", 7, false}};
  for (const Confirm how : {Confirm::Return, Confirm::KeypadEnter, Confirm::EnterPicture}) {
    for (const CheckCase& c : how == Confirm::KeypadEnter
                                  ? std::span<const CheckCase>(keypadEnterCases)
                                  : std::span<const CheckCase>(cases)) {
      const auto where = ::testing::Message()
                         << Name(how) << ", \"" << c.typed << "\" for " << c.number;
      Pose(c.number, 12);
      w()->TFN()->setText(QString::fromUtf8(c.typed));
      switch (how) {
        case Confirm::Return:
          QTest::keyClick(w()->TFN(), Qt::Key_Return);
          break;
        case Confirm::KeypadEnter:
          QTest::keyClick(w()->TFN(), Qt::Key_Enter, Qt::KeypadModifier);
          break;
        case Confirm::EnterPicture:
          ClickOn(w()->CanvasEnter());
          break;
      }
      QStringList expected;
      if (how == Confirm::EnterPicture) expected << "click";
      const QString number = QStringLiteral("n%1").arg(c.number);
      if (c.right) {
        // The praise and the number whole, then the next question.
        expected << "bravo" << number << "question";
        EXPECT_EQ(Played().mid(0, expected.size()), expected) << where;
        const QStringList heard = Heard();
        EXPECT_LT(heard.indexOf("end " + number), heard.indexOf("question")) << where;
        EXPECT_NE(heard.indexOf("end " + number), -1) << where;
        EXPECT_EQ(w()->NbrToFind, 12) << where;
      } else {
        // The number to find, not the typed one, after the error sentence; the same number
        // stays to be found.
        expected << "error";
        EXPECT_EQ(Played(), expected) << where;
        EXPECT_EQ(SoundThread->Sons,
                  (QVector<platform::Sound>{SoundsByText->value(StrErrorBadNumber),
                                            SoundsByNumber->value(c.number)}))
            << where;
        EXPECT_EQ(w()->NbrToFind, c.number) << where;
      }
      EXPECT_EQ(w()->TFN()->text(), QStringLiteral("?")) << where;
      EXPECT_EQ(w()->TFN()->selectedText(), QStringLiteral("?")) << where;
      EXPECT_TRUE(w()->TFN()->hasFocus()) << where;
    }
  }
}

// A clip that failed to load is silence: the question is still asked and the wait after a
// right answer does not hold the window.
TEST_F(WinReadTest, MissingClipsAreSilenceAndNeverHoldTheGame) {
  ChosenGame = 3;
  (*SoundsByText)[StrNumberToWrite] = nullptr;
  (*SoundsByText)[StrBravoGoodNumber] = nullptr;
  (*SoundsByNumber)[7] = nullptr;
  Pose(7, 12);
  EXPECT_EQ(SoundThread->Sons, (QVector<platform::Sound>{nullptr, nullptr}));
  w()->TFN()->setText(QStringLiteral("7"));
  QTest::keyClick(w()->TFN(), Qt::Key_Return);
  EXPECT_EQ(w()->NbrToFind, 12);
  EXPECT_EQ(Played(), QStringList{"n12"});
}

TEST_F(WinReadTest, EachActivationDrawsInTheRangeOfTheGame) {
  struct Case {
    int game;
    std::vector<std::pair<int, int>> ranges;
  };
  const Case cases[] = {{3, {{0, 20}}}, {4, {{0, 100}}}, {5, {}}};
  for (const Case& c : cases) {
    ChosenGame = c.game;
    ranges_.clear();
    ScriptRandom({9});
    w()->Event_Activate();
    EXPECT_EQ(ranges_, c.ranges) << "game " << c.game;
    const int n = c.ranges.empty() ? 0 : 9;
    EXPECT_EQ(w()->NbrToFind, n);
    EXPECT_EQ(Played().mid(Played().size() - 1), QStringList{"question"});
    EXPECT_EQ(SoundThread->Sons, (QVector<platform::Sound>{SoundsByText->value(StrNumberToWrite),
                                                           SoundsByNumber->value(n)}));
    EXPECT_EQ(w()->TFN()->text(), QStringLiteral("?"));
    EXPECT_EQ(VisibleBags(), n / 10);
    EXPECT_EQ(w()->Display()->NbrBatons, n % 10);
  }
}

// Input given while the praise plays is handled after the next question has been asked, in
// the order it was given.
TEST_F(WinReadTest, InputDuringThePraiseActsAfterTheNextQuestion) {
  ChosenGame = 4;
  ScriptRandom({57, 12});
  bool modalEnded = false;
  std::function<void()> Answer57;
  QString fieldDuringPraise;
  int numberDuringPraise = -1;
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(w(), &platform::ModalWindow::Activated, [&, once] {
    QObject::disconnect(*once);
    QTimer::singleShot(0, [&] { Answer57(); });
  });
  auto answer = [&] {
    w()->TFN()->setText(QStringLiteral("57"));
    ForgetHeard();
    QTimer::singleShot(0, [&] {
      // Inside the praise's wait.
      fieldDuringPraise = w()->TFN()->text();
      numberDuringPraise = w()->NbrToFind;
      PressOn(w()->CnvsKeys(), QPoint(220, 30));  // 4
      ClickOn(w()->BBRepeat());
      ClickOn(w()->CanvasClose());
    });
    KeyInto(w(), Qt::Key_Return);
  };
  Answer57 = answer;
  QTimer::singleShot(8000, [&] {
    if (!modalEnded) w()->hide();
  });
  w()->ShowModal();
  modalEnded = true;
  EXPECT_EQ(fieldDuringPraise, QStringLiteral("57"));
  EXPECT_EQ(numberDuringPraise, 57);
  // The praise whole, the next question, the key's click, the question again from the repeat
  // button, and the close picture silenced it.
  const QStringList played = Played();
  EXPECT_EQ(played, (QStringList{"bravo", "n57", "question", "click", "question"}));
  EXPECT_EQ(w()->NbrToFind, 12);
  EXPECT_EQ(w()->TFN()->text(), QStringLiteral("4"));
  EXPECT_FALSE(w()->isVisible());
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_TRUE(SoundThread->Sons.isEmpty());
}

// Pointing at the Enter picture shows the typed number in place of the one to find.
TEST_F(WinReadTest, PointingAtTheEnterPictureShowsTheTypedNumber) {
  ChosenGame = 4;
  ScriptRandom({57});
  ASSERT_TRUE(ShowActive(w()));
  struct Case {
    const char* typed;
    int bags;
    int sticks;
  };
  const Case cases[] = {{"37", 3, 7}, {"?", 0, 0}, {"123", 0, 3}, {"-7", 0, -7}, {"100", 10, 0}};
  for (const Case& c : cases) {
    w()->TFN()->setText(QString::fromUtf8(c.typed));
    MoveOnto(w()->CanvasEnter());
    EXPECT_EQ(VisibleBags(), c.bags) << c.typed;
    EXPECT_EQ(w()->Display()->NbrBatons, c.sticks) << c.typed;
    // Leaving changes nothing, and the number to find stays.
    MoveOff(w()->CanvasEnter());
    EXPECT_EQ(VisibleBags(), c.bags) << c.typed;
    EXPECT_EQ(w()->Display()->NbrBatons, c.sticks) << c.typed;
    EXPECT_EQ(w()->NbrToFind, 57);
  }
}

TEST_F(WinReadTest, TheRepeatButtonSpeaksAgainAndLeavingItSilences) {
  ChosenGame = 3;
  ScriptRandom({13});
  ASSERT_TRUE(ShowActive(w()));
  ForgetHeard();
  MoveOnto(w()->BBRepeat());
  EXPECT_EQ(w()->BBRepeat()->cursor().shape(), Qt::PointingHandCursor);
  ClickOn(w()->BBRepeat());
  EXPECT_EQ(Played(), (QStringList{"question"}));
  EXPECT_TRUE(SoundThread->IsPlaying());
  const platform::Sound question = SoundsByText->value(StrNumberToWrite);
  ASSERT_TRUE(question->IsPlaying());
  MoveOff(w()->BBRepeat());
  EXPECT_EQ(w()->BBRepeat()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_FALSE(question->IsPlaying());
  EXPECT_EQ(w()->NbrToFind, 13);
}

// Return with the repeat button focused does not click it: no button is a default button.
TEST_F(WinReadTest, ReturnNeverClicksTheRepeatButton) {
  ChosenGame = 3;
  ScriptRandom({13});
  ASSERT_TRUE(ShowActive(w()));
  StopSounds();
  ForgetHeard();
  w()->BBRepeat()->setFocus();
  ASSERT_TRUE(w()->BBRepeat()->hasFocus());
  KeyInto(w(), Qt::Key_Return);
  KeyInto(w(), Qt::Key_Enter);
  EXPECT_TRUE(Played().isEmpty()) << Played().join(", ").toStdString();
}

// Escape does not end the game; the close picture does, silencing it (the window manager's
// close request leaves the same way).
TEST_F(WinReadTest, ThePictureCanvasHidesTheWindowAfterSilencingItAndEscapeDoesNot) {
  ChosenGame = 3;
  ScriptRandom({13});
  bool visibleAfterEscape = false;
  bool speakingBeforeClose = false;
  QTimer::singleShot(0, [&] {
    KeyInto(w(), Qt::Key_Escape);
    visibleAfterEscape = w()->isVisible();
    speakingBeforeClose = SoundThread->IsPlaying();
    ClickOn(w()->CanvasClose());
  });
  QTimer::singleShot(8000, [&] { w()->hide(); });
  w()->ShowModal();
  EXPECT_TRUE(visibleAfterEscape);
  EXPECT_TRUE(speakingBeforeClose);
  EXPECT_FALSE(w()->isVisible());
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_TRUE(SoundThread->Sons.isEmpty());
  EXPECT_FALSE(SoundsByText->value(StrNumberToWrite)->IsPlaying());
}

TEST_F(WinReadTest, IsBuiltOnceHiddenWithItsAnswerFieldReady) {
  WinRead* first = WinReadInstance();
  EXPECT_EQ(WinReadInstance(), first);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(first->size(), QSize(590, 505));
  EXPECT_EQ(first->TFN()->text(), QStringLiteral("?"));
  EXPECT_EQ(first->TFN()->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(first->TFN()->font().pixelSize(), 64);
  EXPECT_TRUE(first->TFN()->font().bold());
  // Only the answer field and the repeat button take the focus; the pictures never do.
  EXPECT_EQ(TabStops(first), (std::vector<QWidget*>{first->TFN(), first->BBRepeat()}));
}

}  // namespace

// A double press on a right answer: the second press arrives during the praise and is
// dropped, so the next question is asked whole and is not judged; a digit typed meanwhile is
// kept for it.
TEST_F(WinReadTest, ASecondConfirmationDuringThePraiseIsDropped) {
  ChosenGame = 4;
  ASSERT_TRUE(ShowActive(w()));
  for (const Confirm second : {Confirm::Return, Confirm::KeypadEnter, Confirm::EnterPicture}) {
    Pose(57, 12);
    w()->TFN()->setText(QStringLiteral("57"));
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
      // Inside the praise's wait.
      switch (second) {
        case Confirm::Return:
          KeyInto(w(), Qt::Key_Return);
          break;
        case Confirm::KeypadEnter:
          QTest::keyClick(w()->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
          break;
        case Confirm::EnterPicture:
          ClickOn(w()->CanvasEnter());
          break;
      }
      KeyInto(w(), Qt::Key_3);
    });
    KeyInto(w(), Qt::Key_Return);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return w()->TFN()->text() == u"3"; }))
        << Name(second);
    QTest::qWait(20);
    EXPECT_EQ(Played(), (QStringList{"bravo", "n57", "question"})) << Name(second);
    EXPECT_EQ(w()->NbrToFind, 12) << Name(second);
    EXPECT_EQ(SoundThread->Current(), SoundsByText->value(StrNumberToWrite).get())
        << Name(second) << ": the question goes on";
  }
}

// The pointer rests on a bag while the child answers by the keyboard: the next number hides
// that bag, which ends its hint, and the next question is still asked whole.
TEST_F(WinReadTest, ABagHiddenUnderTheRestingPointerEndsItsHint) {
  MW* mw = MWInstance();
  ChosenGame = 3;
  ScriptRandom({14, 3});
  ASSERT_TRUE(ShowActive(w()));
  MoveOff(w()->CSn(1));
  MoveOnto(w()->CSn(1));
  ASSERT_TRUE(mw->CSPaquet->isVisibleTo(mw));
  ForgetHeard();
  KeyInto(w(), Qt::Key_1);
  KeyInto(w(), Qt::Key_4);
  KeyInto(w(), Qt::Key_Return);
  ASSERT_EQ(w()->NbrToFind, 3);
  ASSERT_FALSE(w()->CSn(1)->isVisible());
  EXPECT_FALSE(mw->CSPaquet->isVisibleTo(mw));
  EXPECT_EQ(Played(), (QStringList{"bravo", "n14", "question"}));
  EXPECT_EQ(SoundThread->Current(), SoundsByText->value(StrNumberToWrite).get());
}
