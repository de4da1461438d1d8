/*
 * Tests the add window, whose single hidden instance poses a sum from scripted random numbers: an
 * activation draws the sum, then the first addend up to that sum, fills the labels, speaks the
 * question and clears the bags and sticks. The tests then act as a user would: they confirm an
 * answer by Return or the Enter picture, and they point at the addends, the answer field, the
 * Enter picture and the repeat button. Each test checks what is shown as bags and sticks, and
 * which clips play and in what order. A play observer and the fixture's records collect the sounds
 * heard and played.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <iterator>
#include <utility>

#include "WinReadAddTestSupport.h"
#include "games/AnswerControls.h"
#include "games/WinAdd.h"

namespace {

using read_add_test::GameTest;

class WinAddTest : public GameTest {
 protected:
  // WinAddInstance hands out one instance each time, so each test poses its own question and does
  // not rely on a fresh window.
  WinAdd* w() { return WinAddInstance(); }
  // Counts the bag canvases 1 to 10 that are visible; 57 shown as bags and sticks gives 5.
  int VisibleBags() {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += w()->CSn(i)->isVisible() ? 1 : 0;
    return n;
  }
  static platform::Sound Number(int n) { return SoundsByNumber->value(n); }
  static platform::Sound Text(const QString& text) { return SoundsByText->value(text); }
  static QColor TextColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }
  // The answer field's text colour, which is red while a typed number is shown.
  QColor FieldColour() { return w()->TFSomme()->palette().color(QPalette::Text); }
  // A new question from the script, as an activation poses it, with what it said forgotten.
  void Pose(int game, std::vector<int> script) {
    ChosenGame = game;
    // Ranges are cleared so a test sees only this activation's draws, and ForgetHeard drops the
    // question's clips so later checks start from an empty record.
    ranges_.clear();
    ScriptRandom(std::move(script));
    w()->Event_Activate();
    ForgetHeard();
  }
};

TEST_F(WinAddTest, ScriptedDrawsGiveTheLabelsAndTheSpokenQuestion) {
  ASSERT_TRUE(ShowActive(w()));
  struct Case {
    int game;
    std::vector<int> script;
    std::vector<std::pair<int, int>> ranges;
    const char* first;
    const char* second;
  };
  // The sum is drawn in [0, top] first, then the first addend in [0, sum], and the second addend
  // is what remains. With {7, 3}: sum 7 in [0, 20], first addend 3 in [0, 7], second 7 − 3 = 4.
  // Game 4 draws nothing and poses 0 + 0.
  const Case cases[] = {
      {5, {7, 3}, {{0, 20}, {0, 7}}, "3", "4"},
      {5, {8, 4}, {{0, 20}, {0, 8}}, "4", "4"},  // the same clip twice
      {5, {20, 20}, {{0, 20}, {0, 20}}, "20", "0"},
      {6, {100, 0}, {{0, 100}, {0, 100}}, "0", "100"},
      {6, {0, 0}, {{0, 100}, {0, 0}}, "0", "0"},
      {4, {9, 9}, {}, "0", "0"},  // not an add game: nothing is drawn
  };
  for (const Case& c : cases) {
    const auto where = ::testing::Message()
                       << "game " << c.game << ", " << c.first << " + " << c.second;
    // Something on display from before, which the question clears.
    w()->Display()->NbrSacs = 3;
    w()->Display()->NbrBatons = 4;
    w()->ShowSacs();
    ChosenGame = c.game;
    ranges_.clear();
    ScriptRandom(c.script);
    w()->Event_Activate();
    // The recorded ranges show the game's top and that the second draw is bounded by the drawn
    // sum.
    EXPECT_EQ(ranges_, c.ranges) << where;
    const int first = QString::fromUtf8(c.first).toInt();
    const int second = QString::fromUtf8(c.second).toInt();
    EXPECT_EQ(w()->NbrToFind, first + second) << where;
    EXPECT_EQ(w()->LabelN1()->text(), QString::fromUtf8(c.first)) << where;
    EXPECT_EQ(w()->LabelSigne()->text(), QStringLiteral("+")) << where;
    EXPECT_EQ(w()->LabelN2()->text(), QString::fromUtf8(c.second)) << where;
    EXPECT_EQ(w()->LabelEgal()->text(), QStringLiteral("=")) << where;
    // The question is queued as first addend, plus, second addend, then the equals-what text.
    EXPECT_EQ(SoundThread->Sons, (QVector<platform::Sound>{Number(first), Text(StrPlus),
                                                           Number(second), Text(StrEgalWhat)}))
        << where;
    // The field is reset to a selected, focused "?", so typing replaces it at once.
    EXPECT_EQ(w()->TFSomme()->text(), QStringLiteral("?")) << where;
    EXPECT_EQ(w()->TFSomme()->selectedText(), QStringLiteral("?")) << where;
    EXPECT_TRUE(w()->TFSomme()->hasFocus()) << where;
    EXPECT_EQ(VisibleBags(), 0) << where;
    EXPECT_EQ(w()->Display()->NbrBatons, 0) << where;
  }
}

// "100" is shown whole in either addend label, which keeps its right edge.
TEST_F(WinAddTest, AnAddendOfAHundredIsShownWhole) {
  struct Case {
    std::vector<int> script;
    bool firstLabel;
  };
  // {100, 100} puts 100 in the first addend; {100, 0} puts 0 there and 100 − 0 = 100 in the
  // second.
  for (const Case& c : {Case{{100, 100}, true}, Case{{100, 0}, false}}) {
    Pose(6, c.script);
    QLabel* label = c.firstLabel ? w()->LabelN1() : w()->LabelN2();
    ASSERT_EQ(label->text(), QStringLiteral("100"));
    const int needed = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("100"));
    EXPECT_GE(label->width(), needed);
    if (c.firstLabel) {
      // QRect::right is x + width − 1, so this is the right edge of a 78-wide label at x 41, which
      // is 118; a wider label must have grown leftwards. The second label's edge is 189 + 75 − 1 =
      // 263.
      EXPECT_EQ(label->geometry().right(), 41 + 78 - 1);
    } else {
      EXPECT_EQ(label->geometry().right(), 189 + 75 - 1);
    }
    EXPECT_EQ(label->y(), 196);
    EXPECT_EQ(label->height(), 72);
  }
}

// Where a control's painting lands in the window: the bounds of the pixels it paints, clipped to
// the control as on screen. Null when it paints nothing.
QRect DrawnRect(QWidget* control) {
  // The control is rendered with empty RenderFlags, so neither the window background nor its
  // children are drawn. The image is transparent and the control's own size, so only the control's
  // own painting leaves alpha.
  QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  control->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Uniting 1-pixel rectangles grows the bounds pixel by pixel; starting from a null QRect,
      // the result stays null if no pixel was painted.
      if (qAlpha(image.pixel(x, y)) > 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  // A pixel at (2, 3) in a control placed at (41, 196) of its window lands at (43, 199).
  return bounds.translated(control->mapTo(control->window(), QPoint(0, 0)));
}

// No two parts of a question overlap where they are drawn, with the widest numbers an addend
// or the sum can have.
TEST_F(WinAddTest, NoTwoPartsOfAQuestionOverlap) {
  ASSERT_TRUE(ShowActive(w()));
  struct Case {
    int game;
    int first;
    int second;
    const char* typed;  // what the answer field holds
  };
  const Case cases[] = {
      {6, 0, 100, "100"}, {6, 100, 0, "100"}, {6, 0, 100, "?"},   {6, 50, 50, "100"},
      {6, 99, 1, "100"},  {6, 1, 99, "100"},  {6, 88, 12, "100"}, {6, 0, 0, "0"},
      {5, 10, 10, "20"},  {5, 0, 20, "20"},   {5, 20, 0, "20"},
  };
  for (const Case& c : cases) {
    const auto where = ::testing::Message() << c.first << " + " << c.second << " = " << c.typed;
    // The script is the sum, then the first addend, so 88 + 12 becomes {100, 88} and the second
    // addend is 100 − 88 = 12.
    Pose(c.game, {c.first + c.second, c.first});
    w()->TFSomme()->setText(QString::fromUtf8(c.typed));
    const std::pair<const char*, QWidget*> parts[] = {
        {"first addend", w()->LabelN1()},  {"+", w()->LabelSigne()},
        {"second addend", w()->LabelN2()}, {"=", w()->LabelEgal()},
        {"answer field", w()->TFSomme()},
    };
    QRect drawn[std::size(parts)];
    for (size_t i = 0; i < std::size(parts); ++i) {
      drawn[i] = DrawnRect(parts[i].second);
      // A null rectangle intersects nothing, so the overlap check would pass without it; each part
      // must therefore paint something.
      EXPECT_FALSE(drawn[i].isNull()) << where << ": the " << parts[i].first << " is not drawn";
    }
    for (size_t i = 0; i < std::size(parts); ++i) {
      for (size_t j = i + 1; j < std::size(parts); ++j) {
        EXPECT_FALSE(drawn[i].intersects(drawn[j]))
            << where << ": the " << parts[i].first << " overlaps the " << parts[j].first;
      }
    }
  }
}

// The typed text, the scripted sum and first addend, whether the answer counts as right, and the
// bags and sticks on display when the praise starts.
struct CheckCase {
  const char* typed;
  std::vector<int> script;  // sum, first addend
  bool right;
  int bags;
  int sticks;
};

// A wrong sum speaks only the error sentence; a right one is on screen as bags and sticks
// before the praise starts, and the next question follows the praise.
TEST_F(WinAddTest, ChecksTheSumShowsItAndSpeaksTheRightSequence) {
  ASSERT_TRUE(ShowActive(w()));
  // "7abc" and "7.0" count as 7 but "7.5" does not; "?" and an empty field count as 0. A right 57
  // shows 5 bags and 7 sticks, a right 100 shows ten bags.
  const CheckCase cases[] = {
      {"7", {7, 2}, true, 0, 7},    {"7abc", {7, 2}, true, 0, 7},    {"7.0", {7, 2}, true, 0, 7},
      {"7.5", {7, 2}, false, 0, 0}, {"6", {7, 2}, false, 0, 0},      {"?", {0, 0}, true, 0, 0},
      {"", {0, 0}, true, 0, 0},     {"100", {100, 37}, true, 10, 0}, {"57", {57, 20}, true, 5, 7},
      {"?", {57, 20}, false, 0, 0},
  };
  for (const bool byPicture : {false, true}) {
    for (const CheckCase& c : cases) {
      const auto where = ::testing::Message() << (byPicture ? "Enter picture" : "Return") << ", \""
                                              << c.typed << "\" for " << c.script[0];
      std::vector<int> script = c.script;
      script.insert(script.end(), {9, 4});  // the next question: 4 + 5
      Pose(6, script);
      int bagsAtPraise = -1;
      int sticksAtPraise = -1;
      // The observer runs as each clip starts, so the display is sampled at the moment the praise
      // begins.
      platform::SetPlayObserver([&](const platform::SoundClip& clip) {
        const QString name = QFileInfo(clip.Name()).completeBaseName();
        if (name == u"bravosum") {
          bagsAtPraise = VisibleBags();
          sticksAtPraise = w()->Display()->NbrBatons;
        }
        NoteHeard(name);
      });
      w()->TFSomme()->setText(QString::fromUtf8(c.typed));
      if (byPicture) {
        ClickOn(w()->CanvasEnter());
      } else {
        QTest::keyClick(w()->TFSomme(), Qt::Key_Return);
      }
      QStringList expected;
      // The Enter picture plays a click before anything else.
      if (byPicture) expected << "click";
      if (c.right) {
        const QString sum = QStringLiteral("n%1").arg(c.script[0]);
        expected << "bravosum" << sum << "n4";
        // The next question goes on while the test looks (the clicks' own event processing
        // may already have moved it on): whatever follows its first clip is the rest of it.
        const QStringList played = Played();
        const QStringList rest{"plus", "n5", "egal"};
        EXPECT_EQ(played.mid(0, expected.size()), expected) << where;
        // Any clips played beyond the expected ones must be the start of "plus n5 egal". With five
        // played after Return, they are "plus" and "n5".
        EXPECT_EQ(played.mid(expected.size()), rest.mid(0, played.size() - expected.size()))
            << where;
        EXPECT_EQ(bagsAtPraise, c.bags) << where;
        EXPECT_EQ(sticksAtPraise, c.sticks) << where;
        // The sum's clip must have ended before the next question's first clip was heard.
        EXPECT_LT(Heard().indexOf("end " + sum), Heard().indexOf("n4")) << where;
        EXPECT_EQ(w()->NbrToFind, 9) << where;
        EXPECT_EQ(w()->LabelN1()->text(), QStringLiteral("4")) << where;
        EXPECT_EQ(VisibleBags(), 0) << where;
      } else {
        expected << "errorsum";
        // A wrong answer plays only the error clip, leaves only the error sentence queued, and
        // keeps the same question posed.
        EXPECT_EQ(Played(), expected) << where;
        EXPECT_EQ(SoundThread->Sons, QVector<platform::Sound>{Text(StrErrorBadSum)}) << where;
        EXPECT_EQ(w()->NbrToFind, c.script[0]) << where;
        EXPECT_EQ(w()->LabelN1()->text(), QString::number(c.script[1])) << where;
      }
      EXPECT_EQ(w()->TFSomme()->text(), QStringLiteral("?")) << where;
      EXPECT_EQ(w()->TFSomme()->selectedText(), QStringLiteral("?")) << where;
      EXPECT_TRUE(w()->TFSomme()->hasFocus()) << where;
    }
  }
}

TEST_F(WinAddTest, PointingAtAnAddendShowsItInRedAndLeavingClearsIt) {
  ASSERT_TRUE(ShowActive(w()));
  // Sum 57 with first addend 23 leaves 34. Pointing shows 23 as 2 bags and 3 sticks, and 34 as 3
  // bags and 4 sticks.
  Pose(6, {57, 23});
  struct Case {
    QLabel* label;
    int bags;
    int sticks;
  };
  for (const Case& c : {Case{w()->LabelN1(), 2, 3}, Case{w()->LabelN2(), 3, 4}}) {
    const std::string name = c.label->objectName().toStdString();
    MoveOnto(c.label);
    EXPECT_EQ(TextColour(c.label), QColor(255, 0, 0)) << name;
    EXPECT_EQ(VisibleBags(), c.bags) << name;
    EXPECT_EQ(w()->Display()->NbrBatons, c.sticks) << name;
    MoveOff(c.label);
    EXPECT_EQ(TextColour(c.label), QColor(0, 0, 0)) << name;
    EXPECT_EQ(VisibleBags(), 0) << name;
    EXPECT_EQ(w()->Display()->NbrBatons, 0) << name;
  }
}

// The typed answer is shown only when it is a number below 101; leaving always clears.
TEST_F(WinAddTest, PointingAtTheAnswerShowsANumberBelow101) {
  ASSERT_TRUE(ShowActive(w()));
  Pose(6, {57, 23});
  struct Case {
    const char* typed;
    bool shown;
    int bags;
    int sticks;
  };
  // "-5" counts as below 101 and shows as −5 sticks with no bag. "7abc", which the answer check
  // accepts as 7, is not shown here.
  const Case cases[] = {{"?", false, 0, 0},  {"100", true, 10, 0},  {"101", false, 0, 0},
                        {"-5", true, 0, -5}, {"7abc", false, 0, 0}, {"42", true, 4, 2}};
  for (const Case& c : cases) {
    w()->TFSomme()->setText(QString::fromUtf8(c.typed));
    MoveOnto(w()->TFSomme());
    EXPECT_EQ(FieldColour(), c.shown ? QColor(255, 0, 0) : QColor(0, 0, 0)) << c.typed;
    EXPECT_EQ(VisibleBags(), c.bags) << c.typed;
    EXPECT_EQ(w()->Display()->NbrBatons, c.sticks) << c.typed;
    MoveOff(w()->TFSomme());
    EXPECT_EQ(FieldColour(), QColor(0, 0, 0)) << c.typed;
    EXPECT_EQ(VisibleBags(), 0) << c.typed;
    EXPECT_EQ(w()->Display()->NbrBatons, 0) << c.typed;
  }
}

TEST_F(WinAddTest, LeavingTheEnterPictureClearsTheDisplay) {
  ASSERT_TRUE(ShowActive(w()));
  Pose(6, {57, 23});
  // A display set by hand: moving onto the picture keeps it (still 5 bags), and only leaving
  // clears it.
  w()->Display()->NbrSacs = 5;
  w()->Display()->NbrBatons = 7;
  w()->ShowSacs();
  MoveOnto(w()->CanvasEnter());
  EXPECT_EQ(VisibleBags(), 5);
  MoveOff(w()->CanvasEnter());
  EXPECT_EQ(VisibleBags(), 0);
  EXPECT_EQ(w()->Display()->NbrBatons, 0);
}

// Leaving the repeat button drops the rest of the question but lets the clip being said end.
TEST_F(WinAddTest, LeavingTheRepeatButtonLetsTheCurrentClipFinish) {
  ASSERT_TRUE(ShowActive(w()));
  Pose(6, {57, 23});
  MoveOnto(w()->BBRepeat());
  EXPECT_EQ(w()->BBRepeat()->cursor().shape(), Qt::PointingHandCursor);
  ClickOn(w()->BBRepeat());
  const platform::Sound plus = Text(StrPlus);
  // Waiting until the plus clip sounds means the queue is past its first clip when the pointer
  // leaves.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return SoundThread->Current() == plus.get(); }));
  ForgetHeard();
  MoveOff(w()->BBRepeat());
  EXPECT_EQ(w()->BBRepeat()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(plus->IsPlaying());
  // The queue no longer advances, yet the current clip still sounds and all four clips stay
  // queued.
  EXPECT_FALSE(SoundThread->IsRunning());
  EXPECT_TRUE(SoundThread->IsPlaying());
  EXPECT_EQ(SoundThread->Sons.size(), 4);
  // When that clip ends, nothing more of the question is said.
  plus->Stop();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return Heard().contains("end plus"); }));
  EXPECT_EQ(Played(), QStringList{});
}

TEST_F(WinAddTest, IsBuiltOnceHiddenWithoutItsDesignTexts) {
  WinAdd* first = WinAddInstance();
  EXPECT_EQ(WinAddInstance(), first);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(first->size(), QSize(604, 626));
  for (QLabel* label :
       {first->LabelN1(), first->LabelN2(), first->LabelSigne(), first->LabelEgal()})
    EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
  EXPECT_EQ(first->TFSomme()->placeholderText(), QStringLiteral("?"));
  // Only the repeat button and the answer field take the tab, in that order.
  EXPECT_EQ(TabStops(first), (std::vector<QWidget*>{first->BBRepeat(), first->TFSomme()}));
}

}  // namespace

// A double press on a right sum: the second press arrives during the praise and is dropped,
// so the next question is asked whole and is not judged; a digit typed meanwhile is kept.
TEST_F(WinAddTest, ASecondConfirmationDuringThePraiseIsDropped) {
  ASSERT_TRUE(ShowActive(w()));
  for (const bool byPicture : {false, true}) {
    // Sum 57 with first addend 20, then the next question 9 = 4 + 5.
    Pose(6, {57, 20, 9, 4});
    w()->TFSomme()->setText(QStringLiteral("57"));
    // The timer's context: if the loop iteration ends before it fires, destroying this object
    // drops the call.
    QObject scope;
    // A zero timer fires at the next event processing, which happens inside the wait that follows
    // the first Return's praise.
    QTimer::singleShot(0, &scope, [&] {
      // Inside the praise's wait.
      if (byPicture) {
        ClickOn(w()->CanvasEnter());
      } else {
        KeyInto(w(), Qt::Key_Return);
      }
      KeyInto(w(), Qt::Key_3);
    });
    // This Return starts the praise; the second confirmation and the digit land during it.
    KeyInto(w(), Qt::Key_Return);
    const char* where = byPicture ? "Enter picture" : "Return";
    ASSERT_TRUE(testing_support::WaitUntil([&] { return w()->TFSomme()->text() == u"3"; }))
        << where;
    QTest::qWait(20);
    EXPECT_EQ(Played().mid(0, 3), (QStringList{"bravosum", "n57", "n4"})) << where;
    // No error clip means the second press was not judged; no click means the picture's press
    // played nothing.
    EXPECT_FALSE(Played().contains("errorsum")) << where;
    EXPECT_FALSE(Played().contains("click")) << where;
    EXPECT_EQ(w()->NbrToFind, 9) << where;
    EXPECT_TRUE(SoundThread->IsPlaying()) << where << ": the question goes on";
  }
}
