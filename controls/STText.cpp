/*
 * A label control built from a QLabel inside a QWidget. SetText measures the text in the current
 * font, sizes the inner label to one line of that width, then sizes the outer widget to the label
 * plus Margin on every side. The style setters only change the inner label's font or palette, so
 * they reach the sizes at the next SetText.
 */
#include "controls/STText.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include "controls/ControlsVersion.h"
#include "controls/FontStyle.h"
#include "controls/TFont.h"

namespace controls {
// Example: a bold text 100.4 wide and 15 high gives 100.4 + 4.5 = 104.9, truncated to 104.
int LabelWidth(double stringWidth, int textHeight, bool bold) {
  return int(bold ? stringWidth + 0.3 * textHeight : stringWidth);
}
}  // namespace controls

STText::STText(QWidget* parent) : QWidget(parent), st_(new QLabel(this)) {
  setGeometry(32, 32, 147, 20);
  setFocusPolicy(Qt::NoFocus);
  st_->setObjectName(QStringLiteral("ST"));
  st_->setGeometry(0, 0, 135, 20);
  st_->setTextFormat(Qt::PlainText);
  Margin = 0;  // the label's opening
  // Event_Open sets the defaults: no margin, left aligned, black, the application font at 12
  // pixels, and plain.
  Event_Open();
}

void STText::Event_Open() {
  SetTextMargin(0);
  SetTextAlign(0);
  SetTextColor(QColor(0, 0, 0));
  SetTextFont(QStringLiteral("System"));
  SetTextSize(12);
  SetTextBold(false);
  SetTextItalic(false);
  SetTextUnderline(false);
  SetTextTransparent(true);
}

void STText::SetText(const QString& text) {
  st_->setText(text);
  Resize();
}

void STText::SetText(const QString& text, const TFont& font) {
  // The style goes first so that SetText measures the text with it.
  ApplyFont(font);
  SetText(text);
}

void STText::ReSetText(const QString& text) { st_->setText(text); }

void STText::SetTextFont(const QString& name) { controls::SetFontName(*st_, name); }

void STText::SetTextFont(const TFont& font) { ApplyFont(font); }

void STText::SetTextSize(std::int32_t size) { controls::SetFontSize(*st_, size); }

void STText::SetTextColor(const QColor& colour) { controls::SetTextColour(*st_, colour); }

void STText::SetTextBold(bool bold) { controls::SetFontBold(*st_, bold); }

void STText::SetTextItalic(bool italic) { controls::SetFontItalic(*st_, italic); }

void STText::SetTextUnderline(bool underline) { controls::SetFontUnderline(*st_, underline); }

void STText::SetTextAlign(std::int32_t code) {
  const Qt::Alignment horizontal = code == 1   ? Qt::AlignHCenter
                                   : code == 2 ? Qt::AlignRight
                                               : Qt::AlignLeft;
  st_->setAlignment(horizontal | Qt::AlignVCenter);
}

void STText::ApplyFont(const TFont& font) {
  // The shared template calls this control's own setters, and each of them applies to the inner
  // label.
  ApplyFontRecord(*this, font);
}

void STText::SetSTWhidth() {
  const QFont font = st_->font();
  const int height = QFontMetrics(font).height();
  st_->resize(
      controls::LabelWidth(QFontMetricsF(font).horizontalAdvance(st_->text()), height, font.bold()),
      height);
}

void STText::Resize() {
  if (st_->text().isEmpty()) {
    st_->resize(0, st_->height());
  } else {
    SetSTWhidth();
  }
  // Example: a 104 by 15 label with Margin 2 makes the control 108 by 19, with the label at (2,
  // 2); empty text leaves the label zero wide but keeps its height.
  resize(st_->width() + 2 * Margin, st_->height() + 2 * Margin);
  st_->move(Margin, Margin);
}

void STText::CheckVersion() const {
  controls::CheckControlVersion(QStringLiteral("STText version: ("));
}
