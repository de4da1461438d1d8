// What the read and add windows share: how the child answers, whatever was clicked before,
// and which presses count.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "WinReadAddTestSupport.h"
#include "games/AnswerControls.h"
#include "games/WinAdd.h"
#include "games/WinRead.h"

namespace {

using read_add_test::GameTest;

template <typename W>
struct Game;

template <>
struct Game<WinRead> {
  static WinRead* Window() { return WinReadInstance(); }
  static QLineEdit* Field() { return Window()->TFN(); }
  static constexpr int kCode = 3;
  // Draws for the number n, then for next.
  static std::vector<int> Draws(int n, int next) { return {n, next}; }
};

template <>
struct Game<WinAdd> {
  static WinAdd* Window() { return WinAddInstance(); }
  static QLineEdit* Field() { return Window()->TFSomme(); }
  static constexpr int kCode = 5;
  // Each sum split as 0 + sum.
  static std::vector<int> Draws(int n, int next) { return {n, 0, next, 0}; }
};

template <typename W>
class AnswerWindows : public GameTest {
 protected:
  using G = Game<W>;
  void Open(int n, int next) {
    ChosenGame = G::kCode;
    ScriptRandom(G::Draws(n, next));
    ASSERT_TRUE(ShowActive(G::Window()));
    ASSERT_EQ(G::Window()->NbrToFind, n);
  }
  static void Type(std::initializer_list<Qt::Key> keys) {
    for (Qt::Key key : keys) KeyInto(G::Window(), key);
  }
  // Answers 13 rightly, leaves the window during the praise and waits until it is hidden.
  // What was heard: the praise, then the next question's first clip.
  QStringList LeaveDuringThePraise(const std::function<void()>& leave) {
    Open(13, 5);
    Type({Qt::Key_1, Qt::Key_3});
    ForgetHeard();
    // Posted before the answer, so it comes during the praise: the praise's end notice can
    // only be posted after it.
    QMetaObject::invokeMethod(G::Window(), leave, Qt::QueuedConnection);
    Type({Qt::Key_Return});
    EXPECT_TRUE(testing_support::WaitUntil([] { return !G::Window()->isVisible(); }));
    EXPECT_EQ(G::Window()->NbrToFind, 5);
    EXPECT_FALSE(SoundThread->IsPlaying());
    return Played();
  }
  static QStringList PraiseThenNextQuestion() {
    if (std::is_same_v<W, WinRead>) return {"bravo", "n13", "question"};
    return {"bravosum", "n13", "n0"};  // the next sum, 5, split as 0 + 5
  }
};

using Windows = ::testing::Types<WinRead, WinAdd>;
class WindowName {
 public:
  template <typename W>
  static std::string GetName(int) {
    return std::is_same_v<W, WinRead> ? "WinRead" : "WinAdd";
  }
};
TYPED_TEST_SUITE(AnswerWindows, Windows, WindowName);

// The repeat button asks again and leaves the keyboard with the answer field.
TYPED_TEST(AnswerWindows, AfterTheRepeatButtonTypedDigitsAndReturnAnswer) {
  using G = Game<TypeParam>;
  this->Open(13, 5);
  this->MoveOnto(G::Window()->BBRepeat());
  this->ClickOn(G::Window()->BBRepeat());
  EXPECT_TRUE(G::Field()->hasFocus());
  this->Type({Qt::Key_1, Qt::Key_3, Qt::Key_Return});
  EXPECT_EQ(G::Window()->NbrToFind, 5);
  EXPECT_EQ(G::Field()->text(), QStringLiteral("?"));
  // A wrong answer by the keyboard after a second click is judged too.
  this->ClickOn(G::Window()->BBRepeat());
  this->ForgetHeard();
  this->Type({Qt::Key_4, Qt::Key_Return});
  const QString error = std::is_same_v<TypeParam, WinRead> ? "error" : "errorsum";
  // The question may have gone on meanwhile; the error sentence is what is said last.
  EXPECT_EQ(this->Played().value(this->Played().size() - 1), error);
  EXPECT_EQ(G::Window()->NbrToFind, 5);
}

// Only the left button presses a picture: any other button on any of them changes nothing
// and says nothing.
TYPED_TEST(AnswerWindows, OtherButtonsThanTheLeftOnEveryPictureDoNothing) {
  using G = Game<TypeParam>;
  this->Open(7, 9);
  TypeParam* w = G::Window();
  struct Picture {
    const char* name;
    QWidget* control;
    QPoint at;
  };
  const Picture pictures[] = {
      {"Enter", w->CanvasEnter(), w->CanvasEnter()->rect().center()},
      {"key 1", w->CnvsKeys(), QPoint(80, 37)},
      {"key 7", w->CnvsKeys(), QPoint(400, 37)},
      {"close", w->CanvasClose(), w->CanvasClose()->rect().center()},
      {"repeat", w->BBRepeat(), w->BBRepeat()->rect().center()},
  };
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    for (const Picture& p : pictures) {
      const auto where = ::testing::Message() << p.name << ", button " << int(button);
      G::Field()->setText(QStringLiteral("7"));  // the right answer, were it confirmed
      StopSounds();
      this->ForgetHeard();
      const QPoint at = p.control->mapTo(w, p.at);
      QTest::mousePress(w->windowHandle(), button, {}, at);
      QTest::mouseRelease(w->windowHandle(), button, {}, at);
      QTest::mouseDClick(w->windowHandle(), button, {}, at);
      EXPECT_TRUE(this->Played().isEmpty()) << where << ": " << this->Played().join(", ").toStdString();
      EXPECT_EQ(G::Field()->text(), QStringLiteral("7")) << where;
      EXPECT_EQ(w->NbrToFind, 7) << where;
      EXPECT_TRUE(w->isVisible()) << where;
    }
  }
  // The left button still acts on them.
  this->ForgetHeard();
  this->ClickOn(w->CanvasEnter());
  EXPECT_EQ(this->Played().value(0), QStringLiteral("click"));
  EXPECT_EQ(w->NbrToFind, 9);
}

// Left during the praise by the close picture, the window lets the praise end and the next
// question begin, then closes; the window manager's close request (a close button it draws
// anyway, Alt+F4) waits the same way.
TYPED_TEST(AnswerWindows, TheClosePictureDuringThePraiseClosesOnceThePraiseIsOver) {
  using G = Game<TypeParam>;
  const QStringList heard =
      this->LeaveDuringThePraise([] { GameTest::ClickOn(G::Window()->CanvasClose()); });
  EXPECT_EQ(heard, this->PraiseThenNextQuestion());
}

TYPED_TEST(AnswerWindows, ACloseRequestDuringThePraiseClosesOnceThePraiseIsOver) {
  using G = Game<TypeParam>;
  const QStringList heard = this->LeaveDuringThePraise([] {
    QCloseEvent close;
    QCoreApplication::sendEvent(G::Window()->windowHandle(), &close);
  });
  EXPECT_EQ(heard, this->PraiseThenNextQuestion());
}

}  // namespace
