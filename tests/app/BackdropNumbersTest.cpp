// The main window's background of numbers, painted from the numbers drawn once.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <vector>

#include "app/BackdropNumbers.h"
#include "platform/Random.h"

namespace {

constexpr double kLargestRotation = 360 * 0.016622183333333335;

QImage Blank(QSize size, QColor colour) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  return image;
}

TEST(BackdropNumbers, EveryShapeIsALightNumberInsideTheArea) {
  const QSize size(1017, 710);
  const std::unique_ptr<platform::Random> random = platform::NewRandom();
  const BackdropNumbers backdrop = BackdropNumbers::Make(size, *random);
  EXPECT_EQ(backdrop.size(), size);
  ASSERT_EQ(backdrop.Shapes().size(), 150u);
  for (const BackdropNumbers::Shape& shape : backdrop.Shapes()) {
    for (int channel : {shape.colour.red(), shape.colour.green(), shape.colour.blue()}) {
      EXPECT_GE(channel, 128);
      EXPECT_LE(channel, 255);
    }
    bool isNumber = false;
    const int n = shape.text.toInt(&isNumber);
    EXPECT_TRUE(isNumber && n >= 0 && n <= 100 && shape.text == QString::number(n))
        << shape.text.toStdString();
    EXPECT_TRUE(shape.x >= 0 && shape.x <= size.width() && shape.y >= 0 &&
                shape.y <= size.height());
    EXPECT_TRUE(shape.rotation >= 0 && shape.rotation <= kLargestRotation);
  }
}

struct PartCase {
  const char* name;
  QRegion region;
};
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

class BackdropPart : public ::testing::TestWithParam<PartCase> {};

// A repaint of part of the window must show exactly what the whole picture holds there, and
// nothing beyond the part or the picture's own area.
TEST_P(BackdropPart, ShowsTheSamePixelsAsTheWholePicture) {
  const QSize size(400, 300);
  const std::unique_ptr<platform::Random> random = platform::NewRandom();
  const BackdropNumbers backdrop = BackdropNumbers::Make(size, *random);
  QImage whole = Blank(size, Qt::black);
  {
    QPainter painter(&whole);
    backdrop.Paint(painter, QRegion(QRect(QPoint(0, 0), size)));
  }
  const QSize canvas(460, 340);  // larger than the picture
  QImage part = Blank(canvas, Qt::red);
  const QRegion region = GetParam().region;
  {
    QPainter painter(&part);
    painter.setClipRegion(region);  // as a paint event clips
    backdrop.Paint(painter, region);
  }
  int differing = 0, strays = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const bool painted = region.contains(QPoint(x, y)) && x < size.width() && y < size.height();
      if (painted)
        differing += part.pixel(x, y) != whole.pixel(x, y);
      else
        strays += part.pixel(x, y) != QColor(Qt::red).rgba();
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(strays, 0);
}

const PartCase kParts[] = {
    {"TheWholeArea", QRegion(0, 0, 400, 300)},
    {"AButtonSizedPartInTheMiddle", QRegion(123, 87, 154, 120)},
    {"ASliverAtTheEdge", QRegion(0, 0, 3, 300)},
    {"TwoPartsAtOnce", QRegion(10, 10, 40, 40) + QRegion(300, 200, 90, 90)},
    {"APartReachingOutOfTheArea", QRegion(350, 250, 110, 90)},
};

INSTANTIATE_TEST_SUITE_P(Table, BackdropPart, ::testing::ValuesIn(kParts),
                         [](const auto& info) { return std::string(info.param.name); });

// The first number as scripted, at (400, 400); every later one a "1" in the far corner of a
// 1600-pixel square, away from the first.
class OneNumber : public platform::Random {
 public:
  OneNumber(int number, int rotationStep) : number_(number), rotationStep_(rotationStep) {}
  int InRange(int a, int b) override {
    const int draw = draws_++;
    // Each number's draws: red, green, blue, turn, number, x, y.
    const int later[7] = {200, 200, 200, 0, 1, b, b};
    if (draw >= 7) return later[draw % 7];
    const int first[7] = {128, 160, 200, rotationStep_, number_, 400, 400};
    EXPECT_TRUE(first[draw] >= std::min(a, b) && first[draw] <= std::max(a, b));
    return first[draw];
  }

 private:
  int number_, rotationStep_, draws_ = 0;
};

// How much of a number in 128, 160, 200 an image holds, and where: coverage is how far the red
// falls from white's.
struct Ink {
  double mass = 0, x = 0, y = 0;
  QRect box;
  int solid = 0;  // pixels wholly in the number's colour
};
Ink InkOf(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double cover = (255 - qRed(image.pixel(x, y))) / 127.0;
      if (cover <= 0.02) continue;
      ink.solid += image.pixel(x, y) == QColor(128, 160, 200).rgb();
      ink.mass += cover;
      ink.x += cover * x;
      ink.y += cover * y;
      ink.box |= QRect(x, y, 1, 1);
    }
  }
  if (ink.mass > 0) {
    ink.x /= ink.mass;
    ink.y /= ink.mass;
  }
  return ink;
}

struct NumberCase {
  int number;
  int rotationStep;
};

class BackdropNumber : public ::testing::TestWithParam<NumberCase> {};

// Each number lies where, and as, its outline filled by the text engine would: same place, same
// turn, same amount of ink, within the half pixel that whole-pixel glyph origins allow.
TEST_P(BackdropNumber, LooksAsItsFilledOutline) {
  const NumberCase c = GetParam();
  OneNumber random(c.number, c.rotationStep);
  const BackdropNumbers backdrop = BackdropNumbers::Make(QSize(1600, 1600), random);
  const QRegion region(100, 100, 600, 600);
  QImage painted = Blank(QSize(800, 800), Qt::white);
  {
    QPainter painter(&painted);
    backdrop.Paint(painter, region);
  }
  const BackdropNumbers::Shape& shape = backdrop.Shapes().front();
  ASSERT_EQ(shape.text, QString::number(c.number));
  QImage filled = Blank(QSize(800, 800), Qt::white);
  {
    QPainter painter(&filled);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(96);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(shape.colour);
    painter.translate(shape.x, shape.y);
    painter.rotate(shape.rotation * 180.0 / M_PI);
    painter.drawText(0, 0, shape.text);
  }
  const Ink got = InkOf(painted), want = InkOf(filled);
  ASSERT_GT(want.mass, 500);
  EXPECT_NEAR(got.mass / want.mass, 1.0, 0.02);
  EXPECT_NEAR(got.x, want.x, 0.5);
  EXPECT_NEAR(got.y, want.y, 0.5);
  for (auto [g, w] : {std::pair{got.box.left(), want.box.left()},
                      {got.box.top(), want.box.top()},
                      {got.box.right(), want.box.right()},
                      {got.box.bottom(), want.box.bottom()}})
    EXPECT_LE(std::abs(g - w), 1);
  // The colour itself, where the strokes cover pixels whole.
  EXPECT_NEAR(got.solid, want.solid, 0.05 * want.solid);
  EXPECT_GT(got.solid, 0);
}

std::vector<NumberCase> NumberCases() {
  std::vector<NumberCase> cases;
  for (int number : {0, 1, 7, 11, 38, 64, 85, 100})
    for (int step : {0, 17, 95, 181, 270, 333, 360}) cases.push_back({number, step});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, BackdropNumber, ::testing::ValuesIn(NumberCases()),
                         [](const auto& info) {
                           return "N" + std::to_string(info.param.number) + "Turn" +
                                  std::to_string(info.param.rotationStep);
                         });

}  // namespace
