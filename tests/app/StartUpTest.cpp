/*
 * Start-up tests. The parameterised cases vary the stored language file (or its absence) and the
 * system UI language. They then check the language index and flag, the rewritten file, the notices
 * and updater box, the window title and placement, the welcome text and sounds, the menus and the
 * scale. StartUpFailure removes the tools menu action so a start-up step fails, then checks that
 * one box reports it and that quitting ends the running event loop with status 0. StartUpCheck
 * serves an update feed from a local TLS server and checks that the check runs silently only when
 * CheckUpdateAtStart is set. Every test waits for StartUpFinished because part of start-up runs
 * after Event_Open returns.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "TestBundle.h"
#include "TestSounds.h"
#include "TlsServer.h"
#include "app/App.h"
#include "app/DocFileTypes.h"
#include "app/MainWindow.h"
#include "app/MenuItems.h"
#include "app/NetworkInterfaces.h"
#include "app/SoundQueue.h"
#include "countlark/Version.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "i18n/SoundDictionaries.h"
#include "platform/MessageBox.h"
#include "platform/Transfer.h"
#include "update/Updater.h"
#include "update/WEventLog.h"

using testing_support::TestBundle;
using testing_support::TlsServer;

namespace {

// index and automatic are the expected LangageIndex and LangageAutomatic. fileLines is the
// language file as it must read after start-up. updaterMessage is the one non-information box, in
// the chosen language.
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

// An unsupported system language falls back to index 0, sets Automatic to false and raises one
// notice. A stored index wins over the system language, and still raises the notice on an
// unsupported system.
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
  // StopSounds throws when SoundThread is null, hence the check.
  void TearDown() override {
    platform::SetPlayObserver(nullptr);
    SetSystemUiLanguagesForTesting(std::nullopt);
    if (SoundThread) StopSounds();
  }
};

// Returns an empty list for a missing file. Empty lines are skipped, so "a\nb\n" gives {"a", "b"}
// with no trailing empty entry.
QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Starts the program on an English system, the text of every box going to boxes.
App* OpenInEnglish(QStringList& boxes) {
  // The responder holds boxes by reference, so the caller's list must outlive it; StartUpCheck's
  // TearDown clears the responder.
  SetSystemUiLanguagesForTesting(QStringList{"en_US"});
  platform::SetMessageBoxResponder([&boxes](const platform::MessageBoxRequest& request) {
    boxes << request.text;
    return 0;
  });
  CreateDocFileTypes();
  App* app = CreateApp();
  app->Event_Open();
  return app;
}

}  // namespace

TEST_P(StartUp, SetsLanguageFileWindowAndWelcome) {
  const StartCase& c = GetParam();
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  const QString langageFile = bundle.ResourcesPath() + "/Langage.txt";
  // Removed first so that a file left by another case cannot count; a null langageFile then means
  // a first start.
  QFile::remove(langageFile);
  if (c.langageFile) {
    QFile file(langageFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes at the end of this block, so the contents are on disk before Event_Open
    // reads them.
    file.write(c.langageFile);
  }
  SetSystemUiLanguagesForTesting(QStringList{QString::fromLatin1(c.systemLanguage)});
  int notices = 0;
  QStringList plainBoxes;
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    // Information boxes count as language notices; every other box is kept by its text.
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
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }));

  EXPECT_EQ(LangageIndex, c.index);
  EXPECT_EQ(LangageAutomatic, c.automatic);
  // Even on a first start the file is written with these three lines in this order.
  EXPECT_EQ(ReadLines(langageFile), c.fileLines);
  EXPECT_EQ(notices, c.notices);
  // Exactly one plain box is expected: the updater's failure message.
  EXPECT_EQ(plainBoxes, QStringList{QString::fromUtf8(c.updaterMessage)});

  MW* window = MWInstance();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Countlark  Version %1.%2.%3 (Build %4)")
                                       .arg(countlark::kMajorVersion)
                                       .arg(countlark::kMinorVersion)
                                       .arg(countlark::kBugVersion)
                                       .arg(countlark::kBuildNumber));
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // The window takes the full available width, starts 20 below the top and is 20 shorter. For an
  // available area of 0,0 1920x1040 that is 0,20 1920x1020.
  EXPECT_EQ(placed, QRect(available.left(), available.top() + 20, available.width(),
                          available.height() - 20));
  EXPECT_EQ(window->LabelBienvue->text(), StrWelcome1 + "\n" + StrWelcome2);

  ASSERT_NE(SoundThread, nullptr);
  // Both welcome sounds stay in the queue after the pass has begun.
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
  // The scale is compared as a double, so it must come out as exactly this value.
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

// QTest events sent to the window handle take window coordinates, so the control's centre is
// mapped into the window.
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
  // With the action gone, MenuTools returns null, so the first menu step of start-up fails.
  MainMenuBarInstance()->removeAction(tools);
  ASSERT_EQ(MenuTools(), nullptr);

  app->Event_Open();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }));
  // The failure is reported once, in English, before any language is chosen.
  EXPECT_EQ(boxes.join(" | ").toStdString(), "You are the victim of a near fatal mistake...");
  MW* window = MWInstance();
  ASSERT_TRUE(window->isVisible());
  ASSERT_NE(SoundThread, nullptr);
  // The window must be active for the mouse and key events below to reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, testing_support::kHangLimitMs));

  // Over the pictures and off them again: nothing to say, and nothing to report.
  for (QWidget* picture : {static_cast<QWidget*>(window->BBStart), window->CnvsQuit}) {
    // Entering and leaving each picture must add no box after the failure.
    QTest::mouseMove(window->windowHandle(), CentreOf(window, picture));
    QTest::mouseMove(window->windowHandle(), QPoint(2, window->height() - 2));
  }
  EXPECT_EQ(boxes.size(), 1);

  // The program's quit ends every running event loop with its status, this one included; a way
  // that did not quit would leave it to the safety net.
  QEventLoop loop;
  // Posted so that the quit runs inside loop.exec; the timer is tied to the window.
  QTimer::singleShot(0, window, [&] { GetParam().quit(window); });
  // Safety net: it ends the loop with -1 only if the quit did not end it first, so a result of 0
  // shows the program's quit did.
  QTimer::singleShot(testing_support::kHangLimitMs, &loop, [&] { loop.exit(-1); });
  EXPECT_EQ(loop.exec(), 0);
  EXPECT_TRUE(app->ExitRequested());
  EXPECT_EQ(boxes.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, StartUpFailure, ::testing::ValuesIn(kQuitWays),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The update check at start-up ----------------------------------------------------------

namespace {

// Creates the parent folders, truncates any old file, and returns true only if the file opened and
// every byte was written.
bool WriteFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The parameter is the value given to CheckUpdateAtStart.
class StartUpCheck : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override {
    platform::SetMessageBoxResponder(nullptr);
    // An empty value is passed to clear the test trust.
    platform::Transfer::SetTrustForTests({});
    SetNetworkInterfaceSource(nullptr);
    SetSystemUiLanguagesForTesting(std::nullopt);
    if (SoundThread) StopSounds();
  }
};

// The event log's rows as text, in list order.
QStringList LogRows() {
  QStringList rows;
  QListWidget* list = WEventLogInstance()->List();
  for (int i = 0; i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

}  // namespace

TEST_P(StartUpCheck, RunsSilentlyWhenAskedForAndNotAtAllOtherwise) {
  const bool asked = GetParam();
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  TlsServer server;
  testing_support::Reply feed;
  feed.body =
      "<?xml version=\"1.0\"?><rss version=\"2.0\" "
      "xmlns:sparkle=\"https://www.brelmoor.example/xml/appcast\"><channel><item>"
      "<title>Countlark next</title><enclosure url=\"https://www.brelmoor.example/c.zip\" "
      "sparkle:version=\"9.0.0\" sparkle:dsaSignature=\"SIG\"/></item></channel></rss>";
  server.Serve("/countlark-appcast.xml", feed);
  // Trusts the local server's certificate so that the TLS fetch of the feed can succeed.
  platform::Transfer::SetTrustForTests(TlsServer::CertificatePem());
  // The framework file and the resource file that points the updater at the local feed.
  ASSERT_TRUE(WriteFile(bundle.Root() + "/bin/Sparkle.framework/Info.ini", "FormatVersion=1\n"));
  ASSERT_TRUE(WriteFile(bundle.ResourcesPath() + "/Info.ini",
                        "SUFeedURL=" + server.Address("/countlark-appcast.xml").toUtf8() + "\n"));
  // A fixed single network interface, so the check does not depend on the machine's interfaces.
  SetNetworkInterfaceSource([] {
    return std::vector<NetworkInterfaceInfo>{{"10.0.0.7", "02:00:00:00:00:07", "255.0.0.0"}};
  });
  QStringList boxes;
  App* app = OpenInEnglish(boxes);
  // Nothing in the program asks for it: the test does, before the updater's set-up runs.
  CheckUpdateAtStart = asked;
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }));
  ASSERT_FALSE(SparkleUpdater.isNull());

  if (asked) {
    // When asked, the check must finish after exactly one request and log that it found a valid
    // update.
    ASSERT_TRUE(testing_support::WaitUntil([] { return !SparkleUpdater->IsChecking(); }));
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(LogRows().contains("didFindValidUpdate")) << LogRows().join('|').toStdString();
  } else {
    // A check is asked for at once: it would be running or have reached the server.
    EXPECT_FALSE(SparkleUpdater->IsChecking());
    // Connections rather than Requests, so even an opened but unused connection fails the test.
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_TRUE(LogRows().isEmpty());
  }
  // Neither path may show a box.
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

// Names the two instances after the flag's value.
INSTANTIATE_TEST_SUITE_P(Flag, StartUpCheck, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "CheckUpdateAtStart" : "NoCheckUpdateAtStart");
});
