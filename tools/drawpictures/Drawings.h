#pragma once
// The program's pictures, drawn from code at whatever size the media table gives.
#include <QImage>
#include <QString>

namespace drawings {

// Whether a picture of this accessor name can be drawn.
bool Knows(const QString& accessor);

// Whether the picture of this accessor name has a transparent background (a PNG file).
bool IsTransparent(const QString& accessor);

// Draws the picture of this accessor name over the whole image; false for an unknown name.
bool Draw(const QString& accessor, QImage& image);

}  // namespace drawings
