/*
 * Draws a fixed set of named pictures with QPainter onto a caller's QImage, at whatever pixel size
 * that image already has. Each drawer gives its shapes in a fixed design space of its own units,
 * which a scale then stretches over the whole image, so one drawing serves every size. A static
 * table maps each accessor name to its drawer and to whether the picture keeps a transparent
 * ground, and Knows, IsTransparent and Draw all read that table. The quit and enter-key drawers
 * paint no background, so whatever the image held beforehand shows through and the caller must
 * fill it first.
 */
#include "Drawings.h"

#include "games/KeypadBands.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <array>
#include <functional>
#include <map>

namespace drawings {

namespace {

// The grey of the game windows, so that opaque pictures shown there blend in.
const QColor kWindowGrey(0xE2, 0xE2, 0xE2);
// The sticks are red in the games too.
const QColor kStickRed(0xE5, 0x39, 0x35);
// Drawn as a wider stroke under each red stick, so a dark rim shows on both sides.
const QColor kStickEdge(0x8E, 0x1B, 0x1B);

// Draws in a design space of w x h units, stretched over the whole image.
void UseDesignSize(QPainter& p, const QImage& image, double w, double h) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Each axis is scaled on its own, so an image whose aspect differs from w:h is stretched rather
  // than letterboxed. For example, a 360 x 340 image over 180 x 170 units gives 2.0 on both axes.
  // w and h must not be zero.
  p.scale(image.width() / w, image.height() / h);
}

QFont BoldFont(int pixelSize) {
  // The pixel size is in design units, because the text is turned into a path that the painter's
  // scale then stretches along with everything else.
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(pixelSize);
  return font;
}

// Text centred on a point, filled and outlined so that it reads on any ground.
void OutlinedText(QPainter& p, QPointF centre, const QString& text, const QFont& font,
                  const QColor& fill, const QColor& outline, double outlineWidth) {
  QPainterPath path;
  // addText puts the baseline at y 0, so the path's own bounding box, not the font's line box, is
  // what gets centred on the point.
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  path.translate(centre - box.center());
  // The outline is stroked first and the fill painted over it, so only the outer half of the pen
  // shows. A width of zero or less skips the outline altogether.
  if (outlineWidth > 0) {
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

// ---- The bag of ten sticks, in a 100 x 100 design square. --------------------------------------

void DrawBag(QPainter& p) {
  // Ten sticks fanning out of the opening; their feet are hidden by the sack.
  const std::array<double, 10> tops = {9, 5, 8, 3, 6, 4, 7, 3, 6, 9};
  // x runs from 22 to 78 in steps of 56/9, about 6.2 units, one for each of the ten sticks.
  for (int i = 0; i < 10; ++i) {
    const double x = 22 + i * (56.0 / 9);
    // Each foot is pulled towards the centre line x 50 by a factor of 0.45. For x 22 the foot
    // lands at 37.4, at height 44, which lies behind the sack's lip and cord.
    const QPointF foot(50 + (x - 50) * 0.45, 44);
    const QPointF tip(x, tops[size_t(i)]);
    // A 5-wide dark stroke with the 3.2-wide red stroke on top leaves a rim of 0.9 units on each
    // side.
    p.setPen(QPen(kStickEdge, 5.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, tip);
    p.setPen(QPen(kStickRed, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, tip);
  }

  const QColor edge(0x6D, 0x4C, 0x2F);
  QPainterPath body;
  // The outline runs from one side of the neck (37,38) round the bottom to the other side (63,38).
  // closeSubpath then joins the two across the top.
  body.moveTo(37, 38);
  body.cubicTo(20, 48, 6, 62, 7, 78);
  body.cubicTo(8, 95, 28, 98, 50, 98);
  body.cubicTo(72, 98, 92, 95, 93, 78);
  body.cubicTo(94, 62, 80, 48, 63, 38);
  body.closeSubpath();
  // A horizontal gradient makes the sack light on the left and dark on the right.
  QLinearGradient sackShade(8, 0, 92, 0);
  sackShade.setColorAt(0, QColor(0xE3, 0xB2, 0x73));
  sackShade.setColorAt(1, QColor(0xB0, 0x72, 0x36));
  p.setPen(QPen(edge, 2.4));
  p.setBrush(sackShade);
  p.drawPath(body);

  // A soft shine on the left of the sack.
  p.setPen(QPen(QColor(255, 255, 255, 110), 3.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath shine;
  shine.moveTo(22, 62);
  shine.cubicTo(16, 70, 15, 80, 19, 88);
  p.drawPath(shine);

  // The scalloped lip of the opening, in front of the sticks.
  QPainterPath lip;
  // The lip is drawn after the sticks, so it covers their lower ends.
  lip.moveTo(38, 41);
  lip.lineTo(22, 28);
  // Each crest sits at y 28, with a control point at y 33 between each pair, so each of the five
  // segments sags between two crests.
  const std::array<double, 6> crests = {22, 33, 44, 56, 67, 78};
  for (size_t i = 0; i + 1 < crests.size(); ++i)
    lip.quadTo((crests[i] + crests[i + 1]) / 2, 33, crests[i + 1], 28);
  lip.lineTo(62, 41);
  lip.closeSubpath();
  QLinearGradient lipShade(22, 0, 78, 0);
  lipShade.setColorAt(0, QColor(0xEE, 0xC6, 0x8C));
  lipShade.setColorAt(1, QColor(0xC8, 0x8A, 0x4C));
  p.setPen(QPen(edge, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(lipShade);
  p.drawPath(lip);

  // The cord round the neck, with its knot.
  const QColor cord(0x7B, 0x3F, 0x12);
  // The cord band covers the neck from y 38 to 44, where the sack body and the lip meet.
  p.setPen(QPen(edge, 1.2));
  p.setBrush(cord);
  p.drawRoundedRect(QRectF(34, 38, 32, 6), 3, 3);
  p.drawEllipse(QPointF(50, 41), 4.2, 4.2);
  p.setPen(QPen(cord, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(48, 44), QPointF(45, 53));
  p.drawLine(QPointF(52, 44), QPointF(55, 53));

  // The label that says how many sticks a bag holds.
  p.setPen(QPen(QColor(0x1E, 0x88, 0xE5), 2.6));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(50, 73), 18, 18);
  // A width of 0 skips the outline, so the transparent outline colour is never used.
  OutlinedText(p, QPointF(50, 73), QStringLiteral("10"), BoldFont(21), QColor(0x15, 0x65, 0xC0),
               Qt::transparent, 0);
}

void DrawBagPicture(QImage& image) {
  image.fill(Qt::white);
  QPainter p(&image);
  // The design space is 180 x 170, wider than the bag's square, to leave room for the shadow.
  UseDesignSize(p, image, 180, 170);
  // A soft shadow under the bag.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 35));
  p.drawEllipse(QRectF(30, 150, 120, 16));
  // The 100-unit bag becomes 164 x 164, spanning x 8 to 172. Its bottom at 98 lands at about
  // 160.7, inside the shadow ellipse, which runs from y 150 to 166.
  p.translate(8, 0);
  p.scale(1.64, 1.64);
  DrawBag(p);
}

void DrawBagIcon(QImage& image) {
  // The same bag is drawn straight into a 100-unit square on the window grey.
  image.fill(kWindowGrey);
  QPainter p(&image);
  UseDesignSize(p, image, 100, 100);
  DrawBag(p);
}

// ---- Start picture ------------------------------------------------------------------------------

void DrawStart(QImage& image) {
  image.fill(QColor(0x66, 0xFF, 0xFF));  // the start button's own colour
  QPainter p(&image);
  UseDesignSize(p, image, 150, 116);

  // The button covers x 10 to 140 and y 8 to 108, which leaves room for the shadow offset by
  // (3,4).
  const QRectF button(10, 8, 130, 100);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(button.translated(3, 4), 26, 26);
  QLinearGradient green(0, button.top(), 0, button.bottom());
  green.setColorAt(0, QColor(0x8B, 0xE0, 0x6A));
  green.setColorAt(1, QColor(0x2E, 0x9E, 0x3E));
  p.setPen(QPen(QColor(0x1B, 0x5E, 0x20), 3));
  p.setBrush(green);
  p.drawRoundedRect(button, 26, 26);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  // A translucent white strip across the top gives the button a gloss.
  p.drawRoundedRect(QRectF(22, 14, 106, 30), 15, 15);

  // A big "go" arrow, corners rounded by a thick pen of its own colour.
  QPainterPath arrow;
  arrow.moveTo(60, 34);
  arrow.lineTo(60, 82);
  arrow.lineTo(100, 58);
  arrow.closeSubpath();
  // A 10-wide pen with round joins in the fill's own colour rounds the corners and grows the
  // triangle by 5 units all round. The shadow copy is drawn first, offset by (2,3).
  p.setPen(QPen(QColor(0, 60, 0, 70), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(0, 60, 0, 70));
  p.drawPath(arrow.translated(2, 3));
  p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(arrow);
}

// ---- Quit pictures: a red button with a white cross, on a transparent ground. ------------------

void DrawQuit(QImage& image) {
  // Nothing is filled here, so the corners outside the circle keep whatever the image held, which
  // is transparent when the caller has cleared it.
  QPainter p(&image);
  UseDesignSize(p, image, 100, 100);
  QRadialGradient red(QPointF(42, 34), 60);
  red.setColorAt(0, QColor(0xFF, 0x80, 0x70));
  red.setColorAt(0.6, QColor(0xE5, 0x39, 0x35));
  red.setColorAt(1, QColor(0xB7, 0x1C, 0x1C));
  p.setPen(QPen(QColor(0x8E, 0x00, 0x00), 3));
  p.setBrush(red);
  // A radius of 46 plus half of the 3-wide pen reaches 97.5, which stays inside the 100-unit
  // square.
  p.drawEllipse(QPointF(50, 50), 46, 46);

  // The shadow cross lies offset by (1,3) from the white cross drawn over it.
  p.setPen(QPen(QColor(0x70, 0, 0, 90), 14, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(33, 35), QPointF(69, 71));
  p.drawLine(QPointF(69, 35), QPointF(33, 71));
  p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 32), QPointF(68, 68));
  p.drawLine(QPointF(68, 32), QPointF(32, 68));

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 60));
  // A translucent highlight is drawn last, over the top of both the circle and the cross.
  p.drawEllipse(QRectF(24, 8, 52, 22));
}

// ---- Repeat picture: two arrows chasing each other round an orange button. ---------------------

void DrawArrowArc(QPainter& p, QPointF centre, double radius, double startDegrees,
                  double sweepDegrees) {
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  // arcMoveTo starts the path on the circle; without it the path would begin with a line from the
  // origin.
  arc.arcMoveTo(box, startDegrees);
  // Qt puts 0 degrees at three o'clock and counts positive angles anticlockwise, so a negative
  // sweep runs clockwise.
  arc.arcTo(box, startDegrees, sweepDegrees);
  p.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);

  // The head points along the arc's direction at its end (the arc runs clockwise).
  const double end = qDegreesToRadians(startDegrees + sweepDegrees);
  // y is subtracted because screen y grows downwards.
  const QPointF tipBase(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
  // For a clockwise motion the position (cos t, -sin t) has the direction (sin t, cos t). For
  // example, with an end at 45 degrees on a radius of 30 round (60,60), the tip base is about
  // (81.2,38.8) and the head points down and to the right.
  const QPointF along(std::sin(end), std::cos(end));
  const QPointF across(-along.y(), along.x());
  QPolygonF head;
  // The tip lies 14 units ahead, and the base corners lie 2 units behind and 13 to each side,
  // making a head 26 units wide.
  head << tipBase + along * 14 << tipBase - along * 2 + across * 13
       << tipBase - along * 2 - across * 13;
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPolygon(head);
}

void DrawRepeat(QImage& image) {
  image.fill(kWindowGrey);
  QPainter p(&image);
  UseDesignSize(p, image, 120, 120);
  QRadialGradient orange(QPointF(50, 42), 70);
  orange.setColorAt(0, QColor(0xFF, 0xCC, 0x80));
  orange.setColorAt(0.55, QColor(0xFF, 0x98, 0x00));
  orange.setColorAt(1, QColor(0xE6, 0x5C, 0x00));
  p.setPen(QPen(QColor(0xBF, 0x36, 0x0C), 3));
  p.setBrush(orange);
  p.drawEllipse(QPointF(60, 60), 55, 55);
  // The two arcs start 180 degrees apart, one running from 165 to 45 degrees and the other from
  // 345 to 225.
  DrawArrowArc(p, QPointF(60, 60), 30, 165, -120);
  DrawArrowArc(p, QPointF(60, 60), 30, 345, -120);
}

// ---- Digit keys: each key inside the band of the canvas that takes its clicks. -----------------

void DrawKeypad(QImage& image) {
  image.fill(kWindowGrey);
  QPainter p(&image);
  // Drawn in pixels: the bands are pixel positions of the 550 x 74 canvas.
  p.setRenderHint(QPainter::Antialiasing);
  // A direct scale is used here instead of UseDesignSize, so only antialiasing is turned on.
  p.scale(image.width() / 550.0, image.height() / 74.0);
  const std::array<QColor, 10> faces = {QColor(0xFF, 0x8A, 0x80), QColor(0xFF, 0xCC, 0x80),
                                        QColor(0xFF, 0xF1, 0x76), QColor(0xC5, 0xE1, 0xA5),
                                        QColor(0x80, 0xDE, 0xEA), QColor(0x90, 0xCA, 0xF9),
                                        QColor(0xB3, 0x9D, 0xDB), QColor(0xCE, 0x93, 0xD8),
                                        QColor(0xF4, 0x8F, 0xB1), QColor(0xBC, 0xAA, 0xA4)};
  const QColor digitInk(0x1A, 0x23, 0x7E);
  for (int digit = 0; digit < 10; ++digit) {
    // The band table is indexed by digit, so it needs an entry for each of 0 to 9.
    const KeyBand band = kKeyBands[size_t(digit)];
    // One clear pixel on each side inside the band keeps every key well inside it.
    const double left = band.after + 2;
    // The key runs from after + 2 to before - 1. For example, after 10 and before 60 give a key
    // from x 12 to 59, 47 wide. A band narrower than 4 would leave no width.
    const double width = band.before - band.after - 3;
    // The side is 6 units taller than the face at the same top, so a darker lip shows below each
    // key.
    const QRectF side(left, 4, width, 66);
    const QRectF face(left, 4, width, 60);
    const QColor colour = faces[size_t(digit)];
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(150));
    p.drawRoundedRect(side, 9, 9);
    QLinearGradient shade(0, face.top(), 0, face.bottom());
    shade.setColorAt(0, colour.lighter(118));
    shade.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(170), 1.5));
    p.setBrush(shade);
    // The face is inset by half the 1.5 pen, so the stroke stays within the face rectangle.
    p.drawRoundedRect(face.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    // The digit is nudged 1 unit down from the face's centre.
    OutlinedText(p, face.center() + QPointF(0, 1), QString::number(digit), BoldFont(40), digitInk,
                 Qt::white, 4);
  }
}

// ---- Enter key: the tall L-shaped key, with its return arrow. ----------------------------------

void DrawEnterKey(QImage& image) {
  QPainter p(&image);
  UseDesignSize(p, image, 90, 118);
  // The shown canvas is a little smaller than the picture, so the key keeps clear of the right
  // and bottom edges.
  QPainterPath key;
  // An L shape: full width from y 8 to 58, then only x 28 to 80 down to y 104.
  key.moveTo(8, 8);
  key.lineTo(80, 8);
  key.lineTo(80, 104);
  key.lineTo(28, 104);
  key.lineTo(28, 58);
  key.lineTo(8, 58);
  key.closeSubpath();

  const QColor side(0x2E, 0x7D, 0x32);
  // The 10-wide round pen adds 5 units all round. The side copy, shifted 6 down, therefore reaches
  // y 115, just inside the 118 height.
  p.setPen(QPen(side, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(side);
  p.drawPath(key.translated(0, 6));
  // The gradient spans y 4 to 108 to cover the stroke's reach, not just the path.
  QLinearGradient green(0, 4, 0, 108);
  green.setColorAt(0, QColor(0xA5, 0xE0, 0x8F));
  green.setColorAt(1, QColor(0x4C, 0xAF, 0x50));
  // The pen takes the gradient too, so the thick rounding stroke matches the fill.
  p.setPen(QPen(QBrush(green), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(green);
  p.drawPath(key);

  QPainterPath arrow;
  arrow.moveTo(66, 22);
  arrow.lineTo(66, 78);
  arrow.lineTo(44, 78);
  p.setPen(QPen(QColor(0x1B, 0x5E, 0x20, 110), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arrow.translated(1.5, 2));
  p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(arrow);
  QPolygonF head;
  // The head's tip at x 32 points left. Its base at x 47 overlaps the shaft's end at 44, so no gap
  // shows between them.
  head << QPointF(32, 78) << QPointF(47, 66) << QPointF(47, 90);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPolygon(head);
}

// ---- Application icon: a lark over the first numbers. ------------------------------------------

void DrawLark(QPainter& p) {
  // In a 60 x 44 box, facing right.
  const QColor feathers(0xC8, 0x8B, 0x3A);
  const QColor edge(0x5D, 0x3A, 0x1A);
  p.setPen(QPen(edge, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Parts are drawn from back to front (tail, body, belly, wing, crest, head, beak, eye), each
  // overlapping the ones before it.
  p.setBrush(feathers.darker(115));
  QPolygonF tail;
  tail << QPointF(12, 26) << QPointF(0, 20) << QPointF(2, 34);
  p.drawPolygon(tail);
  p.setBrush(feathers);
  p.drawEllipse(QRectF(8, 16, 38, 26));
  p.setBrush(QColor(0xFF, 0xE0, 0xA8));
  p.drawEllipse(QRectF(24, 26, 20, 14));
  p.setBrush(feathers.darker(125));
  QPainterPath wing;
  wing.moveTo(14, 26);
  wing.cubicTo(20, 16, 34, 18, 36, 28);
  wing.cubicTo(28, 34, 18, 34, 14, 26);
  p.drawPath(wing);
  // Head with the lark's crest.
  p.setBrush(feathers);
  // The crest comes before the head, so the head covers its base.
  QPolygonF crest;
  crest << QPointF(38, 8) << QPointF(42, 0) << QPointF(47, 7);
  p.drawPolygon(crest);
  p.drawEllipse(QPointF(44, 16), 11, 11);
  p.setBrush(QColor(0xFF, 0xA0, 0x00));
  QPolygonF beak;
  beak << QPointF(54, 13) << QPointF(62, 17) << QPointF(54, 20);
  p.drawPolygon(beak);
  // The eye, its glint and the blush are drawn with no outline.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(47, 14), 2.6, 2.6);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(47.8, 13.2), 0.9, 0.9);
  p.setBrush(QColor(0xFF, 0x80, 0x80, 120));
  p.drawEllipse(QPointF(46, 20), 3, 2);
}

void DrawAppIcon(QImage& image) {
  QPainter p(&image);
  UseDesignSize(p, image, 128, 128);
  QLinearGradient sky(0, 0, 0, 128);
  sky.setColorAt(0, QColor(0x4F, 0xC3, 0xF7));
  sky.setColorAt(1, QColor(0xE1, 0xF5, 0xFE));
  // The sky fills the whole design square, so no background from the image shows.
  p.fillRect(QRectF(0, 0, 128, 128), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF, 0xEB, 0x3B));
  p.drawEllipse(QPointF(17, 17), 11, 11);
  p.setBrush(QColor(0x8B, 0xC3, 0x4A));
  // The hill reaches past the square's sides and bottom, and only its top arc shows.
  p.drawEllipse(QRectF(-30, 100, 190, 70));

  const std::array<QColor, 3> colours = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00),
                                         QColor(0x1E, 0x88, 0xE5)};
  // The digits 1, 2 and 3 stand at x 28, 64 and 100, with the middle one raised 4 units.
  for (int i = 0; i < 3; ++i)
    OutlinedText(p, QPointF(28 + 36 * i, 92 - (i == 1 ? 4 : 0)), QString::number(i + 1),
                 BoldFont(50), colours[size_t(i)], Qt::white, 6);

  // save and restore keep the lark's translate and scale from reaching anything drawn later.
  p.save();
  p.translate(36, 8);
  // The 60 x 44 box becomes 72 x 52.8, placed from x 36 to 108 and y 8 to about 61.
  p.scale(1.2, 1.2);
  DrawLark(p);
  p.restore();
}

// ---- Splash picture: a friendly dog beside the game's name. ------------------------------------

void DrawDog(QPainter& p) {
  // In a 100 x 130 box, sitting and facing the child.
  const QColor fur(0xE0, 0xA9, 0x6D);
  const QColor cream(0xFF, 0xEB, 0xC8);
  const QColor ears(0x8D, 0x55, 0x24);
  const QColor edge(0x6D, 0x40, 0x18);
  const QPen outline(edge, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

  // The tail is drawn first, so the body covers its base. An 11-wide edge under a 7-wide fur
  // stroke leaves a 2-unit outline.
  QPainterPath tail;
  tail.moveTo(74, 108);
  tail.cubicTo(90, 104, 94, 86, 92, 72);
  p.setPen(QPen(edge, 11, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(tail);
  p.setPen(QPen(fur, 7, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(tail);

  p.setPen(outline);
  p.setBrush(fur);
  p.drawEllipse(QRectF(20, 68, 60, 58));
  p.setPen(Qt::NoPen);
  p.setBrush(cream);
  p.drawEllipse(QRectF(35, 80, 30, 38));
  p.setPen(outline);
  p.setBrush(fur);
  p.drawRoundedRect(QRectF(31, 100, 15, 27), 7, 7);
  p.drawRoundedRect(QRectF(54, 100, 15, 27), 7, 7);
  p.setBrush(cream);
  p.drawEllipse(QRectF(29, 119, 19, 10));
  p.drawEllipse(QRectF(52, 119, 19, 10));

  p.setBrush(fur);
  p.drawEllipse(QPointF(50, 46), 30, 28);
  // Each ear is rotated about a point 27 units either side of the head's centre: the left one by
  // +18 degrees and the right one by -18. The ears are drawn after the head, so they lie over it.
  for (int side : {-1, 1}) {
    p.save();
    p.translate(50 + side * 27, 44);
    p.rotate(side * -18);
    p.setBrush(ears);
    p.drawEllipse(QRectF(-9, -14, 18, 38));
    p.restore();
  }
  p.setPen(Qt::NoPen);
  p.setBrush(cream);
  // The muzzle comes after the ears, so it covers their lower ends.
  p.drawEllipse(QRectF(34, 48, 32, 24));

  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(39, 40), 5, 5.5);
  p.drawEllipse(QPointF(61, 40), 5, 5.5);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(37.5, 38.2), 1.7, 1.7);
  p.drawEllipse(QPointF(59.5, 38.2), 1.7, 1.7);
  p.setBrush(QColor(0xFF, 0x8A, 0x80, 110));
  p.drawEllipse(QPointF(30, 54), 5, 3.5);
  p.drawEllipse(QPointF(70, 54), 5, 3.5);

  // The tongue is drawn before the smile and the nose, which overlap its top.
  p.setBrush(QColor(0xFF, 0x7B, 0x8A));
  p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 1.2));
  p.drawRoundedRect(QRectF(45, 61, 10, 12), 5, 5);
  p.setPen(QPen(QColor(0x3E, 0x27, 0x23), 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath smile;
  smile.moveTo(40, 58);
  smile.quadTo(45, 64, 50, 58);
  smile.quadTo(55, 64, 60, 58);
  p.drawPath(smile);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x21, 0x21, 0x21));
  p.drawEllipse(QRectF(44, 50, 12, 8));

  // The collar and its tag come last, over the cream chest.
  p.setPen(QPen(QColor(0xB7, 0x1C, 0x1C), 1.2));
  p.setBrush(QColor(0xE5, 0x39, 0x35));
  p.drawRoundedRect(QRectF(32, 72, 36, 7), 3.5, 3.5);
  p.setPen(QPen(QColor(0xF5, 0x7F, 0x17), 1.2));
  p.setBrush(QColor(0xFF, 0xD5, 0x4F));
  p.drawEllipse(QPointF(50, 84), 5, 5);
}

void DrawSplash(QImage& image) {
  QPainter p(&image);
  UseDesignSize(p, image, 500, 162);
  QLinearGradient sky(0, 0, 0, 162);
  sky.setColorAt(0, QColor(0xB3, 0xE5, 0xFC));
  sky.setColorAt(1, QColor(0xF1, 0xF8, 0xE9));
  p.fillRect(QRectF(0, 0, 500, 162), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xAE, 0xD5, 0x81));
  p.drawEllipse(QRectF(-60, 138, 380, 60));
  p.setBrush(QColor(0x9C, 0xCC, 0x65));
  p.drawEllipse(QRectF(250, 132, 330, 70));
  p.setBrush(QColor(255, 255, 255, 200));
  for (const QPointF& cloud : {QPointF(220, 22), QPointF(330, 12)}) {
    p.drawEllipse(cloud, 22, 9);
    p.drawEllipse(cloud + QPointF(14, -5), 14, 9);
  }

  const QString name = QStringLiteral("Countlark");
  const QFont font = BoldFont(34);
  const std::array<QColor, 6> letters = {QColor(0xE5, 0x39, 0x35), QColor(0xFB, 0x8C, 0x00),
                                         QColor(0xFD, 0xD8, 0x35), QColor(0x43, 0xA0, 0x47),
                                         QColor(0x1E, 0x88, 0xE5), QColor(0x8E, 0x24, 0xAA)};
  const QFontMetricsF metrics(font);
  // The word's first letter starts half the whole word's advance left of x 278, which centres the
  // word on that point.
  double x = 278 - metrics.horizontalAdvance(name) / 2;
  for (int i = 0; i < name.size(); ++i) {
    const double advance = metrics.horizontalAdvance(name[i]);
    // Odd letters are raised 3 units to give a bouncing line.
    const double lift = (i % 2 == 0) ? 0 : -3;
    // The colours repeat every six letters, so a nine-letter name reuses the first three.
    OutlinedText(p, QPointF(x + advance / 2, 138 + lift), QString(name[i]), font,
                 letters[size_t(i) % letters.size()], QColor(0x26, 0x32, 0x38), 4);
    x += advance;
  }

  p.save();
  // The dog's 100 x 130 box spans x 395 to 495 and y 28 to 158, inside the 500 x 162 space.
  p.translate(395, 28);
  DrawDog(p);
  p.restore();
}

using Drawer = std::function<void(QImage&)>;
// Pairs a drawer with whether its picture keeps a transparent ground.
struct PictureKind {
  Drawer draw;
  bool transparent;
};

const std::map<QString, PictureKind>& Pictures() {
  // Built once, on the first call. The keys are exact, case-sensitive names, and one drawer may
  // appear under several names, since the size comes from the image.
  static const std::map<QString, PictureKind> pictures = {
      {QStringLiteral("ADog"), {DrawSplash, false}},
      {QStringLiteral("NewGo"), {DrawStart, false}},
      {QStringLiteral("Icon128"), {DrawAppIcon, false}},
      {QStringLiteral("Icon64"), {DrawBagIcon, false}},
      {QStringLiteral("Sacpaquetde10g"), {DrawBagPicture, false}},
      {QStringLiteral("Repeatg"), {DrawRepeat, false}},
      {QStringLiteral("Quit_128x128"), {DrawQuit, true}},
      {QStringLiteral("TouchesNum55074"), {DrawKeypad, false}},
      {QStringLiteral("Quit_64x64"), {DrawQuit, true}},
      {QStringLiteral("toucheentree90x118"), {DrawEnterKey, true}},
  };
  return pictures;
}

}  // namespace

// A map holds each key at most once, so count is either 0 or 1.
bool Knows(const QString& accessor) { return Pictures().count(accessor) == 1; }

bool IsTransparent(const QString& accessor) {
  const auto found = Pictures().find(accessor);
  // An unknown name gives false, just as a known opaque picture does.
  return found != Pictures().end() && found->second.transparent;
}

bool Draw(const QString& accessor, QImage& image) {
  const auto found = Pictures().find(accessor);
  if (found == Pictures().end()) return false;
  // The image is passed on unchanged: clearing it first is left to each drawer or to the caller.
  found->second.draw(image);
  return true;
}

}  // namespace drawings
