/*
 * Exercises how the language choice is read from and written to "Langage.txt". It covers the
 * tolerant parser of the file's lines, the start-up order (detection first, then the file), where
 * the file goes when the resources folder is missing or read-only, and how links, pipes and
 * failing writes are handled. The tests set the globals LangageIndex, LangageAutomatic and
 * LangageFile directly and reset them with StartOfRun. They script the system language and record
 * message boxes instead of showing them. The fixture creates and destroys the app around each
 * test; the location tests make their own bundle and do this by hand.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "HangGuard.h"
#include "LangageTestSupport.h"
#include "ReadOnlyFolder.h"
#include "TestBundle.h"
#include "app/App.h"
#include "i18n/AppTexts.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "platform/Errors.h"

using namespace i18n_test;
using testing_support::TestBundle;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A marker instead of empty bytes, so a missing file never equals expected empty content such as
  // the "empty file" case.
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll();
}

// True only if the file opened and every byte went out; a short write counts as failure.
bool WriteAll(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(content) == content.size();
}

// The user-folder location that the location tests expect when the resources folder cannot hold
// the file.
QString UserLangageFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/Brelmoor/Langage.txt";
}

// The language part of the start-up: detection, then "Langage.txt".
void StartUp() {
  // StartOfRun comes first so the unsupported-language notice may appear again and no earlier file
  // is kept.
  StartOfRun();
  LangageIndex = GetAutoLangage();
  // As the tests below show, this reads an existing file over the detection, or writes the
  // detection when no file exists.
  LangageFile = OpenLangageFile();
}

class LangageFile_ : public ::testing::Test {
 protected:
  void SetUp() override { CreateApp(); }
  void TearDown() override { DestroyApp(); }
  TestBundle bundle_;
  // The file sits in the bundle's resources folder, the first place the start-up tries.
  QString FilePath() const { return bundle_.ResourcesPath() + "/Langage.txt"; }
};

}  // namespace

TEST_F(LangageFile_, ReadingSetsTheLanguageState) {
  const struct {
    const char* name;
    QByteArray content;
    const char* system;
    int index;
    bool automatic;
    size_t notices;
  } cases[] = {
      {"automatic wins over line 3", "Version = 1\nAutomatic = true\nLangage index = 2\n", "en-US",
       0, true, 0},
      {"fixed choice", "Version = 1\nAutomatic = false\nLangage index = 1\n", "de-DE", 1, false, 0},
      {"CRLF", "Version = 1\r\nAutomatic = false\r\nLangage index = 2\r\n", "en-US", 2, false, 0},
      {"CR, no final end", "Version = 1\rAutomatic = false\rLangage index = 1", "en-US", 1, false,
       0},
      {"tabs and blanks", "Version = 1\nAutomatic =\t  true \t\nLangage index = 0\n", "de-DE", 2,
       true, 0},
      {"upper case", "Version = 1\nAutomatic = TRUE\nLangage index = 0\n", "fr-FR", 1, true, 0},
      {"full stop after true", "Version = 1\nAutomatic = true.\nLangage index = 2\n", "en-US", 2,
       false, 0},
      {"colon for =", "Version = 1\nAutomatic : true\nLangage index = 1\n", "de-DE", 1, false, 0},
      {"no blank before the number", "Version = 1\nAutomatic = false\nLangage index=2\n", "en-US",
       2, false, 0},
      {"index 7", "Version = 1\nAutomatic = false\nLangage index = 7\n", "fr-FR", 1, true, 0},
      {"index 7, unsupported system", "Version = 1\nAutomatic = false\nLangage index = 7\n",
       "ja-JP", 0, false, 1},
      {"index 1e300", "Version = 1\nAutomatic = false\nLangage index = 1e300\n", "de-DE", 2, true,
       0},
      {"no number", "Version = 1\nAutomatic = false\nLangage index = abc\n", "fr-FR", 0, false, 0},
      {"no number, automatic not said", "Version = 1\nAutomatic\nLangage index =\n", "de-DE", 0,
       false, 0},
      {"no number, automatic", "Version = 1\nAutomatic = true\nLangage index = abc\n", "de-DE", 2,
       true, 0},
      {"empty file", "", "fr-FR", 0, false, 0},
      {"empty file, unsupported system", "", "ja-JP", 0, false, 0},
      {"version line only", "Version = 1\n", "de-DE", 0, false, 0},
      {"no second line", "Version = 1\n\nLangage index = 2\n", "en-US", 2, false, 0},
      {"later lines ignored",
       "Version = 1\nAutomatic = false\nLangage index = 1\nAutomatic = true\nLangage index = 2\n",
       "de-DE", 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteAll(FilePath(), c.content));
    // Made per row so that any fallback to detection sees this row's locale.
    ScriptedSystemLanguage system({QString::fromUtf8(c.system)});
    RecordedBoxes boxes;
    StartOfRun();
    // Deliberately wrong starting values (index 9 and the opposite automatic flag), so every
    // expected value must come from the reading and not from a previous row.
    LangageIndex = 9;
    LangageAutomatic = !c.automatic;
    LangageFile = platform::FolderItem(FilePath());
    ReadLangageFile();
    EXPECT_EQ(LangageIndex, c.index);
    EXPECT_EQ(LangageAutomatic, c.automatic);
    EXPECT_EQ(boxes.boxes.size(), c.notices);
    EXPECT_EQ(ReadAll(FilePath()), c.content) << "reading must not change the file";
  }
}

TEST_F(LangageFile_, ANamedPipeInItsPlaceIsAMissingFile) {
  // Opening a FIFO for reading blocks until a writer appears, so this test runs under a guard.
  testing_support::HangGuard guard(60);
  ASSERT_EQ(::mkfifo(QFile::encodeName(FilePath()).constData(), 0600), 0);
  ScriptedSystemLanguage system({"de-DE"});
  RecordedBoxes boxes;

  // Read alone, it leaves the language as it was.
  StartOfRun();
  LangageIndex = 1;
  LangageAutomatic = false;
  LangageFile = platform::FolderItem(FilePath());
  ReadLangageFile();
  EXPECT_EQ(LangageIndex, 1);
  EXPECT_FALSE(LangageAutomatic);

  // At start-up it is missing: the detection stands and a real file takes its place.
  StartUp();
  // The de-DE detection gives 2, and the pipe is replaced by a regular file holding that
  // detection.
  EXPECT_EQ(LangageIndex, 2);
  EXPECT_TRUE(LangageAutomatic);
  EXPECT_TRUE(QFileInfo(FilePath()).isFile());
  EXPECT_EQ(ReadAll(FilePath()), "Version = 1\nAutomatic = true\nLangage index = 2\n");
  EXPECT_TRUE(boxes.boxes.empty());
}

// A link in the place of "Langage.txt" is written through only to a regular file, which the user
// may keep elsewhere on purpose; a link to anything else is replaced by the file itself, and
// what it points at is left as it was.
TEST_F(LangageFile_, AChoiceIsWrittenThroughALinkOnlyToARegularFile) {
  testing_support::HangGuard guard(60);
  enum class Target { NamedPipe, Folder, Nothing, RegularFile };
  const struct {
    const char* name;
    Target target;
  } cases[] = {{"pipe", Target::NamedPipe},
               {"folder", Target::Folder},
               {"dangling", Target::Nothing},
               {"regular", Target::RegularFile}};
  const QByteArray choice = "Version = 1\nAutomatic = false\nLangage index = 2\n";
  RecordedBoxes boxes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = bundle_.Root() + "/elsewhere-" + c.name;
    const QByteArray targetName = QFile::encodeName(target);
    switch (c.target) {
      case Target::NamedPipe:
        ASSERT_EQ(::mkfifo(targetName.constData(), 0600), 0);
        break;
      case Target::Folder:
        ASSERT_TRUE(QDir().mkdir(target));
        break;
      case Target::Nothing:
        break;
      case Target::RegularFile:
        ASSERT_TRUE(WriteAll(target, "Version = 1\nAutomatic = true\nLangage index = 0\n"));
        break;
    }
    // QFile::link will not overwrite an existing entry, so the previous row's file or link is
    // removed first.
    QFile::remove(FilePath());
    ASSERT_TRUE(QFile::link(target, FilePath()));
    LangageFile = platform::FolderItem(FilePath());
    LangageIndex = 2;
    LangageAutomatic = false;

    // Index 2 with automatic false is what every target must end up holding, as choice shows.
    EXPECT_TRUE(WriteLangageFile());
    struct stat info {};
    // lstat looks at the target entry itself without following anything; in the dangling case it
    // must fail because nothing was created there.
    const bool targetStands = ::lstat(targetName.constData(), &info) == 0;
    switch (c.target) {
      case Target::NamedPipe:
        EXPECT_TRUE(targetStands && S_ISFIFO(info.st_mode)) << "the pipe is still a pipe";
        break;
      case Target::Folder:
        EXPECT_TRUE(targetStands && S_ISDIR(info.st_mode));
        // The folder is left empty: nothing was written into it.
        EXPECT_TRUE(QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot));
        break;
      case Target::Nothing:
        EXPECT_FALSE(targetStands) << "nothing is made at the link's target";
        break;
      case Target::RegularFile:
        EXPECT_EQ(ReadAll(target), choice);
        EXPECT_TRUE(QFileInfo(FilePath()).isSymLink()) << "the link stays";
        break;
    }
    if (c.target != Target::RegularFile) {
      EXPECT_FALSE(QFileInfo(FilePath()).isSymLink()) << "the link itself is replaced";
      EXPECT_EQ(ReadAll(FilePath()), choice);
    }
    // No temporary or leftover file remains next to Langage.txt after any of the four cases.
    EXPECT_EQ(QDir(bundle_.ResourcesPath())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"Langage.txt"})
        << "nothing is left beside it";
  }
  // A replaced link is not a failure, so no row raised a message box.
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LangageFile_, ReadingOrWritingBeforeTheFileIsOpenedThrows) {
  // With no file chosen, both calls throw NilObjectException instead of writing anywhere.
  LangageFile.reset();
  EXPECT_THROW(ReadLangageFile(), platform::NilObjectException);
  EXPECT_THROW(WriteLangageFile(), platform::NilObjectException);
}

TEST_F(LangageFile_, FirstStartWritesTheDetectionAndLaterStartsReadIt) {
  // The first start writes the detection; the second start reads it back unchanged. For ja-JP the
  // file holds automatic false and index 0. The notice still comes at the second start because
  // StartUp runs the detection before it reads the file, and StartOfRun allows the warning again.
  const struct {
    const char* system;
    QByteArray bytes;
    int index;
    bool automatic;
    size_t noticesPerStart;
  } cases[] = {
      {"en-US", "Version = 1\nAutomatic = true\nLangage index = 0\n", 0, true, 0},
      {"fr-FR", "Version = 1\nAutomatic = true\nLangage index = 1\n", 1, true, 0},
      {"de-AT", "Version = 1\nAutomatic = true\nLangage index = 2\n", 2, true, 0},
      {"ja-JP", "Version = 1\nAutomatic = false\nLangage index = 0\n", 0, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    QFile::remove(FilePath());
    ScriptedSystemLanguage system({QString::fromUtf8(c.system)});
    RecordedBoxes boxes;

    StartUp();
    ASSERT_TRUE(LangageFile.has_value());
    EXPECT_EQ(LangageFile->Path(), FilePath());
    EXPECT_EQ(ReadAll(FilePath()), c.bytes);
    EXPECT_EQ(LangageIndex, c.index);
    EXPECT_EQ(LangageAutomatic, c.automatic);
    EXPECT_EQ(boxes.boxes.size(), c.noticesPerStart);

    StartUp();
    EXPECT_EQ(ReadAll(FilePath()), c.bytes);
    EXPECT_EQ(LangageIndex, c.index);
    EXPECT_EQ(LangageAutomatic, c.automatic);
    EXPECT_EQ(boxes.boxes.size(), 2 * c.noticesPerStart) << "the notice comes at every start";
  }
}

TEST_F(LangageFile_, AChosenLanguageSurvivesTheNextStart) {
  ScriptedSystemLanguage system({"en-GB"});
  StartUp();
  LangageAutomatic = false;
  LangageIndex = 2;
  ASSERT_TRUE(WriteLangageFile());
  // Writing twice leaves the same bytes as writing once, so the file is rewritten and not appended
  // to.
  ASSERT_TRUE(WriteLangageFile());
  EXPECT_EQ(ReadAll(FilePath()), "Version = 1\nAutomatic = false\nLangage index = 2\n");

  // The en-GB detection gives 0, but the fixed choice of 2 in the file wins.
  StartUp();
  EXPECT_EQ(LangageIndex, 2);
  EXPECT_FALSE(LangageAutomatic);
}

TEST(LangageFileLocation, WithoutAWritableResourcesFolderTheUserFolderIsUsed) {
  CreateApp();
  // A bundle without a resources folder, so the file has to go to the user's configuration folder.
  TestBundle bundle(/*withResources=*/false);
  ScriptedSystemLanguage system({"fr-FR"});
  // The user path lies outside the bundle, so a file from an earlier test could still be there.
  QFile::remove(UserLangageFilePath());

  StartUp();
  ASSERT_TRUE(LangageFile.has_value());
  EXPECT_EQ(LangageFile->Path(), UserLangageFilePath());
  // The fr-FR detection gives index 1, written as automatic.
  EXPECT_EQ(ReadAll(UserLangageFilePath()), "Version = 1\nAutomatic = true\nLangage index = 1\n");
  EXPECT_FALSE(QFile::exists(bundle.ResourcesPath() + "/Langage.txt"));

  // The choice kept there is read back at the next start.
  LangageAutomatic = false;
  LangageIndex = 2;
  ASSERT_TRUE(WriteLangageFile());
  StartUp();
  EXPECT_EQ(LangageIndex, 2);
  EXPECT_FALSE(LangageAutomatic);
  DestroyApp();
}

TEST(LangageFileLocation, AReadOnlyResourcesFolderIsLeftAlone) {
  CreateApp();
  TestBundle bundle;
  ScriptedSystemLanguage system({"de-DE"});
  QFile::remove(UserLangageFilePath());
  {
    // The folder becomes writable again when this block ends, before the checks below run.
    testing_support::ReadOnlyFolder readOnly(bundle.ResourcesPath());
    if (!readOnly.Done()) GTEST_SKIP() << "the folder cannot be made read-only here";
    StartUp();
  }
  EXPECT_EQ(LangageFile->Path(), UserLangageFilePath());
  EXPECT_EQ(ReadAll(UserLangageFilePath()), "Version = 1\nAutomatic = true\nLangage index = 2\n");
  // The read-only resources folder did not receive a file.
  EXPECT_FALSE(QFile::exists(bundle.ResourcesPath() + "/Langage.txt"));
  DestroyApp();
}

TEST(LangageFileLocation, AReadOnlyInstallationKeepsItsOwnLanguageAndWritesTheUsersChoiceAside) {
  CreateApp();
  TestBundle bundle;
  const QString installed = bundle.ResourcesPath() + "/Langage.txt";
  const QByteArray german = "Version = 1\nAutomatic = false\nLangage index = 2\n";
  ASSERT_TRUE(WriteAll(installed, german));
  ScriptedSystemLanguage system({"en-US"});
  RecordedBoxes boxes;
  QFile::remove(UserLangageFilePath());
  // Unlike the previous test, the folder stays read-only for the rest of the test.
  testing_support::ReadOnlyFolder readOnly(bundle.ResourcesPath());
  if (!readOnly.Done()) GTEST_SKIP() << "the folder cannot be made read-only here";

  // The installation's file is read and not copied.
  StartUp();
  // The installed fixed choice of 2 wins over the en-US detection of 0.
  EXPECT_EQ(LangageIndex, 2);
  EXPECT_FALSE(LangageAutomatic);
  EXPECT_EQ(LangageFile->Path(), installed);
  EXPECT_FALSE(QFile::exists(UserLangageFilePath()));
  // SetAppLangage rereads the language state, so the texts come out in German.
  SetAppLangage();
  EXPECT_EQ(StrWelcome1, "Willkommen auf diesem Spiel") << "every localisation reads it again";

  // A new choice goes to the user's folder and wins from then on.
  LangageIndex = 1;
  // Writing the new choice redirects LangageFile to the user path and leaves the installed file
  // untouched.
  ASSERT_TRUE(WriteLangageFile());
  EXPECT_EQ(ReadAll(UserLangageFilePath()), "Version = 1\nAutomatic = false\nLangage index = 1\n");
  EXPECT_EQ(ReadAll(installed), german);
  EXPECT_EQ(LangageFile->Path(), UserLangageFilePath());
  // At the next start the user's file wins over the installation's.
  StartUp();
  EXPECT_EQ(LangageIndex, 1);
  EXPECT_EQ(LangageFile->Path(), UserLangageFilePath());
  EXPECT_TRUE(boxes.boxes.empty());
  DestroyApp();
}

TEST_F(LangageFile_, AFailingWriteChangesNothingAndSaysSo) {
  const QByteArray before = "Version = 1\nAutomatic = false\nLangage index = 2\n";
  ASSERT_TRUE(WriteAll(FilePath(), before));
  ScriptedSystemLanguage system({"de-DE"});
  RecordedBoxes boxes;
  LangageFile = platform::FolderItem(FilePath());
  LangageIndex = 1;
  LangageAutomatic = true;
  AutoLangageIndex = 0;

  // No file may grow beyond a few bytes: every write fails, also for the superuser.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past the size limit raises SIGXFSZ, which would end the process, so the signal is
  // ignored during the write.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = saved;
  tiny.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool written = WriteLangageFile();
  // Both the limit and the handler are restored right after the single write, so the reads below
  // work normally.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadAll(FilePath()), before);
  // Only Langage.txt remains among the files, so no partly written file is left behind.
  EXPECT_EQ(QDir(bundle_.ResourcesPath()).entryList(QDir::Files), QStringList{"Langage.txt"});
  EXPECT_EQ(LangageIndex, 1);
  EXPECT_TRUE(LangageAutomatic);
  // A failed write leaves the index, the automatic flag and the detected index as they were.
  EXPECT_EQ(AutoLangageIndex, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].icon, platform::MessageIcon::Caution);
  EXPECT_EQ(boxes.boxes[0].title, "Attention !") << "worded in the current language, French";
  EXPECT_TRUE(boxes.boxes[0].text.contains("Langage.txt"));
}

TEST_F(LangageFile_, AWriteIntoAMissingFolderReportsIt) {
  RecordedBoxes boxes;
  LangageFile = platform::FolderItem(bundle_.Root() + "/NoSuchFolder/Langage.txt");
  LangageIndex = 0;
  LangageAutomatic = false;
  // LangageIndex 0 makes the notice English; its text is the file name, then the reason.
  EXPECT_FALSE(WriteLangageFile());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].title, "Warning !");
  EXPECT_EQ(boxes.boxes[0].text, "Langage.txt\nDestination does not exist.");
}

TEST(LangageFileLocation, StartUpGoesOnWhenNoPlaceCanBeWritten) {
  CreateApp();
  TestBundle bundle(/*withResources=*/false);
  // A configuration folder below a plain file can never be created, not even by the superuser.
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  const QString blocker = bundle.Root() + "/plain-file";
  ASSERT_TRUE(WriteAll(blocker, "x"));
  // GenericConfigLocation follows XDG_CONFIG_HOME, and a path below a plain file can never be
  // created.
  qputenv("XDG_CONFIG_HOME", (blocker + "/config").toUtf8());
  ScriptedSystemLanguage system({"fr-FR"});
  RecordedBoxes boxes;

  EXPECT_NO_THROW(StartUp());
  // No throw here means LangageFile has a value even though nothing could be written, since a
  // missing file object throws NilObjectException.
  EXPECT_NO_THROW(ReadLangageFile());
  // Restored before the checks so later tests see the real configuration folder.
  qputenv("XDG_CONFIG_HOME", savedConfig);

  EXPECT_EQ(LangageIndex, 1) << "the detection stands";
  EXPECT_TRUE(LangageAutomatic);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The one notice is in French because the fr-FR detection set index 1.
  EXPECT_EQ(boxes.boxes[0].text, "Langage.txt\nLa destination n'existe pas.");
  DestroyApp();
}
