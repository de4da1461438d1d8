#pragma once
// Style setters shared by the controls' text parts, in the program's units: sizes in pixels,
// size 0 and the name "System" (or no name) meaning the application font's.
#include <QColor>
#include <QString>
#include <cstdint>

class QWidget;

namespace controls {

void SetFontName(QWidget& widget, const QString& name);
void SetFontSize(QWidget& widget, std::int32_t size);
void SetFontBold(QWidget& widget, bool bold);
void SetFontItalic(QWidget& widget, bool italic);
void SetFontUnderline(QWidget& widget, bool underline);
void SetTextColour(QWidget& widget, const QColor& colour);

}  // namespace controls
