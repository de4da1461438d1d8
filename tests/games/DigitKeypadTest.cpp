#include <gtest/gtest.h>

#include <QLineEdit>

#include "WinReadAddTestSupport.h"
#include "games/AnswerControls.h"
#include "games/DigitKeypad.h"
#include "games/WinAdd.h"
#include "games/WinRead.h"

namespace {

struct BandCase {
  int x;
  int digit;  // -1: a gap
};

// Each key's bounds are excluded: the last pixel of every gap and the first of every key.
TEST(KeypadBands, MapsEveryEdgeAndGap) {
  const BandCase cases[] = {
      {-1, -1},  {0, -1},   {1, 0},    {51, 0},   {52, -1},  {57, -1},  {58, 1},
      {99, 1},   {100, -1}, {106, -1}, {107, 2},  {155, 2},  {156, -1}, {163, -1},
      {164, 3},  {211, 3},  {212, -1}, {217, -1}, {218, 4},  {274, 4},  {275, -1},
      {280, -1}, {281, 5},  {329, 5},  {330, -1}, {335, -1}, {336, 6},  {384, 6},
      {385, -1}, {391, -1}, {392, 7},  {439, 7},  {440, -1}, {447, -1}, {448, 8},
      {495, 8},  {496, -1}, {503, -1}, {504, 9},  {548, 9},  {549, -1}, {550, -1},
  };
  for (const BandCase& c : cases) EXPECT_EQ(KeypadDigitAt(c.x), c.digit) << "x = " << c.x;
}

class KeypadPressTest : public read_add_test::GameTest {};

struct FieldCase {
  const char* before;
  int cursor;  // where the insertion point stands before the press
  int x;
  const char* after;
};

TEST_F(KeypadPressTest, ReplacesTheQuestionMarkAppendsDigitsAndIgnoresGaps) {
  const FieldCase cases[] = {
      {"?", 1, 218, "4"},     {"?", 0, 54, "?"}, {"12", 0, 164, "123"}, {"", 0, 1, "0"},
      {"000", 1, 25, "0000"}, {"7", 1, 0, "7"},  {"45", 1, 549, "45"},  {"?5", 0, 504, "?59"},
  };
  for (const FieldCase& c : cases) {
    QLineEdit field;
    field.setText(QString::fromUtf8(c.before));
    field.setCursorPosition(c.cursor);
    ForgetHeard();
    KeypadPress(&field, c.x);
    EXPECT_EQ(field.text(), QString::fromUtf8(c.after)) << c.before << " at x = " << c.x;
    // Every press clicks, in a gap too, and nothing else is said.
    EXPECT_EQ(Played(), QStringList{"click"}) << c.before << " at x = " << c.x;
  }
}

TEST_F(KeypadPressTest, AMissingClickLeavesTheKeysWorkingInSilence) {
  ASSERT_TRUE(Bundle().RemoveResource(QStringLiteral("click.wav")));
  QLineEdit field;
  field.setText(QStringLiteral("?"));
  KeypadPress(&field, 392);
  KeypadPress(&field, 1);
  EXPECT_EQ(field.text(), QStringLiteral("70"));
  EXPECT_TRUE(Played().isEmpty()) << Played().join(", ").toStdString();
}

// The keypad of each window writes into that window's answer field, takes whole-pixel
// positions from the pointer, counts both presses of a double click and leaves the focus in
// the field.
TEST_F(KeypadPressTest, EachWindowsKeypadWritesIntoItsOwnField) {
  ScriptRandom({3, 5, 2});
  struct Target {
    platform::ModalWindow* window;
    AnswerCanvas* keys;
    QLineEdit* field;
    int game;
  };
  const Target targets[] = {
      {WinReadInstance(), WinReadInstance()->CnvsKeys(), WinReadInstance()->TFN(), 3},
      {WinAddInstance(), WinAddInstance()->CnvsKeys(), WinAddInstance()->TFSomme(), 5},
  };
  for (const Target& t : targets) {
    ChosenGame = t.game;
    ASSERT_TRUE(ShowActive(t.window));
    ASSERT_EQ(t.field->text(), QStringLiteral("?"));
    ASSERT_TRUE(t.field->hasFocus());
    PressOn(t.keys, QPoint(51, 3));   // the last pixel of key 0
    PressOn(t.keys, QPoint(52, 70));  // the first of the gap after it
    QTest::mouseDClick(t.window->windowHandle(), Qt::LeftButton, {},
                       InWindow(t.keys, QPoint(504, 40)));
    EXPECT_EQ(t.field->text(), QStringLiteral("099")) << t.window->metaObject()->className();
    EXPECT_TRUE(t.field->hasFocus());
    t.window->hide();
  }
}

}  // namespace
