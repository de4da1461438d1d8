// The update module over our updater framework: set-up, checks, the event log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include "TestBundle.h"
#include "TestSounds.h"
#include "UpdateTestSupport.h"
#include "app/App.h"
#include "app/MenuItems.h"
#include "i18n/Langage.h"
#include "platform/MessageBox.h"
#include "update/TSUUpdater.h"
#include "update/Updater.h"
#include "update/WEventLog.h"

using testing_support::TestBundle;
using update_tests::LocalListener;
using update_tests::WriteText;

namespace {

QString FrameworkPath(const TestBundle& bundle) { return bundle.Root() + "/bin/Sparkle.framework"; }

// The application with its menus and English update texts; every box is recorded.
class UpdateModule : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateApp();
    LangageIndex = 0;
    SetUpdateLangage();
    ASSERT_NE(MenuCheckUpdate(), nullptr);
    platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& r) {
      boxes.append(r.text);
      return 0;
    });
  }
  void TearDown() override { platform::SetMessageBoxResponder(nullptr); }

  TestBundle bundle;
  QStringList boxes;
};

struct InitCase {
  const char* name;
  bool folder;
  bool manifest;
  bool loads;
};
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

const InitCase kInitCases[] = {
    {"FrameworkBesideTheExecutable", true, true, true},
    {"FolderWithoutManifest", true, false, false},
    {"NoFramework", false, false, false},
};

class InitTable : public UpdateModule, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitTable, LoadsTheFrameworkOrSaysItFailed) {
  const InitCase& c = GetParam();
  if (c.folder) {
    ASSERT_TRUE(QDir().mkpath(FrameworkPath(bundle)));
  }
  if (c.manifest) {
    ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  }
  // Hidden beforehand, so that showing it is seen.
  MenuCheckUpdate()->setVisible(false);

  InitSparkle();

  EXPECT_EQ(SparkleLoaded, c.loads);
  EXPECT_EQ(!SparkleUpdater.isNull(), c.loads);
  EXPECT_EQ(MenuCheckUpdate()->isVisible(), c.loads);
  EXPECT_EQ(boxes, c.loads ? QStringList{} : QStringList{"Failed to initialize Sparkle"});
}

INSTANTIATE_TEST_SUITE_P(Table, InitTable, ::testing::ValuesIn(kInitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether this machine has an interface that counts as a network connection.
bool Connected() { return !SystemNetworkInterfaces().empty(); }

TEST_F(UpdateModule, WithoutTheFrameworkEveryMenuCheckSaysItFailed) {
  if (!Connected()) GTEST_SKIP() << "no network interface: the not-connected message comes first";
  InitSparkle();
  boxes.clear();
  MenuCheckForUpdates();
  MenuCheckForUpdates();
  EXPECT_EQ(boxes, (QStringList{"Failed to initialize Sparkle", "Failed to initialize Sparkle"}));
}

struct CheckCase {
  const char* name;
  bool interactive;
  bool box;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class MenuCheck : public UpdateModule, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MenuCheck, AsksTheUpdaterForTheCheckOfItsKind) {
  const CheckCase& c = GetParam();
  if (!Connected()) GTEST_SKIP() << "no network interface: the not-connected message comes first";
  LocalListener listener;  // 127.0.0.1, and not TLS: the feed cannot be loaded
  ASSERT_TRUE(listener.Listening());
  ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  ASSERT_TRUE(WriteText(bundle.ResourcesPath() + "/Info.ini",
                        "SUFeedURL=" + listener.Address("https").toUtf8() + "\n"));
  InitSparkle();
  ASSERT_TRUE(boxes.isEmpty());

  CheckForUpdates(c.interactive);
  ASSERT_TRUE(SparkleUpdater->IsChecking());
  ASSERT_TRUE(testing_support::WaitUntil([] { return !SparkleUpdater->IsChecking(); }, 15000));
  EXPECT_EQ(listener.Connections(), 1);
  EXPECT_EQ(boxes.size(), c.box ? 1 : 0);
  if (c.box) {
    EXPECT_TRUE(boxes[0].startsWith("The update information could not be loaded."));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCheck,
                         ::testing::Values(CheckCase{"Interactive", true, true},
                                           CheckCase{"Silent", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateModule, AFrameworkErrorIsShownByItsMessage) {
  if (!Connected()) GTEST_SKIP() << "no network interface: the not-connected message comes first";
  ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  ASSERT_TRUE(
      WriteText(bundle.ResourcesPath() + "/Info.ini", "SUFeedURL=http://127.0.0.1:9/f.xml\n"));
  InitSparkle();
  MenuCheckForUpdates();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("The update feed address is refused (https only)"))
      << boxes[0].toStdString();
  EXPECT_FALSE(SparkleUpdater->IsChecking());
}

// ---- The event log ------------------------------------------------------------------------

QStringList Rows() {
  QStringList rows;
  QListWidget* list = WEventLogInstance()->findChild<QListWidget*>("List");
  for (int i = 0; list && i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

QStringList debugLines;
void Capture(QtMsgType, const QMessageLogContext&, const QString& message) {
  debugLines.append(message);
}

TEST_F(UpdateModule, EventsAreLoggedInOrderToTheDebugLogAndTheHiddenList) {
  ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  InitSparkle();
  ASSERT_FALSE(SparkleUpdater.isNull());
  const QStringList before = Rows();

  qInstallMessageHandler(Capture);
  SparkleUpdater->Event_didFinishLoadingAppcast(platform::Appcast{});
  SparkleUpdater->Event_didFindValidUpdate({"Countlark 2", "2.0.0", "2.0", "MC0CFQ=="});
  SparkleUpdater->Event_didFindValidUpdate({"", "2.0.1", "", ""});
  SparkleUpdater->Event_updaterDidNotFindUpdate();
  SparkleUpdater->Event_updaterDidNotFindUpdate();
  SparkleUpdater->Event_willInstallUpdate({"x", "9", "9", "y"});
  qInstallMessageHandler(nullptr);

  const QStringList expected = {"didFinishLoadingAppcast",
                                "didFindValidUpdate",
                                "Title: Countlark 2",
                                "Version: 2.0",
                                "DSA Signature: MC0CFQ==",
                                "didFindValidUpdate",
                                "Title: ",
                                "Version: ",
                                "DSA Signature: ",
                                "updaterDidNotFindUpdate",
                                "updaterDidNotFindUpdate",
                                "willInstallUpdate"};
  EXPECT_EQ(Rows(), before + expected);
  EXPECT_EQ(debugLines, expected);
  EXPECT_FALSE(WEventLogInstance()->isVisible());
}

bool EventLogExists() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "WEventLog") return true;
  return false;
}

TEST(EventLogTitle, FollowsTheLanguageAndOtherIndexesCreateNothing) {
  CreateApp();
  LangageIndex = 3;
  SetUpdateLangage();
  EXPECT_FALSE(EventLogExists());
  EXPECT_EQ(MenuCheckUpdate()->text(), "Check Update");
  EXPECT_EQ(WEventLogInstance()->windowTitle(), "Eventlog");

  const std::pair<int, const char*> titles[] = {{1, "Registre des événements"},
                                                {5, "Registre des événements"},
                                                {2, "Bericht der Ereignisse"},
                                                {0, "Events Log"}};
  for (const auto& [index, title] : titles) {
    LangageIndex = index;
    SetUpdateLangage();
    EXPECT_EQ(WEventLogInstance()->windowTitle(), QString::fromUtf8(title)) << index;
  }
  EXPECT_FALSE(WEventLogInstance()->isVisible());
  EXPECT_EQ(WEventLogInstance()->List()->geometry(), QRect(20, 14, 460, 146));
}

}  // namespace
