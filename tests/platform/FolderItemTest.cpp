/*
 * Tests FolderItem paths and the executable lookup. A child path is formed even below a missing
 * folder, names that would leave their folder are refused, parents walk up to the root, and names
 * reach the disk byte for byte.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestBundle.h"
#include "platform/ApplicationFiles.h"
#include "platform/FolderItem.h"

using platform::FolderItem;

TEST(FolderItem, ChildIsFormedEvenBelowAMissingFolder) {
  QTemporaryDir dir;
  const FolderItem missing = *FolderItem(dir.path()).Child(QStringLiteral("nowhere"));
  const auto child = missing.Child(QStringLiteral("Sac (paquet de 10)-g.jpg"));
  ASSERT_TRUE(child.has_value());
  EXPECT_FALSE(child->Exists());
  EXPECT_EQ(child->Path(), dir.path() + QStringLiteral("/nowhere/Sac (paquet de 10)-g.jpg"));
  EXPECT_EQ(child->Name(), QStringLiteral("Sac (paquet de 10)-g.jpg"));
}

// Empty names, "." and "..", and any name containing a slash are refused, so a child is always
// directly inside its folder.
TEST(FolderItem, ChildStaysInsideItsFolder) {
  const FolderItem folder(QStringLiteral("/tmp/some"));
  for (const char* name : {"", ".", "..", "a/b", "../x"})
    EXPECT_FALSE(folder.Child(QString::fromUtf8(name)).has_value()) << name;
}

TEST(FolderItem, ParentsUpToTheRoot) {
  const FolderItem item(QStringLiteral("/a/b/c"));
  EXPECT_EQ(item.Parent()->Path(), QStringLiteral("/a/b"));
  // Three steps up from /a/b/c reach "/", and the root itself has no parent.
  EXPECT_EQ(item.Parent()->Parent()->Parent()->Path(), QStringLiteral("/"));
  EXPECT_FALSE(FolderItem(QStringLiteral("/")).Parent().has_value());
}

TEST(FolderItem, ExactUtf8NamesReachTheDisk) {
  QTemporaryDir dir;
  const QString name = QStringLiteral("touche-entr\u00e9e-90x118.png");
  QFile file(dir.path() + u'/' + name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(FolderItem(dir.path()).Child(name)->Exists());
  // The decomposed spelling is another name.
  EXPECT_FALSE(
      FolderItem(dir.path()).Child(QStringLiteral("touche-entre\u0301e-90x118.png"))->Exists());
}

// For its lifetime, a TestBundle places the executable at Root/bin/countlark. After it is
// destroyed, the process's real path returns.
TEST(ApplicationFiles, ExecutableComesFromTheProcessUnlessATestPlacesOne) {
  const auto real = platform::ApplicationExecutable();
  ASSERT_TRUE(real.has_value());
  EXPECT_TRUE(real->Exists());
  {
    testing_support::TestBundle bundle;
    EXPECT_EQ(platform::ApplicationExecutable()->Path(), bundle.Root() + "/bin/countlark");
  }
  EXPECT_EQ(platform::ApplicationExecutable()->Path(), real->Path());
}
