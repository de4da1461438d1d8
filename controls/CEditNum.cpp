/*
 * A QWidget holding one QLineEdit inset by Margin, whose every text change runs EF_TextChange.
 * Refused characters are stripped by CleanEntry with a beep, a value outside the bounds gets a
 * warning box, red text and a beep, and a value that differs from LastValue is emitted through
 * ValueChanged. Writes made by the control itself go through WriteQuietly, which clears
 * TextCanChange so the handler ignores them; Step writes directly and sets stepping_ so its value
 * is reported without a second bounds check. Event_Open resets the pattern and bounds; window
 * activation reloads the warning texts and resizes the field.
 */
#include "controls/CEditNum.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "controls/ControlsVersion.h"
#include "controls/FontStyle.h"
#include "controls/PatternFormat.h"
#include "controls/RangeWarning.h"
#include "controls/TFont.h"
#include "i18n/Langage.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"
#include "platform/TextToNumber.h"

using controls::EntryKind;

namespace {
// The field's design colour, which a warning's red gives way to.
const QColor kDesignTextColour(0, 0, 0);
// Set by WarnOutOfRange; the next handled text change puts the design colour back.
const QColor kWarningColour(255, 0, 0);
const QString kDefaultPattern = QStringLiteral("-###.0##");
const QString kWarningPattern = QStringLiteral("-#.000000e");

// Clamps to the 32-bit range, e.g. 3 000 000 000 becomes 2 147 483 647.
std::int32_t Saturate(std::int64_t n) {
  return std::int32_t(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
}
}  // namespace

// Margin is 0 here, so Event_Open leaves the control at the field's 80 by 22 pixels.
CEditNum::CEditNum(QWidget* parent) : QWidget(parent), ef_(new QLineEdit(this)) {
  setGeometry(0, 0, 80, 22);
  setFocusPolicy(Qt::NoFocus);
  ef_->setObjectName(QStringLiteral("EF"));
  ef_->setGeometry(0, 0, 80, 22);
  SetTextAlign(2);
  QPalette palette = ef_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  ef_->setPalette(palette);
  connect(ef_, &QLineEdit::textChanged, this, [this] { EF_TextChange(); });
  EF_Open();
  Event_Open();
}

void CEditNum::EF_Open() {
  SetTextFont(QStringLiteral("System"));
  SetTextSize(0);
  SetTextColor(kDesignTextColour);
  SetTextBold(false);
  SetTextItalic(false);
  SetTextUnderline(false);
}

void CEditNum::Event_Open() {
  SetLangage();
  // Text changes are handled only from here on.
  TextCanChange = true;
  resize(ef_->width() + 2 * Margin, ef_->height() + 2 * Margin);
  ef_->move(Margin, Margin);
  AFormat = kDefaultPattern;
  EF_Open();
  // Bounds set before the opening no longer apply.
  HasMaxValue = false;
  HasMinValue = false;
}

void CEditNum::Event_Activate() {
  SetLangage();
  Resize(Margin, ef_->width());
}

bool CEditNum::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  return QWidget::event(event);
}

// The field's textChanged reaches EF_TextChange during setText, on the same thread, so it sees
// TextCanChange false and returns at once.
void CEditNum::WriteQuietly(const QString& text) {
  TextCanChange = false;
  ef_->setText(text);
  TextCanChange = true;
}

// LastValue is left alone, so the next accepted edit is compared with the last value reported, not
// with this one.
void CEditNum::SetValue(std::int32_t value) {
  value_ = value;
  WriteQuietly(QString::number(value));
  type_ = EntryKind::Whole;
}

void CEditNum::SetValue(double value) {
  value_ = value;
  WriteQuietly(controls::FormatByPattern(value, AFormat));
  type_ = EntryKind::Real;
}

void CEditNum::SetMaxValue(std::int32_t maximum) {
  IMaxValue = maximum;
  HasMaxValue = true;
}

void CEditNum::SetMaxValue(double maximum) {
  DMaxValue = maximum;
  HasMaxValue = true;
}

void CEditNum::SetMinValue(std::int32_t minimum) {
  IMinValue = minimum;
  HasMinValue = true;
}

void CEditNum::SetMinValue(double minimum) {
  DMinValue = minimum;
  HasMinValue = true;
}

void CEditNum::SetStep(double step) { DPas = std::fabs(step); }

// The most negative step has no positive twin in 32 bits: it saturates.
void CEditNum::SetStep(std::int32_t step) { IPas = Saturate(std::llabs(std::int64_t(step))); }

void CEditNum::Increase() { Step(+1); }

void CEditNum::Decrease() { Step(-1); }

// Starts from the number in the text, not from value_. A whole sum is taken in 64 bits, then
// clamped to the maximum, then the minimum, so the minimum wins when the two cross; e.g. text 95,
// step 10, maximum 100 gives 105, then 100.
void CEditNum::Step(int direction) {
  // setText below runs EF_TextChange at once; stepping_ makes it skip the bounds check, which this
  // method has just applied, and still report the value.
  stepping_ = true;
  if (type_ == EntryKind::Whole) {
    std::int64_t n = platform::ToInt32(controls::ReadEntryNumber(ef_->text()));
    n += direction * std::int64_t(IPas);
    if (HasMaxValue && n > IMaxValue) n = IMaxValue;
    if (HasMinValue && n < IMinValue) n = IMinValue;
    const std::int32_t shown = Saturate(n);
    ef_->setText(QString::number(shown));
    value_ = shown;
  } else {
    double x = controls::ReadEntryNumber(ef_->text()) + direction * DPas;
    if (HasMaxValue && x > DMaxValue) x = DMaxValue;
    if (HasMinValue && x < DMinValue) x = DMinValue;
    // An infinite sum becomes the largest finite double of the same sign.
    if (!std::isfinite(x)) x = std::copysign(DBL_MAX, x);
    ef_->setText(controls::FormatByPattern(x, AFormat));
    value_ = x;
  }
  stepping_ = false;
}

void CEditNum::SetLangage() {
  // With no templates for LangageIndex the previous warning texts stay.
  if (const auto templates = controls::RangeTemplatesFor(LangageIndex)) {
    StrMin = templates->below;
    StrMax = templates->above;
  }
}

void CEditNum::Resize(std::int32_t margin, std::int32_t width) {
  // Height is one and a half font lines, truncated: a 15-pixel line gives 22.
  ef_->resize(width, int(1.5 * QFontMetrics(ef_->font()).height()));
  Margin = std::max(margin, 5);
  resize(ef_->width() + 2 * Margin, ef_->height() + 2 * Margin);
  ef_->move(Margin, Margin);
}

void CEditNum::EF_TextChange() {
  if (!TextCanChange) return;
  // Every handled change first clears a warning's red.
  controls::SetTextColour(*ef_, kDesignTextColour);
  const controls::CleanedEntry cleaned = controls::CleanEntry(ef_->text(), type_);
  // firstRemoved is negative when nothing was refused; otherwise the cleaned text is written
  // quietly and the cursor goes to where the first refused character stood.
  if (cleaned.firstRemoved >= 0) {
    WriteQuietly(cleaned.text);
    ef_->setCursorPosition(int(cleaned.firstRemoved));
    platform::Beep();
  }
  // Empty text skips the bounds check; out of bounds, value_ and LastValue keep their previous
  // values.
  if (!cleaned.text.isEmpty() && !stepping_ && !WithinBounds(cleaned.text)) return;
  value_ = controls::ReadEntryNumber(cleaned.text);
  if (LastValue != value_) {
    // Recorded first, so that a holder that changes the text again compares with this value.
    LastValue = value_;
    emit ValueChanged(value_);
  }
}

// The minimum is checked before the maximum, so at most one warning is given per change.
bool CEditNum::WithinBounds(const QString& text) {
  const double read = controls::ReadEntryNumber(text);
  if (type_ == EntryKind::Whole) {
    // A whole entry is compared as ToInt32 of the read number.
    const std::int32_t v = platform::ToInt32(read);
    if (HasMinValue && v < IMinValue) {
      WarnOutOfRange(StrMin, QString::number(v), QString::number(IMinValue));
      return false;
    }
    if (HasMaxValue && v > IMaxValue) {
      WarnOutOfRange(StrMax, QString::number(v), QString::number(IMaxValue));
      return false;
    }
    return true;
  }
  const auto shown = [](double x) { return controls::FormatByPattern(x, kWarningPattern); };
  if (HasMinValue && read < DMinValue) {
    WarnOutOfRange(StrMin, shown(read), shown(DMinValue));
    return false;
  }
  if (HasMaxValue && read > DMaxValue) {
    WarnOutOfRange(StrMax, shown(read), shown(DMaxValue));
    return false;
  }
  return true;
}

void CEditNum::WarnOutOfRange(const QString& templateText, const QString& value,
                              const QString& bound) {
  platform::MsgBox(controls::RangeWarningText(templateText, value, bound));
  controls::SetTextColour(*ef_, kWarningColour);
  platform::Beep();
}

void CEditNum::SetTextColor(const QColor& colour) { controls::SetTextColour(*ef_, colour); }

void CEditNum::SetTextBold(bool bold) { controls::SetFontBold(*ef_, bold); }

void CEditNum::SetTextItalic(bool italic) { controls::SetFontItalic(*ef_, italic); }

void CEditNum::SetTextUnderline(bool underline) { controls::SetFontUnderline(*ef_, underline); }

void CEditNum::SetTextSize(std::int32_t size) { controls::SetFontSize(*ef_, size); }

void CEditNum::SetTextFont(const QString& name) { controls::SetFontName(*ef_, name); }

void CEditNum::SetTextAlign(std::int32_t code) {
  const Qt::Alignment horizontal = code == 2   ? Qt::AlignHCenter
                                   : code == 3 ? Qt::AlignRight
                                               : Qt::AlignLeft;
  // The vertical centre is kept whatever the code.
  ef_->setAlignment(horizontal | Qt::AlignVCenter);
}

void CEditNum::SetTextFont(const TFont& font) {
  ApplyFontRecord(*this, font);
}

void CEditNum::CheckVersion() const {
  controls::CheckControlVersion(QStringLiteral("CEditNum version: ("));
}
