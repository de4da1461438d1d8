/*
 * Checks that OpenPicture, given a FolderItem path, returns a picture at the image's own pixel
 * size for PNG and JPEG files, and null for anything it cannot use.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/Picture.h"

using platform::FolderItem;
using platform::OpenPicture;

TEST(Picture, OpensJpegAndPngAtTheirSize) {
  QTemporaryDir dir;
  QImage image(90, 118, QImage::Format_RGB32);
  image.fill(Qt::yellow);
  ASSERT_TRUE(image.save(dir.path() + "/a.png"));
  ASSERT_TRUE(image.save(dir.path() + "/b.jpg"));
  for (const char* name : {"a.png", "b.jpg"}) {
    auto picture = OpenPicture(FolderItem(dir.path() + "/" + name));
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->size(), QSize(90, 118)) << name;
  }
}

TEST(Picture, MissingOrUnreadableGivesNull) {
  QTemporaryDir dir;
  QFile text(dir.path() + "/fake.jpg");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  QImage image(4, 4, QImage::Format_RGB32);
  ASSERT_TRUE(image.save(dir.path() + "/other.bmp"));
  // The path for other.bmp holds a valid image, so null there means BMP is refused as a format.
  // The empty name leaves only the folder path with a trailing slash.
  for (const char* name : {"missing.png", "fake.jpg", "other.bmp", ""})
    EXPECT_EQ(OpenPicture(FolderItem(dir.path() + "/" + name)), nullptr) << name;
}
