// The update module over our updater framework: set-up, checks, the event log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include "TestBundle.h"
#include "TestSounds.h"
#include "TlsServer.h"
#include "UpdateTestSupport.h"
#include "app/App.h"
#include "app/MenuItems.h"
#include "i18n/AppTexts.h"
#include "i18n/Langage.h"
#include "platform/MessageBox.h"
#include "platform/Transfer.h"
#include "platform/UpdaterFramework.h"
#include "update/TSUUpdater.h"
#include "update/Updater.h"
#include "update/WEventLog.h"

using testing_support::Reply;
using testing_support::TestBundle;
using testing_support::TlsServer;
using update_tests::LocalListener;
using update_tests::WriteText;

namespace {

QString FrameworkPath(const TestBundle& bundle) { return bundle.Root() + "/bin/Sparkle.framework"; }

// The application with its menus and English update texts; every box is recorded.
class UpdateModule : public ::testing::Test {
 protected:
  // Nothing is taken from an earlier test of the same process.
  void SetUp() override {
    // CreateApp runs first so the globals reset below belong to the application this test uses;
    // tests share one process, so anything left from an earlier test would otherwise leak in.
    CreateApp();
    StrAppName = QStringLiteral("Countlark");  // as the language set-up leaves it
    SparkleLoaded = false;
    // The previous updater is destroyed so that an updater seen after InitSparkle is this test's
    // own, and the null updater InitTable expects after a failed load is not one left from an
    // earlier test.
    delete SparkleUpdater.data();
    LangageIndex = 0;
    // Index 0 gives the English texts that every expected box string in this file is written in.
    SetUpdateLangage();
    // The update menu item must exist: InitTable hides it and then expects InitSparkle to show it
    // only when the framework loads.
    ASSERT_NE(MenuCheckUpdate(), nullptr);
    // One interface with an address makes the network look connected; the no-network test replaces
    // this source with an empty list.
    SetNetworkInterfaceSource([] {
      return std::vector<NetworkInterfaceInfo>{{"10.0.0.7", "02:00:00:00:00:07", "255.0.0.0"}};
    });
    // No certificate is trusted by default, so only SetUpWithFeedOf or a test's own call trusts
    // the server; the UntrustedCertificate case relies on this.
    platform::Transfer::SetTrustForTests({});
    // Each box's text is recorded in order and answered with 0, so tests compare the whole list of
    // texts instead of showing dialogs.
    platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& r) {
      boxes.append(r.text);
      return 0;
    });
  }
  // The responder's lambda captures this fixture, so it must be removed before the fixture is
  // gone; the other hooks are put back to their neutral values for the tests that follow,
  // including the plain EventLogTitle test.
  void TearDown() override {
    platform::SetMessageBoxResponder(nullptr);
    SetNetworkInterfaceSource(nullptr);
    platform::Transfer::SetTrustForTests({});
    platform::Transfer::SetStallSecondsForTests(0);
  }

  // The framework beside the executable, the feed address of server in the settings, its
  // certificate trusted; then the updater set up.
  void SetUpWithFeedOf(const TlsServer& server) {
    // The certificate is trusted before InitSparkle, so the updater's transfers accept the
    // in-process server.
    platform::Transfer::SetTrustForTests(TlsServer::CertificatePem());
    // FormatVersion=1 in the framework's Info.ini is the manifest InitTable shows is needed for
    // the framework to load.
    ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
    ASSERT_TRUE(WriteText(bundle.ResourcesPath() + "/Info.ini",
                          "SUFeedURL=" + server.Address("/countlark-appcast.xml").toUtf8() + "\n"));
    InitSparkle();
    // An ASSERT inside a helper ends only the helper, which is why callers wrap this call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(SparkleUpdater.isNull());
  }

  TestBundle bundle;
  QStringList boxes;
};

// folder and manifest say what the test creates beside the executable; loads is the expected
// result of InitSparkle.
struct InitCase {
  const char* name;
  bool folder;
  bool manifest;
  bool loads;
};
// gtest prints this name in failure messages instead of the struct's raw bytes.
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

// Only a folder with its manifest loads: an empty framework folder fails the same way as no folder
// at all.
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
  // A failed load shows exactly one box with this text; a successful one shows none.
  EXPECT_EQ(boxes, c.loads ? QStringList{} : QStringList{"Failed to initialize Sparkle"});
}

// Test names come from the case name, for example Table/InitTable.NoFramework/….
INSTANTIATE_TEST_SUITE_P(Table, InitTable, ::testing::ValuesIn(kInitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateModule, WithoutTheFrameworkEveryMenuCheckSaysItFailed) {
  InitSparkle();
  // The box InitSparkle itself showed is dropped, so only the two menu checks are counted: each
  // check after a failed load shows its own box.
  boxes.clear();
  MenuCheckForUpdates();
  MenuCheckForUpdates();
  EXPECT_EQ(boxes, (QStringList{"Failed to initialize Sparkle", "Failed to initialize Sparkle"}));
}

// interactive is passed to CheckForUpdates; box says whether that kind of check reports its
// failure in a box.
struct CheckCase {
  const char* name;
  bool interactive;
  bool box;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class MenuCheck : public UpdateModule, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MenuCheck, AsksTheUpdaterForTheCheckOfItsKind) {
  const CheckCase& c = GetParam();
  LocalListener listener;  // 127.0.0.1, and not TLS: the feed cannot be loaded
  ASSERT_TRUE(listener.Listening());
  ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  ASSERT_TRUE(WriteText(bundle.ResourcesPath() + "/Info.ini",
                        "SUFeedURL=" + listener.Address("https").toUtf8() + "\n"));
  InitSparkle();
  ASSERT_TRUE(boxes.isEmpty());

  CheckForUpdates(c.interactive);
  // The check is still running right after the call, so it is asynchronous and the test has to
  // wait for it to end, here for up to 15 seconds.
  ASSERT_TRUE(SparkleUpdater->IsChecking());
  ASSERT_TRUE(testing_support::WaitUntil([] { return !SparkleUpdater->IsChecking(); }, 15000));
  // Exactly one connection shows the updater tried the feed once, and the failure comes from the
  // plain listener and not from a refusal before connecting.
  EXPECT_EQ(listener.Connections(), 1);
  EXPECT_EQ(boxes.size(), c.box ? 1 : 0);
  if (c.box) {
    // A failed check names the feed address in this fixed text; ServedCheck expects the same text
    // whatever made the check fail.
    EXPECT_EQ(boxes[0], "Research at:\n" + listener.Address("https") + "\nNot Found.");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCheck,
                         ::testing::Values(CheckCase{"Interactive", true, true},
                                           CheckCase{"Silent", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows of the hidden event log.
QStringList Rows() {
  QStringList rows;
  // With no child named "List" the loop does not run and an empty list is returned.
  QListWidget* list = WEventLogInstance()->findChild<QListWidget*>("List");
  for (int i = 0; list && i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

// ---- The check against an https server in this process ------------------------------------

QByteArray FeedOf(const char* version) {
  // One item whose version and shortVersionString both equal version, signed "SIG"; FeedOf("")
  // yields empty attributes, which the SameVersion case replaces with the running version.
  return QByteArray(
             "<?xml version=\"1.0\"?><rss version=\"2.0\" "
             "xmlns:sparkle=\"https://www.brelmoor.example/xml/appcast\"><channel><item>"
             "<title>Countlark next</title><enclosure url=\"https://www.brelmoor.example/c.zip\" "
             "sparkle:version=\"") +
         version + "\" sparkle:shortVersionString=\"" + version +
         "\" sparkle:dsaSignature=\"SIG\"/></item></channel></rss>";
}

enum class Outcome { Newer, Same, Failed };

// trusted says whether the test trusts the server's certificate; the NameMismatch case differs
// from NewerVersion only in the host name used in the feed address.
struct ServedCase {
  const char* name;
  Reply reply;
  bool trusted;
  Outcome outcome;
  const char* host = "127.0.0.1";  // the name the feed address gives the server
};
void PrintTo(const ServedCase& c, std::ostream* os) { *os << c.name; }

// The status defaults to 200, so most cases need only a body.
Reply Served(const QByteArray& body, int status = 200) {
  Reply r;
  r.body = body;
  r.status = status;
  return r;
}
// A 302 to plain http on port 9: the check must fail rather than follow it.
Reply RedirectToHttp() {
  Reply r = Served("", 302);
  r.location = "http://127.0.0.1:9/countlark-appcast.xml";
  return r;
}
// The announced length is one byte over platform::kPageCapBytes while the body stays a normal
// feed, so only the announcement can make this case fail.
Reply OverTheCap() {
  Reply r = Served(FeedOf("9.0.0"));
  r.announce = platform::kPageCapBytes + 1;
  return r;
}
// 20 bytes are sent and then the server stalls; with the one-second stall limit set in the test,
// the transfer gives up well inside the 20-second wait.
Reply Stalled() {
  Reply r = Served(FeedOf("9.0.0"));
  r.sendBytes = 20;
  r.stall = true;
  return r;
}

// Nine cases; Combine runs each both interactive and silent, for 18 tests.
const ServedCase kServed[] = {
    {"NewerVersion", Served(FeedOf("9.0.0")), true, Outcome::Newer},
    {"SameVersion", Served(FeedOf("")), true, Outcome::Same},
    {"NotFound", Served("<html><title>404 Not Found</title></html>", 404), true, Outcome::Failed},
    {"NotAFeed", Served("<html><title>Countlark</title></html>"), true, Outcome::Failed},
    {"OverTheCap", OverTheCap(), true, Outcome::Failed},
    {"RedirectToHttp", RedirectToHttp(), true, Outcome::Failed},
    {"Stall", Stalled(), true, Outcome::Failed},
    {"UntrustedCertificate", Served(FeedOf("9.0.0")), false, Outcome::Failed},
    {"NameMismatch", Served(FeedOf("9.0.0")), true, Outcome::Failed, "localhost"},
};

class ServedCheck
    : public UpdateModule,
      public ::testing::WithParamInterface<std::tuple<ServedCase, bool /*interactive*/>> {};

TEST_P(ServedCheck, LogsTheEventsAndTellsTheResultOnlyWhenAsked) {
  const auto& [c, interactive] = GetParam();
  TlsServer server;
  ASSERT_TRUE(server.Listening());
  const QString running = platform::RunningVersion();
  Reply reply = c.reply;
  // The running version is read at run time, so the Same feed always matches it and the updater
  // finds no update.
  if (c.outcome == Outcome::Same) reply.body = FeedOf(running.toUtf8().constData());
  server.Serve("/countlark-appcast.xml", reply);
  // Untrusted cases keep the empty trust set up by SetUp.
  if (c.trusted) platform::Transfer::SetTrustForTests(TlsServer::CertificatePem());
  platform::Transfer::SetStallSecondsForTests(1);
  const QString address = server.Address("/countlark-appcast.xml", QString::fromLatin1(c.host));
  ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  ASSERT_TRUE(
      WriteText(bundle.ResourcesPath() + "/Info.ini", "SUFeedURL=" + address.toUtf8() + "\n"));
  InitSparkle();
  ASSERT_FALSE(SparkleUpdater.isNull());
  // The event log outlives a test, so only the rows added after this point are compared.
  const QStringList before = Rows();

  CheckForUpdates(interactive);
  ASSERT_TRUE(testing_support::WaitUntil([] { return !SparkleUpdater->IsChecking(); }, 20000));

  QStringList logged;
  QString box;
  switch (c.outcome) {
    case Outcome::Newer:
      logged = {"didFinishLoadingAppcast", "didFindValidUpdate", "Title: Countlark next",
                "Version: 9.0.0", "DSA Signature: SIG"};
      // The newer-version box joins the version line with StrForUpdates and ProductsPageURL, each
      // on its own line.
      box = "There is a newer version (9.0.0) of Countlark.\n" + StrForUpdates + "\n" +
            ProductsPageURL;
      break;
    case Outcome::Same:
      logged = {"didFinishLoadingAppcast", "updaterDidNotFindUpdate"};
      box = "Your application Countlark is uptodate.";
      break;
    // A failed check logs no rows; only the box text is expected.
    case Outcome::Failed:
      box = "Research at:\n" + address + "\nNot Found.";
      break;
  }
  EXPECT_EQ(Rows().mid(before.size()), logged);
  // A silent check shows no box, whether it finds an update, finds none or fails.
  EXPECT_EQ(boxes, interactive ? QStringList{box} : QStringList{});
  // At least one connection proves every case, including the refused certificate and name, reached
  // the server before failing.
  EXPECT_GE(server.Connections(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ServedCheck,
                         ::testing::Combine(::testing::ValuesIn(kServed), ::testing::Bool()),
                         [](const auto& info) {
                           // For example NewerVersionInteractive or StallSilent.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Interactive" : "Silent");
                         });

TEST_F(UpdateModule, TheResultBoxesSpeakTheLanguage) {
  TlsServer server;
  server.Serve("/countlark-appcast.xml",
               Served(FeedOf(platform::RunningVersion().toUtf8().constData())));
  ASSERT_NO_FATAL_FAILURE(SetUpWithFeedOf(server));
  const char* upToDate[] = {"Your application Countlark is uptodate.",
                            "Votre application Countlark est à jour.",
                            "Ihre Anwendung Countlark aktuell ist."};
  // Indexes 1, 2 and 0 are French, German and English; the loop ends back on English and waits for
  // each check before the next language is set.
  for (int index : {1, 2, 0}) {
    LangageIndex = index;
    SetUpdateLangage();
    boxes.clear();
    MenuCheckForUpdates();
    ASSERT_TRUE(testing_support::WaitUntil([] { return !SparkleUpdater->IsChecking(); }, 20000));
    EXPECT_EQ(boxes, QStringList{QString::fromUtf8(upToDate[index])}) << index;
  }
}

TEST_F(UpdateModule, WithoutANetworkTheCheckSaysSoInEachLanguageAndConnectsNowhere) {
  TlsServer server;
  server.Serve("/countlark-appcast.xml", Served(FeedOf("9.0.0")));
  ASSERT_NO_FATAL_FAILURE(SetUpWithFeedOf(server));
  ASSERT_FALSE(SparkleUpdater.isNull());
  // An empty interface list makes the checks refuse before they start.
  SetNetworkInterfaceSource([] { return std::vector<NetworkInterfaceInfo>{}; });
  const char* texts[] = {
      "You are not connected to a network.\nYou cannot check for update...",
      "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
      "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen..."};
  for (int index : {0, 1, 2}) {
    LangageIndex = index;
    SetUpdateLangage();
    boxes.clear();
    MenuCheckForUpdates();
    // A silent check also shows the offline box, so two identical boxes are expected per language.
    CheckForUpdates(false);
    EXPECT_FALSE(SparkleUpdater->IsChecking());
    EXPECT_EQ(boxes, QStringList(2, QString::fromUtf8(texts[index]))) << index;
  }
  // No connection is made within 300 milliseconds across all six refused checks.
  EXPECT_FALSE(testing_support::WaitUntil([&] { return server.Connections() > 0; }, 300));
  // The same check with a network reaches the server: the test above is not vacuous.
  SetNetworkInterfaceSource([] { return std::vector<NetworkInterfaceInfo>{{"10.0.0.7", "", ""}}; });
  MenuCheckForUpdates();
  EXPECT_TRUE(testing_support::WaitUntil([&] { return server.Connections() > 0; }, 20000));
}

TEST_F(UpdateModule, AFrameworkErrorIsShownByItsMessage) {
  ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  // The feed uses plain http, which the framework refuses.
  ASSERT_TRUE(
      WriteText(bundle.ResourcesPath() + "/Info.ini", "SUFeedURL=http://127.0.0.1:9/f.xml\n"));
  InitSparkle();
  MenuCheckForUpdates();
  ASSERT_EQ(boxes.size(), 1);
  // Only the start is compared: the box shows the framework's own message, which may go on after
  // this text.
  EXPECT_TRUE(boxes[0].startsWith("The update feed address is refused (https only)"))
      << boxes[0].toStdString();
  // The refused check does not keep the updater busy.
  EXPECT_FALSE(SparkleUpdater->IsChecking());
}

// ---- The event log ------------------------------------------------------------------------

QStringList debugLines;
void Capture(QtMsgType, const QMessageLogContext&, const QString& message) {
  debugLines.append(message);
}

TEST_F(UpdateModule, EventsAreLoggedInOrderToTheDebugLogAndTheHiddenList) {
  ASSERT_TRUE(WriteText(FrameworkPath(bundle) + "/Info.ini", "FormatVersion=1\n"));
  InitSparkle();
  ASSERT_FALSE(SparkleUpdater.isNull());
  const QStringList before = Rows();

  // The handler is installed only around the event calls, so only their debug lines are captured.
  qInstallMessageHandler(Capture);
  SparkleUpdater->Event_didFinishLoadingAppcast(platform::Appcast{});
  // The fields are title, version, shortVersionString and signature; the logged "Version:" row
  // shows the third field, 2.0 here.
  SparkleUpdater->Event_didFindValidUpdate({"Countlark 2", "2.0.0", "2.0", "MC0CFQ=="});
  // Empty fields still give their three rows, each with an empty value.
  SparkleUpdater->Event_didFindValidUpdate({"", "2.0.1", "", ""});
  SparkleUpdater->Event_updaterDidNotFindUpdate();
  SparkleUpdater->Event_updaterDidNotFindUpdate();
  // willInstallUpdate logs only its name, none of its fields.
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
  // The debug log receives the same lines in the same order as the list.
  EXPECT_EQ(debugLines, expected);
  EXPECT_FALSE(WEventLogInstance()->isVisible());
}

// Only existing top-level windows are searched, so this check does not create the event log the
// way WEventLogInstance does.
bool EventLogExists() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "WEventLog") return true;
  return false;
}

TEST(EventLogTitle, FollowsTheLanguageAndOtherIndexesCreateNothing) {
  CreateApp();
  // As at start-up: no window yet, the menu item with its design text.
  delete WEventLogInstance();
  MenuCheckUpdate()->setText("Check Update");
  // Index 3 changes neither the menu text nor the title and does not create the window; the window
  // made afterwards has its design title.
  LangageIndex = 3;
  SetUpdateLangage();
  EXPECT_FALSE(EventLogExists());
  EXPECT_EQ(MenuCheckUpdate()->text(), "Check Update");
  EXPECT_EQ(WEventLogInstance()->windowTitle(), "Eventlog");

  // Index 5 gives the French title like index 1; the list ends on index 0, English.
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
  // The list keeps its design geometry after the title changes.
  EXPECT_EQ(WEventLogInstance()->List()->geometry(), QRect(20, 14, 460, 146));
}

}  // namespace
