// The desktop where downloads land: the desktop folder, else the download folder, never made.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/Desktop.h"

namespace {

// For its life, the user's home is an empty folder of the test's own.
class TemporaryHome {
 public:
  // HOME and XDG_CONFIG_HOME are saved, then pointed at the temporary folder. The config path
  // points to a .config that does not exist, so no user-dirs settings from the real home apply.
  TemporaryHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + "/.config").toUtf8());
  }
  ~TemporaryHome() {
    qputenv("HOME", home_);
    // qgetenv gives an empty value for an unset variable, so an empty saved value is restored by
    // unsetting it.
    if (config_.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", config_);
  }
  QString Path(const char* name) const { return dir_.path() + "/" + name; }

 private:
  QTemporaryDir dir_;
  QByteArray home_, config_;
};

// The lookup is checked in three steps: neither folder exists, then only Downloads, then both, in
// which case Desktop wins. Each lookup must not create any folder.
TEST(Desktop, TheDesktopElseTheDownloadsAndNeitherIsMade) {
  TemporaryHome home;
  EXPECT_EQ(platform::DesktopFolder(), std::nullopt);
  EXPECT_FALSE(QDir(home.Path("Desktop")).exists());
  EXPECT_FALSE(QDir(home.Path("Downloads")).exists());

  ASSERT_TRUE(QDir().mkpath(home.Path("Downloads")));
  EXPECT_EQ(platform::DesktopFolder(), home.Path("Downloads"));
  EXPECT_FALSE(QDir(home.Path("Desktop")).exists());

  ASSERT_TRUE(QDir().mkpath(home.Path("Desktop")));
  EXPECT_EQ(platform::DesktopFolder(), home.Path("Desktop"));
}

// A folder placed for tests counts only while it exists. Passing nullopt removes it again.
TEST(Desktop, ATestFolderCountsOnlyWhileItExists) {
  QTemporaryDir dir;
  platform::SetDesktopFolderForTests(dir.path() + "/desk");
  EXPECT_EQ(platform::DesktopFolder(), std::nullopt);
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/desk"));
  EXPECT_EQ(platform::DesktopFolder(), dir.path() + "/desk");
  platform::SetDesktopFolderForTests(std::nullopt);
}

}  // namespace
