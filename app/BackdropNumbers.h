#pragma once
// The main window's background: 150 light, rotated numbers on white. The numbers are drawn
// once; the picture is painted from them straight into the window, only where the window asks
// for it, so no copy of the whole picture is kept beside the window's own, and every repaint
// shows the same picture.
#include <QColor>
#include <QFont>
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
  QSize size_;
  QFont font_;
  std::vector<Shape> shapes_;
};
