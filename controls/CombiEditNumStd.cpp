/*
 * Combines a CEditNum field, an STText label and UpDownArrows into one control. The three parts
 * start hidden and are shown by either Resize, which sizes the field, has controls::Arrange place
 * the parts from DispoLeg, DispoArrow and Margin, and sets the control's size; the form with a
 * colour also draws a rounded outline. The arrows step the field, whose ValueChanged is connected
 * to CValueChanged, and each text style setter styles the field alone or the field and then the
 * label.
 */
#include "controls/CombiEditNumStd.h"

#include <QEvent>
#include <QPainter>

#include "controls/Arrangement.h"
#include "controls/ControlsVersion.h"
#include "controls/TFont.h"

// The positions given here may be replaced when Dispose places the parts.
CombiEditNumStd::CombiEditNumStd(QWidget* parent)
    : QWidget(parent),
      editNum_(new CEditNum(this)),
      stText_(new STText(this)),
      arrows_(new UpDownArrows(this)) {
  setGeometry(32, 32, 100, 50);
  setFocusPolicy(Qt::NoFocus);
  editNum_->setObjectName(QStringLiteral("EditNumC"));
  editNum_->setGeometry(11, 25, 50, 22);
  editNum_->setVisible(false);
  connect(editNum_, &CEditNum::ValueChanged, this, &CombiEditNumStd::CValueChanged);
  stText_->setObjectName(QStringLiteral("STTextC"));
  stText_->setGeometry(11, 0, 80, 22);
  stText_->setVisible(false);
  arrows_->setObjectName(QStringLiteral("ArrowUDC"));
  arrows_->setGeometry(64, 25, 11, 23);
  arrows_->setVisible(false);
  connect(arrows_, &UpDownArrows::Up, this, [this] { ArrowUDC_Up(); });
  connect(arrows_, &UpDownArrows::Down, this, [this] { ArrowUDC_Down(); });
  Event_Open();
}

void CombiEditNumStd::Event_Open() {
  // Dispose passes the arrows' size to the layout, so it is fixed here at 11 by 23.
  arrows_->resize(11, 23);
  Setlangage();
}

bool CombiEditNumStd::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Setlangage();
  return QWidget::event(event);
}

// The pattern is set first because the field formats a real value with AFormat when it is set.
void CombiEditNumStd::SetValue(double value, const QString& pattern) {
  editNum_->AFormat = pattern;
  editNum_->SetValue(value);
}

void CombiEditNumStd::ArrowUDC_Up() {
  editNum_->Increase();
  update();
}

void CombiEditNumStd::ArrowUDC_Down() {
  editNum_->Decrease();
  update();
}

// CEditNum::Resize raises a field margin below 5 to 5, so the field margin is 5 after either form.
void CombiEditNumStd::Resize(std::int32_t margin, std::int32_t width, const QColor& colour) {
  Outline = true;
  OutlineColor = colour;
  Arrange(margin, 4, width);
}

void CombiEditNumStd::Resize(std::int32_t margin, std::int32_t width) {
  Outline = false;
  OutlineColor = QColor(127, 127, 127);
  Arrange(margin, 0, width);
}

void CombiEditNumStd::Arrange(std::int32_t margin, std::int32_t fieldMargin, std::int32_t width) {
  arrows_->setVisible(false);
  Margin = margin;
  // The field is resized first so that Dispose lays out its new size.
  editNum_->Resize(fieldMargin, width);
  Dispose();
  arrows_->setVisible(true);
  editNum_->setVisible(true);
  stText_->setVisible(true);
  update();
}

// A coordinate or size Arrange leaves empty keeps its current value; e.g. the label above with
// DispoArrow 2 sets only tops and height, so every part keeps its left and the control its width.
void CombiEditNumStd::Dispose() {
  const controls::Arrangement a = controls::Arrange(
      {DispoLeg, DispoArrow, Margin, stText_->size(), editNum_->size(), arrows_->size()});
  const auto place = [](QWidget* part, std::optional<int> left, std::optional<int> top) {
    part->move(left.value_or(part->x()), top.value_or(part->y()));
  };
  place(stText_, a.labelLeft, a.labelTop);
  place(editNum_, a.fieldLeft, a.fieldTop);
  place(arrows_, a.arrowsLeft, a.arrowsTop);
  resize(a.width.value_or(width()), a.height.value_or(height()));
}

void CombiEditNumStd::paintEvent(QPaintEvent*) {
  // Without an outline the control paints nothing of its own.
  if (!Outline) return;
  QPainter painter(this);
  // A 1-pixel pen in OutlineColor; the corner radius is Margin.
  painter.setPen(QPen(OutlineColor, 1));
  painter.setBrush(Qt::NoBrush);
  // The rectangle's right and bottom lines fall on the control's last pixels.
  painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), Margin, Margin);
}

// The one-argument style setters reach only the field; the two-argument forms style the field,
// then the label.
void CombiEditNumStd::SetTextColor(const QColor& colour) { editNum_->SetTextColor(colour); }

void CombiEditNumStd::SetTextColor(const QColor& field, const QColor& label) {
  editNum_->SetTextColor(field);
  stText_->SetTextColor(label);
}

void CombiEditNumStd::SetTextFont(const QString& name) { editNum_->SetTextFont(name); }

void CombiEditNumStd::SetTextFont(const QString& field, const QString& label) {
  editNum_->SetTextFont(field);
  stText_->SetTextFont(label);
}

void CombiEditNumStd::SetTextFont(const TFont& font) { editNum_->SetTextFont(font); }

void CombiEditNumStd::SetTextFont(const TFont& field, const TFont& label) {
  editNum_->SetTextFont(field);
  stText_->SetTextFont(label);
}

void CombiEditNumStd::SetTextSize(std::int32_t size) { editNum_->SetTextSize(size); }

void CombiEditNumStd::SetTextSize(std::int32_t field, std::int32_t label) {
  editNum_->SetTextSize(field);
  stText_->SetTextSize(label);
}

void CombiEditNumStd::SetTextBold(bool bold) { editNum_->SetTextBold(bold); }

void CombiEditNumStd::SetTextBold(bool field, bool label) {
  editNum_->SetTextBold(field);
  stText_->SetTextBold(label);
}

void CombiEditNumStd::SetTextItalic(bool italic) { editNum_->SetTextItalic(italic); }

void CombiEditNumStd::SetTextItalic(bool field, bool label) {
  editNum_->SetTextItalic(field);
  stText_->SetTextItalic(label);
}

void CombiEditNumStd::SetTextUnderline(bool underline) { editNum_->SetTextUnderline(underline); }

void CombiEditNumStd::SetTextUnderline(bool field, bool label) {
  editNum_->SetTextUnderline(field);
  stText_->SetTextUnderline(label);
}

void CombiEditNumStd::CheckVersion() const {
  controls::CheckControlVersion(QStringLiteral("CombiEditNumStd version: ("));
}
