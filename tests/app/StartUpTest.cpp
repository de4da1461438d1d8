#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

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
// machine that takes many seconds. The limit of every wait here is only a safety net.
constexpr int kSafetyNetMs = 120000;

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
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }, kSafetyNetMs));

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

namespace {

// The ways out of a program whose start-up failed.
struct QuitWay {
  const char* name;
  void (*quit)(MW* window);
};

void PrintTo(const QuitWay& way, std::ostream* os) { *os << way.name; }

QPoint CentreOf(MW* window, QWidget* control) {
  return control->mapTo(window, control->rect().center());
}

const QuitWay kQuitWays[] = {
    {"QuitPicture",
     [](MW* window) {
       QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                         CentreOf(window, window->CnvsQuit));
     }},
    {"CtrlQ",
     [](MW* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Q, Qt::ControlModifier); }},
};

class StartUpFailure : public ::testing::TestWithParam<QuitWay> {
 protected:
  void TearDown() override { SetSystemUiLanguagesForTesting(std::nullopt); }
};

}  // namespace

// A step fails before any language is known: the menu bar has lost the menu that the first
// menu step shows.
TEST_P(StartUpFailure, IsReportedInWordsAndTheProgramGoesOnQuietlyUntilItQuits) {
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  SetSystemUiLanguagesForTesting(QStringList{"en_US"});
  QStringList boxes;
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    boxes << request.text;
    return 0;
  });
  CreateDocFileTypes();
  App* app = CreateApp();
  QAction* tools = MenuTools();
  ASSERT_NE(tools, nullptr);
  MainMenuBarInstance()->removeAction(tools);
  ASSERT_EQ(MenuTools(), nullptr);

  app->Event_Open();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }, kSafetyNetMs));
  EXPECT_EQ(boxes.join(" | ").toStdString(), "You are the victim of a near fatal mistake...");
  MW* window = MWInstance();
  ASSERT_TRUE(window->isVisible());
  ASSERT_NE(SoundThread, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, kSafetyNetMs));

  // Over the pictures and off them again: nothing to say, and nothing to report.
  for (QWidget* picture : {static_cast<QWidget*>(window->BBStart), window->CnvsQuit}) {
    QTest::mouseMove(window->windowHandle(), CentreOf(window, picture));
    QTest::mouseMove(window->windowHandle(), QPoint(2, window->height() - 2));
  }
  EXPECT_EQ(boxes.size(), 1);

  // The program's quit ends every running event loop with its status, this one included; a way
  // that did not quit would leave it to the safety net.
  QEventLoop loop;
  QTimer::singleShot(0, window, [&] { GetParam().quit(window); });
  QTimer::singleShot(kSafetyNetMs, &loop, [&] { loop.exit(-1); });
  EXPECT_EQ(loop.exec(), 0);
  EXPECT_TRUE(app->ExitRequested());
  EXPECT_EQ(boxes.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, StartUpFailure, ::testing::ValuesIn(kQuitWays),
                         [](const auto& info) { return std::string(info.param.name); });
