#include "app/BackdropNumbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <cmath>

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

}  // namespace

BackdropNumbers BackdropNumbers::Make(QSize size, platform::Random& random) {
  BackdropNumbers backdrop;
  backdrop.size_ = QSize(std::max(size.width(), 1), std::max(size.height(), 1));
  backdrop.font_ = NumberFont();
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
        QTransform().translate(shape.x, shape.y).rotate(shape.rotation * 180.0 / M_PI).mapRect(box);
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
    if (!shape.bounds.intersects(wanted)) continue;
    painter.save();
    painter.setPen(shape.colour);
    painter.translate(shape.x, shape.y);
    painter.rotate(shape.rotation * 180.0 / M_PI);
    painter.drawText(0, 0, shape.text);
    painter.restore();
  }
  painter.restore();
}
