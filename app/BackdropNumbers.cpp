#include "app/BackdropNumbers.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Random.h"

namespace {

// The rotation factor of the background numbers, as designed (not pi/180).
constexpr double kRotationFactor = 0.016622183333333335;
constexpr int kShapes = 150;

QFont NumberFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(96);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

double Degrees(double radians) { return radians * 180.0 / M_PI; }

// A glyph outline's points as the font engine bounds its image: the corners and, for each curve,
// its control points. The framework hands the font's quadratic curves over as cubic ones; the
// quadratic control point is found again from either cubic one.
std::vector<QPointF> ControlPoints(const QPainterPath& outline) {
  std::vector<QPointF> points;
  points.reserve(outline.elementCount());
  for (int i = 0; i < outline.elementCount(); ++i) {
    const QPainterPath::Element e = outline.elementAt(i);
    if (e.type != QPainterPath::CurveToElement || i == 0 || i + 2 >= outline.elementCount()) {
      points.emplace_back(e.x, e.y);
      continue;
    }
    const QPointF from = outline.elementAt(i - 1), first = e;
    const QPointF second = outline.elementAt(i + 1), to = outline.elementAt(i + 2);
    const QPointF quadFromStart = from + 1.5 * (first - from);
    const QPointF quadFromEnd = to + 1.5 * (second - to);
    if ((quadFromStart - quadFromEnd).manhattanLength() < 1e-3) {
      points.push_back(quadFromStart);
    } else {
      points.push_back(first);
      points.push_back(second);
    }
    points.push_back(to);
    i += 2;
  }
  return points;
}

// FreeType's fixed-point product of a 26.6 coordinate and a 16.16 factor, rounded.
qint64 MulFix(qint64 a, qint64 b) {
  const qint64 product = a * b;
  return product >= 0 ? (product + 0x8000) >> 16 : -((-product + 0x8000) >> 16);
}

// Where the font engine's image of the turned glyph starts, from the glyph's origin: the turned
// points' box widened to whole pixels. The turn is worked as the engine works it (points in
// 1/64 pixel, y upwards, the factors cut to 16.16), which puts every image on the pixel the
// engine chose; working it in floating point misses by one pixel now and then.
QPoint ImageCorner(const std::vector<QPointF>& points, const QTransform& turn) {
  if (points.empty()) return QPoint();
  const auto fixed = [](double factor) { return qint64(factor * 65536); };
  const qint64 xx = fixed(turn.m11()), xy = fixed(-turn.m21());
  const qint64 yx = fixed(-turn.m12()), yy = fixed(turn.m22());
  qint64 left = std::numeric_limits<qint64>::max(), top = std::numeric_limits<qint64>::min();
  for (const QPointF& p : points) {
    const qint64 x = std::llround(p.x() * 64), y = std::llround(-p.y() * 64);
    left = std::min(left, MulFix(x, xx) + MulFix(y, xy));
    top = std::max(top, MulFix(x, yx) + MulFix(y, yy));
  }
  // Down to a whole pixel on the left, up to one at the top, then back to y downwards.
  const qint64 pixelLeft = left & -64, pixelTop = (top + 63) & -64;
  return QPoint(int(pixelLeft / 64), int(-pixelTop / 64));
}

// The shape's colour at each coverage, premultiplied.
using Shades = std::array<QRgb, 256>;
Shades ShadesOf(QColor colour) {
  Shades shades;
  for (int a = 0; a < 256; ++a)
    shades[a] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), a));
  return shades;
}

// The glyph's coverage in the shape's colour.
QImage Coloured(const QImage& coverage, const Shades& shades) {
  QImage image(coverage.size(), QImage::Format_ARGB32_Premultiplied);
  const int width = coverage.width(), height = coverage.height();
  for (int y = 0; y < height; ++y) {
    const uchar* from = coverage.constScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) to[x] = shades[from[x]];
  }
  return image;
}

}  // namespace

BackdropNumbers BackdropNumbers::Make(QSize size, platform::Random& random) {
  BackdropNumbers backdrop;
  backdrop.size_ = QSize(std::max(size.width(), 1), std::max(size.height(), 1));
  backdrop.font_ = NumberFont();
  backdrop.raw_ = QRawFont::fromFont(backdrop.font_);
  const bool glyphImages = backdrop.raw_.isValid();
  const QFontMetricsF metrics(backdrop.font_);
  const int W = size.width(), H = size.height();
  backdrop.shapes_.reserve(kShapes);
  for (int i = 0; i < kShapes; ++i) {
    Shape shape;
    const int red = random.InRange(128, 255);
    const int green = random.InRange(128, 255);
    const int blue = random.InRange(128, 255);
    shape.colour = QColor(red, green, blue);
    shape.rotation = random.InRange(0, 360) * kRotationFactor;
    shape.text = QString::number(random.InRange(0, 100));
    shape.x = random.InRange(0, W);
    shape.y = random.InRange(0, H);
    // The text's box about its baseline origin, turned and moved like the shape; the margin
    // covers the smoothing at the edges.
    const QRectF box = metrics.boundingRect(shape.text).adjusted(-4, -4, 4, 4);
    shape.bounds =
        QTransform().translate(shape.x, shape.y).rotate(Degrees(shape.rotation)).mapRect(box);
    if (glyphImages) {
      const QList<quint32> glyphs = backdrop.raw_.glyphIndexesForString(shape.text);
      const QList<QPointF> advances =
          backdrop.raw_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
      QPointF pen;
      for (qsizetype g = 0; g < glyphs.size(); ++g) {
        shape.glyphs.push_back(glyphs[g]);
        shape.origins.push_back(pen);
        pen += advances.value(g);
        if (!backdrop.PointsOf(glyphs[g]))
          backdrop.glyphPoints_.push_back(
              {glyphs[g], ControlPoints(backdrop.raw_.pathForGlyph(glyphs[g]))});
      }
    }
    backdrop.shapes_.push_back(std::move(shape));
  }
  return backdrop;
}

void BackdropNumbers::Paint(QPainter& painter, const QRegion& region) const {
  if (isNull()) return;
  const QRect area(QPoint(0, 0), size_);
  const QRect wanted = region.boundingRect() & area;
  if (wanted.isEmpty()) return;
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.fillRect(wanted, Qt::white);  // the design's 257,257,257 read as saturated white
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font_);
  // Later shapes cover earlier ones; shapes outside the wanted part are left out.
  for (const Shape& shape : shapes_) {
    if (shape.bounds.intersects(wanted)) PaintShape(painter, shape);
  }
  painter.restore();
}

const BackdropNumbers::GlyphPoints* BackdropNumbers::PointsOf(quint32 glyph) const {
  for (const GlyphPoints& g : glyphPoints_)
    if (g.glyph == glyph) return &g;
  return nullptr;
}

void BackdropNumbers::PaintShape(QPainter& painter, const Shape& shape) const {
  const QTransform turn = QTransform().rotate(Degrees(shape.rotation));
  std::vector<std::pair<QPoint, QImage>> images;
  const Shades shades = ShadesOf(shape.colour);
  for (size_t g = 0; g < shape.glyphs.size(); ++g) {
    const GlyphPoints* points = PointsOf(shape.glyphs[g]);
    QImage coverage = raw_.alphaMapForGlyph(shape.glyphs[g], QRawFont::PixelAntialiasing, turn);
    if (!points || coverage.isNull() || coverage.depth() != 8) {
      images.clear();
      break;
    }
    // The engine draws a glyph from a whole-pixel origin.
    const QPointF origin = QPointF(shape.x, shape.y) + turn.map(shape.origins[g]);
    const QPoint at = origin.toPoint() + ImageCorner(points->points, turn);
    images.emplace_back(at, Coloured(coverage, shades));
  }
  if (images.empty()) {
    // Without the engine's images, the outlines are filled.
    painter.save();
    painter.setPen(shape.colour);
    painter.translate(shape.x, shape.y);
    painter.rotate(Degrees(shape.rotation));
    painter.drawText(0, 0, shape.text);
    painter.restore();
    return;
  }
  for (const auto& [at, image] : images) painter.drawImage(at, image);
}
