#pragma once
// A numeric entry field with its label and up/down arrows, used as one control: it passes
// value, bounds, step, label and style on to its parts, steps the field on an arrow click and
// re-raises the field's value changes. Resize arranges the parts and shows them.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "controls/CEditNum.h"
#include "controls/STText.h"
#include "controls/UpDownArrows.h"

struct TFont;

class CombiEditNumStd : public QWidget {
  Q_OBJECT
 public:
  explicit CombiEditNumStd(QWidget* parent = nullptr);

  // The label: 0 above the field, 1 left, 2 right, 3 below. The arrows, with the label above
  // or below: 0 right of the field, 1 left. Both apply at the next Resize.
  std::int32_t DispoLeg = 0;
  std::int32_t DispoArrow = 0;

  CEditNum* EditNumC() const { return editNum_; }
  STText* STTextC() const { return stText_; }
  UpDownArrows* ArrowUDC() const { return arrows_; }

  // None of the SetValue forms reports a change.
  void SetValue(std::int32_t value) { editNum_->SetValue(value); }
  void SetValue(double value) { editNum_->SetValue(value); }
  // Shows the value in the new pattern, which also governs the later steps.
  void SetValue(double value, const QString& pattern);
  void SetMaxValue(std::int32_t maximum) { editNum_->SetMaxValue(maximum); }
  void SetMaxValue(double maximum) { editNum_->SetMaxValue(maximum); }
  void SetMinValue(std::int32_t minimum) { editNum_->SetMinValue(minimum); }
  void SetMinValue(double minimum) { editNum_->SetMinValue(minimum); }
  void SetStep(std::int32_t step) { editNum_->SetStep(step); }
  void SetStep(double step) { editNum_->SetStep(step); }
  double GetValue() const { return editNum_->GetValue(); }
  void SetText(const QString& text) { stText_->SetText(text); }

  // Arranges the parts with a rounded outline in the colour, or without one.
  void Resize(std::int32_t margin, std::int32_t width, const QColor& colour);
  void Resize(std::int32_t margin, std::int32_t width);

  // With one argument the field is styled; with two, the field and then the label.
  void SetTextColor(const QColor& colour);
  void SetTextColor(const QColor& field, const QColor& label);
  void SetTextFont(const QString& name);
  void SetTextFont(const QString& field, const QString& label);
  void SetTextFont(const TFont& font);
  void SetTextFont(const TFont& field, const TFont& label);
  void SetTextSize(std::int32_t size);
  void SetTextSize(std::int32_t field, std::int32_t label);
  void SetTextBold(bool bold);
  void SetTextBold(bool field, bool label);
  void SetTextItalic(bool italic);
  void SetTextItalic(bool field, bool label);
  void SetTextUnderline(bool underline);
  void SetTextUnderline(bool field, bool label);
  void SetTextTransparent(bool transparent) { stText_->SetTextTransparent(transparent); }

 signals:
  void CValueChanged(double value);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Event_Open();
  void ArrowUDC_Up();
  void ArrowUDC_Down();
  void Arrange(std::int32_t margin, std::int32_t fieldMargin, std::int32_t width);
  void Dispose();
  void Setlangage() { editNum_->SetLangage(); }
  void CheckVersion() const;

  CEditNum* editNum_;
  STText* stText_;
  UpDownArrows* arrows_;
  bool Outline = false;
  std::int32_t Margin = 0;
  QColor OutlineColor = QColor(127, 127, 127);
};
