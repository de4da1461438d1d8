#pragma once
// The main window's background: 150 light, rotated numbers on white. The numbers are drawn
// once; the picture is painted from them straight into the window, only where the window asks
// for it, so no copy of the whole picture is kept beside the window's own, and every repaint
// shows the same picture. Each turned digit is rasterised by the font engine and laid down as
// a coloured image, in less than half the time that filling its outline takes.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;
class QRegion;

namespace platform {
class Random;
}

class BackdropNumbers {
 public:
  struct Shape {
    QColor colour;
    double rotation = 0;  // radians
    QString text;
    int x = 0, y = 0;
    QRectF bounds;  // what the shape covers in the window, with room for its smoothing
    std::vector<quint32> glyphs;   // empty when the font engine cannot give the digits' images
    std::vector<QPointF> origins;  // each glyph's origin from the number's, before turning
  };

  BackdropNumbers() = default;
  // The 150 numbers for an area of the given size; seven draws each, in the design's order.
  static BackdropNumbers Make(QSize size, platform::Random& random);

  QSize size() const { return size_; }
  bool isNull() const { return size_.isEmpty(); }
  const std::vector<Shape>& Shapes() const { return shapes_; }

  // Paints the part of the picture inside region; painter draws in area coordinates.
  void Paint(QPainter& painter, const QRegion& region) const;

 private:
  // The outline's corner and curve control points of a glyph, from which the font engine's
  // image of the turned glyph takes its place.
  struct GlyphPoints {
    quint32 glyph = 0;
    std::vector<QPointF> points;
  };

  void PaintShape(QPainter& painter, const Shape& shape) const;
  const GlyphPoints* PointsOf(quint32 glyph) const;

  QSize size_;
  QFont font_;
  QRawFont raw_;
  std::vector<GlyphPoints> glyphPoints_;
  std::vector<Shape> shapes_;
};
