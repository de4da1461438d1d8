#include "platform/Picture.h"

#include <QImageReader>

namespace platform {

Picture OpenPicture(const FolderItem& file) {
  QImageReader reader(file.Path());
  const QByteArray format = reader.format();
  if (format != "jpeg" && format != "png") return nullptr;
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_shared<const QPixmap>(QPixmap::fromImage(std::move(image)));
}

}  // namespace platform
