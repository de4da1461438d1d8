// The main window's background of numbers, painted from the numbers drawn once.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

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

}  // namespace
