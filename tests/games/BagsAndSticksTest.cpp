/*
 * Checks the display that shows a number as bags of ten and loose sticks. It covers where each bag
 * and the stick strip land for numbers from 0 to 100 in windows 604 and 590 wide, what ShowSacs
 * shows and measures, and how EraseSacs and ShowBatons depend on each other. It also covers how
 * the sticks and the bag pictures paint, and the spoken hint a bag gives under the pointer. Each
 * test builds its own Window, which parents the display on a fixed-size window and shows a number
 * in the order EraseSacs, ShowSacs, ShowBatons. The hover tests use the main window's CSPaquet and
 * the sound queue from SpeechTest.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <map>

#include "GameChoiceTestSupport.h"
#include "app/MainWindow.h"
#include "games/BagsAndSticks.h"
#include "platform/ModalWindow.h"

namespace {

// Every stick-strip pixel not covered by a bar must equal this colour, so it has to match the
// palette Window sets.
const QColor kWindowColor(0xE2, 0xE2, 0xE2);

// A plain fill, so no expectation depends on what the picture shows.
platform::Picture BagPicture() {
  auto pixmap = std::make_shared<QPixmap>(64, 64);
  pixmap->fill(QColor(0x80, 0x50, 0x20));
  return pixmap;
}

// A game window of the given width with the display on it.
struct Window {
  // Only the width changes between the windows tested; both use height 409.
  explicit Window(int width) : display(&window, BagPicture()) {
    window.setFixedSize(width, 409);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kWindowColor);
    window.setPalette(palette);
    // Without auto-fill the palette colour would not be painted, and grabs of the strip would not
    // show kWindowColor behind the bars.
    window.setAutoFillBackground(true);
  }
  // The order every window uses to show a number.
  void Show(int n) {
    // For example, 57 gives 5 bags and 7 sticks, and 100 gives 10 bags and 0 sticks.
    display.NbrSacs = n / 10;
    display.NbrBatons = n - 10 * display.NbrSacs;
    // EraseSacs first hides every bag, so ShowSacs shows only the new count;
    // WithoutEraseTheBagsStillShown shows what stays otherwise.
    display.EraseSacs();
    display.ShowSacs();
    display.ShowBatons();
  }
  platform::ModalWindow window{false};
  BagsAndSticks display;
};

// One row per width and number; bags lists only the visible bags by index, and cs is the expected
// top-left of the stick strip.
struct LayoutCase {
  int width;
  int n;
  std::map<int, QPoint> bags;  // visible bag -> left, top; every other bag hidden
  QPoint cs;
};
// Lets gtest print a failing case as its width and number instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "width " << c.width << ", n " << c.n; }

class BagsAndSticksLayout : public ::testing::TestWithParam<LayoutCase> {};

// The rows follow one pattern. Bags stand 74 pixels apart and are numbered from the right, with
// CS1 74 left of the strip, and each stick moves the whole group 9 pixels left. At width 604 the
// strip stands at 297, 252 and 216 for 0, 5 and 9, and 10 puts CS1 at 265 with the strip at 339.
// From 6 bags a second row at top 88 starts under CS1, and the strip drops to 51, midway between
// rows 14 and 88. Width 590 shifts everything 7 pixels left.
TEST_P(BagsAndSticksLayout, PlacesTheVisibleBagsAndTheSticksCentred) {
  const LayoutCase& c = GetParam();
  Window w(c.width);
  w.Show(c.n);
  // All ten bags are checked: a bag absent from the map must be hidden, and a listed one must be
  // visible at its position and 64x64.
  for (int i = 1; i <= 10; ++i) {
    const auto expected = c.bags.find(i);
    BagCanvas* bag = w.display.Bag(i);
    if (expected == c.bags.end()) {
      // isVisibleTo is asked relative to the window, which these layout tests never put on screen.
      EXPECT_FALSE(bag->isVisibleTo(&w.window)) << "CS" << i;
      continue;
    }
    EXPECT_TRUE(bag->isVisibleTo(&w.window)) << "CS" << i;
    EXPECT_EQ(bag->pos(), expected->second) << "CS" << i;
    EXPECT_EQ(bag->size(), QSize(64, 64));
  }
  // The strip is always 180x64 whatever the stick count; only its position changes.
  EXPECT_EQ(w.display.CS->pos(), c.cs);
  EXPECT_EQ(w.display.CS->size(), QSize(180, 64));
}

// Rows: width 604 (learn and add windows) and 590 (read window).
INSTANTIATE_TEST_SUITE_P(
    BothWidths, BagsAndSticksLayout,
    ::testing::Values(
        LayoutCase{604, 0, {}, {297, 14}}, LayoutCase{604, 5, {}, {252, 14}},
        LayoutCase{604, 9, {}, {216, 14}}, LayoutCase{604, 10, {{1, {265, 14}}}, {339, 14}},
        LayoutCase{604,
                   50,
                   {{5, {117, 14}}, {4, {191, 14}}, {3, {265, 14}}, {2, {339, 14}}, {1, {413, 14}}},
                   {487, 14}},
        LayoutCase{604,
                   55,
                   {{5, {72, 14}}, {4, {146, 14}}, {3, {220, 14}}, {2, {294, 14}}, {1, {368, 14}}},
                   {442, 14}},
        LayoutCase{604,
                   57,
                   {{5, {54, 14}}, {4, {128, 14}}, {3, {202, 14}}, {2, {276, 14}}, {1, {350, 14}}},
                   {424, 14}},
        LayoutCase{604,
                   60,
                   {{5, {117, 14}},
                    {4, {191, 14}},
                    {3, {265, 14}},
                    {2, {339, 14}},
                    {1, {413, 14}},
                    {6, {413, 88}}},
                   {487, 51}},
        LayoutCase{604,
                   99,
                   {{5, {36, 14}},
                    {4, {110, 14}},
                    {3, {184, 14}},
                    {2, {258, 14}},
                    {1, {332, 14}},
                    {9, {110, 88}},
                    {8, {184, 88}},
                    {7, {258, 88}},
                    {6, {332, 88}}},
                   {406, 51}},
        LayoutCase{604,
                   100,
                   {{5, {117, 14}},
                    {4, {191, 14}},
                    {3, {265, 14}},
                    {2, {339, 14}},
                    {1, {413, 14}},
                    {10, {117, 88}},
                    {9, {191, 88}},
                    {8, {265, 88}},
                    {7, {339, 88}},
                    {6, {413, 88}}},
                   {487, 51}},
        LayoutCase{590, 0, {}, {290, 14}}, LayoutCase{590, 5, {}, {245, 14}},
        LayoutCase{590, 9, {}, {209, 14}}, LayoutCase{590, 10, {{1, {258, 14}}}, {332, 14}},
        LayoutCase{590,
                   50,
                   {{5, {110, 14}}, {4, {184, 14}}, {3, {258, 14}}, {2, {332, 14}}, {1, {406, 14}}},
                   {480, 14}},
        LayoutCase{590,
                   55,
                   {{5, {65, 14}}, {4, {139, 14}}, {3, {213, 14}}, {2, {287, 14}}, {1, {361, 14}}},
                   {435, 14}},
        LayoutCase{590,
                   57,
                   {{5, {47, 14}}, {4, {121, 14}}, {3, {195, 14}}, {2, {269, 14}}, {1, {343, 14}}},
                   {417, 14}},
        LayoutCase{590,
                   60,
                   {{5, {110, 14}},
                    {4, {184, 14}},
                    {3, {258, 14}},
                    {2, {332, 14}},
                    {1, {406, 14}},
                    {6, {406, 88}}},
                   {480, 51}},
        LayoutCase{590,
                   99,
                   {{5, {29, 14}},
                    {4, {103, 14}},
                    {3, {177, 14}},
                    {2, {251, 14}},
                    {1, {325, 14}},
                    {9, {103, 88}},
                    {8, {177, 88}},
                    {7, {251, 88}},
                    {6, {325, 88}}},
                   {399, 51}},
        LayoutCase{590,
                   100,
                   {{5, {110, 14}},
                    {4, {184, 14}},
                    {3, {258, 14}},
                    {2, {332, 14}},
                    {1, {406, 14}},
                    {10, {110, 88}},
                    {9, {184, 88}},
                    {8, {258, 88}},
                    {7, {332, 88}},
                    {6, {406, 88}}},
                   {480, 51}}),
    [](const auto& info) {
      // Gives names such as width604_n57, made of letters, digits and underscores as gtest
      // requires.
      return "width" + std::to_string(info.param.width) + "_n" + std::to_string(info.param.n);
    });

// The visible bag count and the two row sizes ShowSacs is expected to store.
struct SacsCase {
  int k;
  int visible;  // bags CS1..CSvisible shown
  // From the rows: 5 bags give Largeur1 360 = 5 × 64 + 4 × 10, a second row of 4 bags (k 9) gives
  // Largeur2 286 = 4 × 64 + 3 × 10, and Hauteur2 is 74 = 64 + 10.
  int largeur1, hauteur1, largeur2, hauteur2;
};
// Failing cases print as their bag count.
void PrintTo(const SacsCase& c, std::ostream* os) { *os << "k " << c.k; }

class BagsAndSticksShowSacs : public ::testing::TestWithParam<SacsCase> {};

TEST_P(BagsAndSticksShowSacs, ShowsTheFirstBagsAndMeasuresTheRows) {
  const SacsCase& c = GetParam();
  // Both forms: the count as argument, and the count read from NbrSacs.
  for (bool fromProperty : {false, true}) {
    Window w(604);
    // Starting with every bag hidden, the visibility checked comes from this ShowSacs call only.
    w.display.EraseSacs();
    // Stale sizes must not survive.
    w.display.Largeur1 = w.display.Hauteur1 = w.display.Largeur2 = w.display.Hauteur2 = 7;
    // The cases for 0, 11 and -1 expect all four sizes to be zero, so the 7s set above must be
    // overwritten, not left.
    if (fromProperty) {
      w.display.NbrSacs = c.k;
      w.display.ShowSacs();
    } else {
      w.display.ShowSacs(c.k);
    }
    for (int i = 1; i <= 10; ++i)
      EXPECT_EQ(w.display.Bag(i)->isVisibleTo(&w.window), i <= c.visible) << "CS" << i;
    EXPECT_EQ(w.display.Largeur1, c.largeur1);
    EXPECT_EQ(w.display.Hauteur1, c.hauteur1);
    EXPECT_EQ(w.display.Largeur2, c.largeur2);
    EXPECT_EQ(w.display.Hauteur2, c.hauteur2);
  }
}

// Counts 11 and -1 lie outside 0..10 and expect no bag shown, just like 0.
INSTANTIATE_TEST_SUITE_P(
    Counts, BagsAndSticksShowSacs,
    ::testing::Values(SacsCase{0, 0, 0, 0, 0, 0}, SacsCase{1, 1, 64, 64, 0, 0},
                      SacsCase{5, 5, 360, 64, 0, 0}, SacsCase{6, 6, 360, 64, 64, 74},
                      SacsCase{9, 9, 360, 64, 286, 74}, SacsCase{10, 10, 360, 64, 360, 74},
                      SacsCase{11, 0, 0, 0, 0, 0}, SacsCase{-1, 0, 0, 0, 0, 0}),
    [](const auto& info) {
      // A negative count is named kminus1, since a minus sign is not allowed in gtest names.
      return "k" + std::string(info.param.k < 0 ? "minus" : "") +
             std::to_string(std::abs(info.param.k));
    });

// After 100, EraseSacs hides all ten bags and puts them back on a fixed grid: CS1..CS5 at top 14
// and CS6..CS10 under them at 88. CS1 goes back to 316 although 100 had placed it at 413.
TEST(BagsAndSticks, EraseSacsHidesEveryBagOnTheGrid) {
  Window w(604);
  w.Show(100);
  w.display.EraseSacs();
  const int lefts[] = {316, 242, 168, 94, 20};  // CS1..CS5 and CS6..CS10
  for (int i = 1; i <= 10; ++i) {
    EXPECT_FALSE(w.display.Bag(i)->isVisibleTo(&w.window)) << "CS" << i;
    EXPECT_EQ(w.display.Bag(i)->pos(), QPoint(lefts[(i - 1) % 5], i <= 5 ? 14 : 88)) << "CS" << i;
  }
  EXPECT_EQ(w.display.CS->pos(), QPoint(487, 51));  // the sticks stay where they were
}

// With 11 bags nothing is shown, and the strip is placed as in the no-bag rows, where each of the
// 7 sticks moves it 9 left of 297: 297 − 63 = 234.
TEST(BagsAndSticks, AnOutOfRangeBagCountLaysOutAsNoBag) {
  Window w(604);
  w.display.NbrSacs = 11;
  w.display.NbrBatons = 7;
  w.display.EraseSacs();
  w.display.ShowSacs();
  w.display.ShowBatons();
  EXPECT_EQ(w.display.CS->pos(), QPoint(234, 14));
}

// Without EraseSacs, the five bags shown for 50 stay visible although ShowSacs is asked for 2. All
// five are laid out in a row at 74-pixel steps, with the strip 74 right of CS1.
TEST(BagsAndSticks, WithoutEraseTheBagsStillShownArePlacedWithTheNewOnes) {
  Window w(590);
  w.Show(50);
  w.display.NbrSacs = 2;
  w.display.NbrBatons = 3;
  w.display.ShowSacs();
  w.display.ShowBatons();
  const int lefts[] = {490, 416, 342, 268, 194};  // CS1..CS5
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(w.display.Bag(i)->isVisibleTo(&w.window));
    EXPECT_EQ(w.display.Bag(i)->pos(), QPoint(lefts[i - 1], 14)) << "CS" << i;
  }
  EXPECT_EQ(w.display.CS->pos(), QPoint(564, 14));
}

// Renders only the strip widget, 180x64, with what the window paints behind it.
QImage SticksOf(Window& w) { return w.display.CS->grab().toImage(); }

// The strip has ten 18-pixel slots, each with a 9-pixel bar. For example, x 72 is slot 4 at offset
// 0, so green; x 81 is offset 9, so background. Slot 9 (x 162..179) has no bar with 9 sticks.
TEST(BagsAndSticks, NineSticksAreSolidBarsTheFifthGreenOnTheWindowColour) {
  for (int width : {604, 590}) {
    Window w(width);
    w.Show(9);
    const QImage image = SticksOf(w);
    ASSERT_EQ(image.size(), QSize(180, 64));
    for (int x = 0; x < 180; ++x) {
      const int stick = x / 18;
      const bool onBar = stick < 9 && x % 18 < 9;
      const QColor expected = !onBar       ? kWindowColor
                              : stick == 4 ? QColor(0x15, 0x57, 0x12)
                                           : QColor(0xFF, 0x00, 0x00);
      // Rows 0, 31 and 63 sample the top, middle and bottom, so each bar must fill the whole
      // height.
      for (int y : {0, 31, 63}) {
        ASSERT_EQ(image.pixelColor(x, y), expected)
            << "width " << width << " x " << x << " y " << y;
      }
    }
  }
}

// Showing 40 after 9 must repaint the strip: any bar left from the 9 sticks would fail a column
// here.
TEST(BagsAndSticks, NoStickPaintsTheWindowColourOnly) {
  Window w(604);
  w.Show(9);
  w.Show(40);
  const QImage image = SticksOf(w);
  for (int x = 0; x < 180; ++x)
    for (int y : {0, 63}) ASSERT_EQ(image.pixelColor(x, y), kWindowColor) << x;
}

// Drawn at its own size, the blue square ends exactly between pixels 9 and 10; shrinking the 70x70
// picture to the 64-pixel bag would move that edge.
TEST(BagsAndSticks, BagsShowTheirPictureUnscaled) {
  Window w(604);
  auto picture = std::make_shared<QPixmap>(70, 70);  // larger than the bag: cropped, not shrunk
  picture->fill(Qt::white);
  {
    QPainter g(picture.get());
    g.fillRect(0, 0, 10, 10, Qt::blue);
  }
  w.display.Bag(3)->SetBackdrop(picture);
  const QImage image = w.display.Bag(3)->grab().toImage();
  EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
}

// The bag hint follows pointer movement only.
class BagsAndSticksHover : public games_test::SpeechTest {};

// MoveTo first puts the pointer at (5, 300), outside every bag, so MoveOnto makes a real entry.
// The hint is CSPaquet shown on the main window with StrSacVal queued and playing; leaving the bag
// undoes both.
TEST_F(BagsAndSticksHover, MovingOntoABagGivesTheHintAndLeavingItStopsIt) {
  MW* mw = MWInstance();
  Window w(604);
  w.Show(10);
  ASSERT_TRUE(ShowActive(&w.window));
  MoveTo(&w.window, {5, 300});
  MoveOnto(w.display.Bag(1));
  EXPECT_TRUE(mw->CSPaquet->isVisibleTo(mw));
  EXPECT_EQ(Queue(), QVector<platform::Sound>{Text(StrSacVal)});
  EXPECT_TRUE(SoundThread->IsPlaying());
  MoveTo(&w.window, {5, 300});
  EXPECT_FALSE(mw->CSPaquet->isVisibleTo(mw));
  EXPECT_FALSE(SoundThread->IsPlaying());
}

// A bag hidden while the pointer is in it ends its hint, whether the next number has no bag
// there or shows it again; the pointer must then move to give the hint again.
TEST_F(BagsAndSticksHover, HidingTheBagUnderThePointerEndsTheHint) {
  MW* mw = MWInstance();
  // With next 0 CS1 is hidden for good; with 10 Show hides it through EraseSacs and shows it again
  // in the same place.
  for (int next : {0, 10}) {
    Window w(604);
    w.Show(10);
    ASSERT_TRUE(ShowActive(&w.window));
    MoveTo(&w.window, {5, 300});
    MoveOnto(w.display.Bag(1));
    ASSERT_TRUE(mw->CSPaquet->isVisibleTo(mw)) << next;
    ASSERT_TRUE(SoundThread->IsPlaying()) << next;
    w.Show(next);
    EXPECT_FALSE(mw->CSPaquet->isVisibleTo(mw)) << next;
    EXPECT_FALSE(SoundThread->IsPlaying()) << next;
    if (next == 10) {
      ASSERT_TRUE(w.display.Bag(1)->isVisible());
      // A one-pixel move inside the bag counts as movement and brings the hint back.
      MoveTo(&w.window, w.display.Bag(1)->geometry().center() + QPoint(1, 1));
      EXPECT_TRUE(mw->CSPaquet->isVisibleTo(mw));
      EXPECT_EQ(Queue(), QVector<platform::Sound>{Text(StrSacVal)});
    }
  }
}

TEST_F(BagsAndSticksHover, ABagShownOrHiddenUnderAStillPointerGivesNoHint) {
  MW* mw = MWInstance();
  Window w(604);
  w.Show(0);
  ASSERT_TRUE(ShowActive(&w.window));
  MoveTo(&w.window, {297, 40});  // where CS1 will stand for 10
  w.Show(10);
  // Puts a sound in progress; the checks below expect that same sound, so any hint would show up
  // as a changed queue.
  StartSpeaking();
  // Confirms that CS1 now lies under the still pointer before it is hidden and shown again.
  ASSERT_EQ(w.window.childAt(297, 40), w.display.Bag(1));
  w.Show(10);  // hidden and shown again
  w.Show(0);   // hidden
  EXPECT_FALSE(mw->CSPaquet->isVisibleTo(mw));
  EXPECT_TRUE(SoundThread->IsPlaying());
  EXPECT_EQ(Queue(), QVector<platform::Sound>{Text(StrGoToNextNumber)});
  // A hidden bag does not react to the pointer either.
  MoveTo(&w.window, {298, 41});
  // Leaving the spot where the hidden bag stood must not stop the speech either.
  MoveTo(&w.window, {5, 300});
  EXPECT_TRUE(SoundThread->IsPlaying());
}

}  // namespace
