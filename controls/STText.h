#pragma once
// A label that sizes itself to its text each time the text is set: one line high, as wide as
// the text (bold text a little wider), plus a margin on every side.
#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstdint>

struct TFont;

class STText : public QWidget {
  Q_OBJECT
 public:
  explicit STText(QWidget* parent = nullptr);

  QLabel* ST() const { return st_; }

  // Shows the text and sizes the label and the control to it.
  void SetText(const QString& text);
  void SetText(const QString& text, const TFont& font);
  // Shows the text and keeps the sizes.
  void ReSetText(const QString& text);

  // Style and margin reach the size at the next SetText.
  void SetTextFont(const QString& name);
  void SetTextFont(const TFont& font);
  void SetTextSize(std::int32_t size);
  void SetTextColor(const QColor& colour);
  void SetTextMargin(std::int32_t margin) { Margin = margin; }
  void SetTextBold(bool bold);
  void SetTextItalic(bool italic);
  void SetTextUnderline(bool underline);
  // 0 left, 1 centred, 2 right; any other code left.
  void SetTextAlign(std::int32_t code);
  // The label is drawn on its parent's background whatever is asked: kept for its holders.
  void SetTextTransparent(bool) {}

 private:
  void Event_Open();
  void ApplyFont(const TFont& font);
  void SetSTWhidth();
  void Resize();
  void CheckVersion() const;

  QLabel* st_;
  std::int32_t Margin = 1;
};

namespace controls {
// The label's width: the string width, plus 0.3 x the text height when bold, truncated.
int LabelWidth(double stringWidth, int textHeight, bool bold);
}  // namespace controls
