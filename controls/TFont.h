#pragma once
// One text style handed over as a whole: font name, size, bold, italic, underline, colour.
#include <QColor>
#include <QString>
#include <cstdint>

struct TFont {
  QString Name;
  std::int32_t Size = 0;  // pixels; 0 is the application font's size
  bool Bold = false;
  bool Italic = false;
  bool UnderLine = false;
  QColor Colour = Qt::black;

  // The default style: the application font, its size, plain, black.
  void Init();

 private:
  void CheckVersion() const;
};

// Gives a control every part of a style through its own setters, so each control keeps its own
// meaning of name, size and colour.
template <class Control>
void ApplyFontRecord(Control& control, const TFont& font) {
  control.SetTextFont(font.Name);
  control.SetTextSize(font.Size);
  control.SetTextColor(font.Colour);
  control.SetTextBold(font.Bold);
  control.SetTextItalic(font.Italic);
  control.SetTextUnderline(font.UnderLine);
}
