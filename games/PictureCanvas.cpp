/*
 * Holds a picture and paints it at the canvas's origin; SetBackdrop replaces it and asks for a
 * repaint.
 */
#include "games/PictureCanvas.h"

#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent, platform::Picture backdrop)
    : QWidget(parent), backdrop_(std::move(backdrop)) {
  setFocusPolicy(Qt::NoFocus);
}

void PictureCanvas::SetBackdrop(platform::Picture picture) {
  backdrop_ = std::move(picture);
  update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
  // With no picture no painter is opened and nothing is drawn.
  if (!backdrop_) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, *backdrop_);
}
