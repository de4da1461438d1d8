/*
 * Style setters that each change one property of a widget's font or text colour and leave the rest
 * of the font as it was. Each font change copies the widget's current font, alters the copy and
 * sets it back as a whole.
 */
#include "controls/FontStyle.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace controls {

namespace {
template <typename Change>
void ChangeFont(QWidget& widget, Change change) {
  QFont font = widget.font();
  change(font);
  widget.setFont(font);
}
}  // namespace

void SetFontName(QWidget& widget, const QString& name) {
  // An empty name or "System" picks the application font's family, so the default style follows
  // the platform's font.
  const bool system = name.isEmpty() || name == QLatin1String("System");
  ChangeFont(widget, [&](QFont& font) {
    font.setFamilies({system ? QApplication::font().family() : name});
  });
}

void SetFontSize(QWidget& widget, std::int32_t size) {
  ChangeFont(widget, [&](QFont& font) {
    if (size > 0) {
      font.setPixelSize(size);
      return;
    }
    // A size of 0 or less takes the application font's size in the unit that font holds: pixels
    // when it has a pixel size, otherwise points.
    const QFont application = QApplication::font();
    if (application.pixelSize() > 0) {
      font.setPixelSize(application.pixelSize());
    } else {
      font.setPointSizeF(application.pointSizeF());
    }
  });
}

void SetFontBold(QWidget& widget, bool bold) {
  ChangeFont(widget, [&](QFont& font) { font.setBold(bold); });
}

void SetFontItalic(QWidget& widget, bool italic) {
  ChangeFont(widget, [&](QFont& font) { font.setItalic(italic); });
}

void SetFontUnderline(QWidget& widget, bool underline) {
  ChangeFont(widget, [&](QFont& font) { font.setUnderline(underline); });
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  // Both roles are set because labels draw their text with WindowText and editable fields with
  // Text.
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::WindowText, colour);
  widget.setPalette(palette);
}

}  // namespace controls
