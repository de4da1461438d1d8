#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include "TestBundle.h"
#include "TestSounds.h"
#include "app/App.h"
#include "app/DocFileTypes.h"
#include "app/MainWindow.h"
#include "app/MenuItems.h"
#include "app/SoundQueue.h"
#include "countlark/Version.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "i18n/SoundDictionaries.h"
#include "platform/MessageBox.h"

using testing_support::TestBundle;

namespace {

// Start-up paints the whole window, then runs what its first frame does not show; on a busy
// machine that takes many seconds. The limit is only a safety net against a hang.
constexpr int kStartUpLimitMs = 120000;

struct StartCase {
  const char* name;
  const char* langageFile;  // null: no "Langage.txt" yet
  const char* systemLanguage;
  int index;
  bool automatic;
  QStringList fileLines;
  int notices;  // unsupported-language notices
  const char* updaterMessage;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

const StartCase kCases[] = {
    {"FirstStartEnglish",
     nullptr,
     "en_US",
     0,
     true,
     {"Version = 1", "Automatic = true", "Langage index = 0"},
     0,
     "Failed to initialize Sparkle"},
    {"FirstStartFrench",
     nullptr,
     "fr_FR",
     1,
     true,
     {"Version = 1", "Automatic = true", "Langage index = 1"},
     0,
     "Echec à l'initialisation de Sparkle"},
    {"FirstStartGerman",
     nullptr,
     "de_DE",
     2,
     true,
     {"Version = 1", "Automatic = true", "Langage index = 2"},
     0,
     "Fehler bei der Initialisierung von Sparkle"},
    {"FirstStartUnsupported",
     nullptr,
     "ja_JP",
     0,
     false,
     {"Version = 1", "Automatic = false", "Langage index = 0"},
     1,
     "Failed to initialize Sparkle"},
    {"StoredGermanWinsOverEnglish",
     "Version = 1\nAutomatic = false\nLangage index = 2\n",
     "en_US",
     2,
     false,
     {"Version = 1", "Automatic = false", "Langage index = 2"},
     0,
     "Fehler bei der Initialisierung von Sparkle"},
    {"StoredFrenchOnAnUnsupportedSystem",
     "Version = 1\nAutomatic = false\nLangage index = 1\n",
     "ja_JP",
     1,
     false,
     {"Version = 1", "Automatic = false", "Langage index = 1"},
     1,
     "Echec à l'initialisation de Sparkle"},
};

class StartUp : public ::testing::TestWithParam<StartCase> {
 protected:
  void TearDown() override {
    platform::SetPlayObserver(nullptr);
    SetSystemUiLanguagesForTesting(std::nullopt);
    if (SoundThread) StopSounds();
  }
};

QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST_P(StartUp, SetsLanguageFileWindowAndWelcome) {
  const StartCase& c = GetParam();
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  const QString langageFile = bundle.ResourcesPath() + "/Langage.txt";
  QFile::remove(langageFile);
  if (c.langageFile) {
    QFile file(langageFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.langageFile);
  }
  SetSystemUiLanguagesForTesting(QStringList{QString::fromLatin1(c.systemLanguage)});
  int notices = 0;
  QStringList plainBoxes;
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    if (request.icon == platform::MessageIcon::Information)
      ++notices;
    else
      plainBoxes << request.text;
    return 0;
  });
  QStringList heard;
  platform::SetPlayObserver([&](const platform::SoundClip& clip) { heard << clip.Name(); });

  CreateDocFileTypes();
  App* app = CreateApp();
  app->Event_Open();
  // Where start-up placed the window (the platform may add its frame once it is on screen).
  const QRect placed = MWInstance()->geometry();
  // What the first frame does not show follows that frame.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }, kStartUpLimitMs));

  EXPECT_EQ(LangageIndex, c.index);
  EXPECT_EQ(LangageAutomatic, c.automatic);
  EXPECT_EQ(ReadLines(langageFile), c.fileLines);
  EXPECT_EQ(notices, c.notices);
  EXPECT_EQ(plainBoxes, QStringList{QString::fromUtf8(c.updaterMessage)});

  MW* window = MWInstance();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Countlark  Version %1.%2.%3 (Build %4)")
                                       .arg(countlark::kMajorVersion)
                                       .arg(countlark::kMinorVersion)
                                       .arg(countlark::kBugVersion)
                                       .arg(countlark::kBuildNumber));
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(placed, QRect(available.left(), available.top() + 20, available.width(),
                          available.height() - 20));
  EXPECT_EQ(window->LabelBienvue->text(), StrWelcome1 + "\n" + StrWelcome2);

  ASSERT_NE(SoundThread, nullptr);
  EXPECT_EQ(SoundThread->Sons,
            (QVector<platform::Sound>{SoundOfText(StrWelcome1), SoundOfText(StrWelcome2)}));
  ASSERT_FALSE(heard.isEmpty());
  EXPECT_EQ(heard.first(), SoundOfText(StrWelcome1)->Name());

  // The menus after start-up; the preferences folder exists.
  EXPECT_FALSE(MenuTools()->isVisible());
  EXPECT_FALSE(MenuShowHideTools()->isVisible());
  EXPECT_FALSE(MenuRecent()->isVisible());
  EXPECT_TRUE(MenuCheckUpdate()->isVisible());
  EXPECT_TRUE(
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Brelmoor")
          .exists());
  EXPECT_DOUBLE_EQ(app->Scale, 0.27);
}

INSTANTIATE_TEST_SUITE_P(Table, StartUp, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartUpFailure, AFailingStepIsReportedAndTheWindowStillShows) {
  // No resources folder at all: the language file cannot be written.
  TestBundle bundle(false);
  SetSystemUiLanguagesForTesting(QStringList{"en_US"});
  QStringList boxes;
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    boxes << request.text;
    return 0;
  });
  CreateDocFileTypes();
  App* app = CreateApp();
  app->Event_Open();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }, kStartUpLimitMs));
  EXPECT_FALSE(boxes.isEmpty());
  EXPECT_TRUE(MWInstance()->isVisible());
  EXPECT_NE(SoundThread, nullptr);
  EXPECT_NO_THROW(StopSounds());
  SetSystemUiLanguagesForTesting(std::nullopt);
}
