#pragma once
// A field for one whole or real number with optional bounds and a step. Every change of its
// text is checked as it happens: refused characters go with a beep, a value outside the
// bounds is warned about, and a new value is reported through ValueChanged.
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "controls/NumberEntry.h"

struct TFont;

class CEditNum : public QWidget {
  Q_OBJECT
 public:
  explicit CEditNum(QWidget* parent = nullptr);

  // Space between the control's edge and the field; at least 5 once Resize has run.
  std::int32_t Margin = 0;
  // The steps of a real and of a whole entry.
  double DPas = 0;
  std::int32_t IPas = 0;
  // The pattern of a real value; "-###.0##" once the control has opened.
  QString AFormat;

  QLineEdit* EF() const { return ef_; }

  // Show a value without checking it and without reporting it; the integer form makes a whole
  // entry, the double form a real entry shown in AFormat.
  void SetValue(std::int32_t value);
  void SetValue(double value);
  double GetValue() const { return value_; }
  controls::EntryKind Type() const { return type_; }

  // Bounds of a whole (integer forms) or real (double forms) entry; both forms switch the
  // same bound on.
  void SetMaxValue(std::int32_t maximum);
  void SetMaxValue(double maximum);
  void SetMinValue(std::int32_t minimum);
  void SetMinValue(double minimum);
  // The step is kept without its sign.
  void SetStep(double step);
  void SetStep(std::int32_t step);

  // The number shown plus (minus) the step, kept within the maximum, then the minimum.
  void Increase();
  void Decrease();

  // The range warnings in the current language.
  void SetLangage();
  // The field width, its height from its text size, and the control around it.
  void Resize(std::int32_t margin, std::int32_t width);

  // Text style of the field; a colour lasts until the next change of the text.
  void SetTextColor(const QColor& colour);
  void SetBackColor(const QColor& colour) { BackColor = colour; }
  void SetTextBold(bool bold);
  void SetTextItalic(bool italic);
  void SetTextUnderline(bool underline);
  void SetTextSize(std::int32_t size);
  void SetTextFont(const QString& name);
  // 0 and 1 left, 2 centred, 3 right; any other code left.
  void SetTextAlign(std::int32_t code);
  void SetTextFont(const TFont& font);

 signals:
  void ValueChanged(double value);

 protected:
  bool event(QEvent* event) override;

 private:
  void EF_Open();
  void Event_Open();
  void Event_Activate();
  void EF_TextChange();
  // Writes the field's text without handling the change.
  void WriteQuietly(const QString& text);
  // Warns and answers false when the text's value lies outside the bounds.
  bool WithinBounds(const QString& text);
  void WarnOutOfRange(const QString& templateText, const QString& value, const QString& bound);
  void Step(int direction);
  void CheckVersion() const;

  QLineEdit* ef_;
  double value_ = 0;
  bool TextCanChange = false;
  controls::EntryKind type_ = controls::EntryKind::Whole;
  std::int32_t IMinValue = 0;
  std::int32_t IMaxValue = 0;
  double DMinValue = 0;
  double DMaxValue = 0;
  bool HasMinValue = false;
  bool HasMaxValue = false;
  QString StrMin;
  QString StrMax;
  // Nothing reported yet: the first accepted entry is always reported.
  std::optional<double> LastValue;
  QColor BackColor;
  // The control's own step is written within the bounds it has just applied.
  bool stepping_ = false;
};
