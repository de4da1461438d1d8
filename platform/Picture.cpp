/*
 * Loads a picture from a file opened as a regular file, keeping only what the image reader
 * recognises as JPEG or PNG.
 */
#include "platform/Picture.h"

#include <QImageReader>

#include "platform/RegularFile.h"

namespace platform {

Picture OpenPicture(const FolderItem& file) {
  QFile in;
  if (!OpenRegularFile(file.Path(), in)) return nullptr;
  QImageReader reader(&in);
  const QByteArray format = reader.format();
  // The format comes from the file's content.
  if (format != "jpeg" && format != "png") return nullptr;
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_shared<const QPixmap>(QPixmap::fromImage(std::move(image)));
}

}  // namespace platform
