/*
 * Resets a style to its defaults and checks the controls' version.
 */
#include "controls/TFont.h"

#include "controls/ControlsVersion.h"

void TFont::Init() {
  Name = QStringLiteral("System");
  Size = 0;
  Bold = false;
  Italic = false;
  UnderLine = false;
  Colour = QColor(0, 0, 0);
}

void TFont::CheckVersion() const {
  controls::CheckControlVersion(QStringLiteral("TFont version: ("));
}
