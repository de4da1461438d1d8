/*
 * Draws two bevelled halves and turns a left press and release on the same half into one Up or one
 * Down; pressed_ carries the half from the press through painting to the release.
 */
#include "controls/UpDownArrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

UpDownArrows::Half UpDownArrows::HalfAt(QPoint point) const {
  if (!rect().contains(point)) return Half::None;
  // Example: at height 21 the middle is 10, so rows 0 to 9 are the upper half and rows 10 to 20
  // the lower.
  return point.y() < height() / 2 ? Half::Upper : Half::Lower;
}

QRect UpDownArrows::HalfRect(Half half) const {
  const int middle = height() / 2;
  // The lower half takes the remaining rows, so an odd height gives it the extra row.
  return half == Half::Upper ? QRect(0, 0, width(), middle)
                             : QRect(0, middle, width(), height() - middle);
}

void UpDownArrows::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (const Half half : {Half::Upper, Half::Lower}) {
    QStyleOption option;
    option.initFrom(this);
    option.rect = HalfRect(half);
    // The pressed half is drawn sunken until the release.
    if (pressed_ == half) option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    style()->drawPrimitive(
        half == Half::Upper ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &option,
        &painter, this);
  }
}

void UpDownArrows::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = HalfAt(event->position().toPoint());
  update();
}

// A click counts where it was released on the half it was pressed on.
void UpDownArrows::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // A release outside the widget or on the other half clears the press without a signal; the press
  // is cleared and repainted before either signal goes out.
  const Half clicked = HalfAt(event->position().toPoint()) == pressed_ ? pressed_ : Half::None;
  pressed_ = Half::None;
  update();
  if (clicked == Half::Upper) emit Up();
  if (clicked == Half::Lower) emit Down();
}
