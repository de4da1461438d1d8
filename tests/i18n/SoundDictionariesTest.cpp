/*
 * Checks the sound dictionaries that SetGameLangage builds for a language. It covers which clip
 * files are opened and in what order, the keys and sizes of SoundsByText and SoundsByNumber, that
 * each clip file is opened at most once per run and reused by later builds, that a missing clip
 * becomes a null entry, and what lookups throw. OpenedFiles watches the resources folder through
 * inotify to see each file open.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QLabel>
#include <QStringList>

#include "TestBundle.h"
#include "app/MainWindow.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "i18n/SoundDictionaries.h"
#include "platform/Errors.h"

using testing_support::TestBundle;

namespace {

// The sound clips opened in a folder, in the order the kernel saw the opens.
class OpenedFiles {
 public:
  explicit OpenedFiles(const QString& folder) {
    // Non-blocking, so Take stops once the queue is drained instead of waiting for more events.
    fd_ = inotify_init1(IN_NONBLOCK);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.toLocal8Bit().constData(), IN_OPEN);
  }
  ~OpenedFiles() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }

  // The clips opened since the last call; a file opened several times in a row counts once.
  QStringList Take() {
    QStringList names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t length = read(fd_, buffer, sizeof buffer);
      // An empty queue makes read fail with no data, which ends the loop.
      if (length <= 0) break;
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // Events on the watched folder itself carry no name (len 0) and are skipped by the
        // extension test.
        const QString name = event->len ? QString::fromUtf8(event->name) : QString();
        // Only back-to-back repeats collapse: opens of A, A, B, A give A, B, A.
        if (name.endsWith(".mp3") && (names.isEmpty() || names.last() != name)) names << name;
        // Each record is the fixed header followed by len bytes of name, padding included.
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_ = -1;
};

// The expected French order: 8 sentences, the click-here clip with its shorter "frSDSt" prefix, 18
// more sentences, then the numbers 0 to 100. That makes 27 text clips and 101 number clips.
QStringList FrenchFilingOrder() {
  QStringList names;
  for (const char* key : {"Hello", "Welcome1", "Welcome2", "ClicToStart", "SacVal", "ByeBye",
                          "ClicToQuit", "SelectVoice"})
    names << QStringLiteral("frSDStr%1.mp3").arg(key);
  names << "frSDStClicIci.mp3";
  for (const char* key :
       {"Learn20", "Learn100", "Read20", "Read100", "Add20", "Add100", "GameChoice",
        "ThisTheNumber", "GoToNextNumber", "BravoGoodNumber", "ErrorBadNumber", "NumberToWrite",
        "WriteThisNum", "EgalWhat", "BravoGoodSum", "ErrorBadSum", "Plus", "Repeat"})
    names << QStringLiteral("frSDStr%1.mp3").arg(key);
  for (int n = 0; n <= 100; ++n) names << QStringLiteral("frSD_%1.mp3").arg(n);
  return names;
}

class Dictionaries : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bundle_.CopyAllBuiltResources()); }
  void Build(int langage) {
    LangageIndex = langage;
    SetGameLangage();
  }
  TestBundle bundle_;
};

}  // namespace

TEST_F(Dictionaries, FrenchBuildOpensTheFrenchFilesInFilingOrderOnce) {
  OpenedFiles opened(bundle_.ResourcesPath());
  ASSERT_TRUE(opened.Ok());
  Build(1);
  // Joined into one string so a failure shows both lists in full.
  EXPECT_EQ(opened.Take().join('\n').toStdString(), FrenchFilingOrder().join('\n').toStdString());
  ASSERT_TRUE(SoundsByText && SoundsByNumber);
  EXPECT_EQ(SoundsByText->size(), 27);
  EXPECT_EQ(SoundsByNumber->size(), 101);
  EXPECT_EQ(SoundOfText(StrClicIci)->Name(), "frSDStClicIci.mp3");
  EXPECT_EQ(SoundOfText(StrSelectVoice)->Name(), "frSDStrSelectVoice.mp3");
  EXPECT_EQ(SoundOfNumber(27)->Name(), "frSD_27.mp3");
  // This text has no clip, so it is not a key.
  EXPECT_FALSE(SoundsByText->contains(StrRestartLangage));

  // A second build opens nothing and files the very same clips in new dictionaries.
  const std::shared_ptr<TextSoundMap> firstTexts = SoundsByText;
  const std::shared_ptr<NumberSoundMap> firstNumbers = SoundsByNumber;
  Build(1);
  EXPECT_TRUE(opened.Take().isEmpty());
  EXPECT_NE(SoundsByText, firstTexts);
  EXPECT_NE(SoundsByNumber, firstNumbers);
  EXPECT_EQ(*SoundsByText, *firstTexts);
  EXPECT_EQ(*SoundsByNumber, *firstNumbers);
}

TEST_F(Dictionaries, EnglishBuildThenFrenchBuildSwitchTheKeys) {
  OpenedFiles opened(bundle_.ResourcesPath());
  ASSERT_TRUE(opened.Ok());
  Build(0);
  // The English file names do not all share one letter case, so each is compared exactly as built.
  EXPECT_TRUE(opened.Take().contains("ensdstrread20.mp3"));
  // English has 26 text keys, one fewer than French.
  EXPECT_EQ(SoundsByText->size(), 26);
  EXPECT_EQ(SoundOfText("Read numbers (up to 20)")->Name(), "ensdstrread20.mp3");
  EXPECT_EQ(SoundOfText(" + ")->Name(), "enSDStrPlus.mp3");

  Build(1);
  EXPECT_EQ(SoundOfText(" + ")->Name(), "frSDStrPlus.mp3");
  // After the French build the English sentence is no longer a key.
  EXPECT_THROW(SoundOfText("Read numbers (up to 20)"), platform::KeyNotFoundException);
  EXPECT_EQ(SoundOfText("Lire les nombres (jusqu'à 20)")->Name(), "frSDStrRead20.mp3");

  Build(2);
  EXPECT_EQ(SoundOfText("Hier wird die Nummer")->Name(), "deSDStrThisTheNumber.mp3");
  EXPECT_EQ(SoundOfNumber(100)->Name(), "deSD_100.mp3");
}

TEST_F(Dictionaries, AMissingNumberClipIsSilenceAndIsNotTriedAgain) {
  ASSERT_TRUE(bundle_.RemoveResource("enSD_42.mp3"));
  Build(0);
  ASSERT_TRUE(SoundsByNumber->contains(42));
  // Key 42 is present but maps to null, while its neighbours load normally.
  EXPECT_EQ(SoundOfNumber(42), nullptr);
  EXPECT_EQ(SoundOfNumber(41)->Name(), "enSD_41.mp3");
  EXPECT_EQ(SoundOfNumber(43)->Name(), "enSD_43.mp3");

  // Putting the file back during the run changes nothing: the clip was tried once.
  ASSERT_TRUE(bundle_.CopyBuiltResource("enSD_42.mp3"));
  OpenedFiles opened(bundle_.ResourcesPath());
  Build(0);
  EXPECT_EQ(SoundOfNumber(42), nullptr);
  EXPECT_TRUE(opened.Take().isEmpty());
}

TEST_F(Dictionaries, LookupsOutsideTheDictionariesThrow) {
  // Before any build the dictionaries are null, so lookups throw NilObjectException instead of
  // KeyNotFoundException.
  EXPECT_THROW(SoundOfText("Welcome to this game"), platform::NilObjectException);
  EXPECT_THROW(SoundOfNumber(0), platform::NilObjectException);
  Build(0);
  EXPECT_THROW(SoundOfNumber(-1), platform::KeyNotFoundException);
  EXPECT_THROW(SoundOfNumber(101), platform::KeyNotFoundException);
  // Keys must match exactly: a trailing blank is enough to miss.
  EXPECT_THROW(SoundOfText("Welcome to this game "), platform::KeyNotFoundException);
}

TEST_F(Dictionaries, WelcomeLabelFollowsTheLanguage) {
  // Index 3 leaves no dictionaries and empty welcome lines, shown by the label holding only its
  // line break.
  Build(3);
  EXPECT_EQ(SoundsByText, nullptr);
  EXPECT_EQ(SoundsByNumber, nullptr);
  EXPECT_EQ(MWInstance()->LabelBienvue->text(), "\n");

  Build(0);
  EXPECT_EQ(MWInstance()->LabelBienvue->text(), "Welcome to this game\nto learn to count !");
  const std::shared_ptr<TextSoundMap> english = SoundsByText;
  // Unlike 3, index -1 keeps the previous dictionaries and texts.
  Build(-1);
  EXPECT_EQ(SoundsByText, english) << "an unknown language keeps the dictionaries";
  EXPECT_EQ(StrGameChoice, "Choose your game");
  Build(2);
  EXPECT_EQ(MWInstance()->LabelBienvue->text(),
            "Willkommen auf diesem Spiel\nzu lernen, zu zählen !");
}
