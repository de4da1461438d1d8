/*
 * Checks that IsRegularFile, OpenRegularFile, OpenSound and OpenPicture accept a regular file or a
 * symbolic link to one. They must refuse named pipes, links to them, folders, devices and missing
 * paths. Make builds each kind of entry with POSIX and Qt calls. The test then runs every kind
 * through all four functions under a hang guard, so an open that waits on a pipe shows as a hang
 * rather than a pass.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "HangGuard.h"
#include "TestBundle.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "platform/SoundClip.h"

using platform::FolderItem;

namespace {

enum class Kind { Regular, LinkToRegular, NamedPipe, LinkToNamedPipe, Folder, Device, Missing };

// Puts an entry of that kind at path; a regular file is a copy of source.
bool Make(Kind kind, const QString& path, const QString& source) {
  const QByteArray name = QFile::encodeName(path);
  switch (kind) {
    case Kind::Regular:
      return QFile::copy(source, path);
    case Kind::LinkToRegular:
      // The link points at a sibling copy ending in .real, so the functions are given the link and
      // must follow it.
      return QFile::copy(source, path + ".real") && QFile::link(path + ".real", path);
    case Kind::NamedPipe:
      // A FIFO with no writer makes a plain open for reading block, which is the waiting the test
      // must not see.
      return ::mkfifo(name.constData(), 0600) == 0;
    case Kind::LinkToNamedPipe:
      return ::mkfifo(QFile::encodeName(path + ".pipe").constData(), 0600) == 0 &&
             QFile::link(path + ".pipe", path);
    case Kind::Folder:
      return QDir().mkdir(path);
    case Kind::Device:
      // A link to the null device stands for a device entry, since making a device node needs
      // privileges.
      return QFile::link(QStringLiteral("/dev/null"), path);
    case Kind::Missing:
      // Nothing is created, so the path stays absent and Make still reports success.
      return true;
  }
  return false;
}

}  // namespace

TEST(RegularFile, OnlyARegularFileIsReadAndNothingElseIsWaitedFor) {
  testing_support::HangGuard guard(60);
  QTemporaryDir dir;
  const QString built = testing_support::BuiltResourcesPath();
  const struct {
    const char* name;
    Kind kind;
    bool read;
  } cases[] = {
      {"regular", Kind::Regular, true},
      {"link to regular", Kind::LinkToRegular, true},
      {"named pipe", Kind::NamedPipe, false},
      {"link to a named pipe", Kind::LinkToNamedPipe, false},
      {"folder", Kind::Folder, false},
      {"device", Kind::Device, false},
      {"missing", Kind::Missing, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Numbered base names keep each case's entries apart from the previous ones.
    const QString base = dir.path() + "/" + QString::number(n++);
    const QString clip = base + ".wav", picture = base + ".jpg", text = base + ".txt";
    ASSERT_TRUE(Make(c.kind, clip, built + "/click.wav"));
    ASSERT_TRUE(Make(c.kind, picture, built + "/NewGo.jpg"));
    ASSERT_TRUE(Make(c.kind, text, built + "/Info.ini"));

    EXPECT_EQ(platform::IsRegularFile(text), c.read);
    QFile file;
    EXPECT_EQ(platform::OpenRegularFile(text, file), c.read);
    EXPECT_EQ(file.isOpen(), c.read);
    // A readable case must also yield content, not only report the file open.
    if (c.read) EXPECT_FALSE(file.readAll().isEmpty());
    EXPECT_EQ(platform::OpenSound(FolderItem(clip)) != nullptr, c.read);
    EXPECT_EQ(platform::OpenPicture(FolderItem(picture)) != nullptr, c.read);
  }
}
