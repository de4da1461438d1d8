// The download window and its transfer against an https server in this process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>

#include "TestSounds.h"
#include "TlsServer.h"
#include "UpdateTestSupport.h"
#include "app/App.h"
#include "i18n/AppTexts.h"
#include "i18n/Langage.h"
#include "platform/Beep.h"
#include "platform/Desktop.h"
#include "platform/Transfer.h"
#include "update/DownloadCURL.h"
#include "update/Updater.h"
#include "update/WLoadUpdate.h"

using testing_support::Body;
using testing_support::Pattern;
using testing_support::Reply;
using testing_support::TlsServer;
using update_tests::WriteText;

namespace {

// For its life, files of this process cannot grow past limit bytes: writes fail as on a full
// disk.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the
  // process; only the soft limit is lowered.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved_;
    lower.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  // The saved limits are put back, so later tests can write freely again.
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

class Download : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateApp();
    // Every control except the progress bar takes this height, as the window test checks.
    ButtonHeight = 20;
    StrCancel = "Cancel";
    LangageIndex = 0;
    // Deleting the window before the languages are set makes WLoadUpdateInstance build a new one
    // with its design values.
    delete WLoadUpdateInstance();
    SetUpdateLangage();
    ASSERT_TRUE(desktop.isValid());
    platform::Transfer::SetTrustForTests(TlsServer::CertificatePem());
    // A one-second stall limit makes the Stall case fail quickly.
    platform::Transfer::SetStallSecondsForTests(1);
    // Beeps are counted instead of sounded; only the 511-byte case expects one.
    platform::SetBeepResponder([this] { ++beeps; });
    UpdateFileName = "update.zip";
    UpdateFileExt = ".zip";
    // The address names this test's server, so each test reaches only its own replies.
    UpdateURL = server.Address("/update.zip");
    window = WLoadUpdateInstance();
  }
  void TearDown() override {
    delete WLoadUpdateInstance();
    platform::SetBeepResponder(nullptr);
    platform::Transfer::SetTrustForTests({});
    platform::Transfer::SetStallSecondsForTests(0);
    UpdateURL.clear();
    UpdateFileName.clear();
    UpdateFileExt.clear();
  }

  // Activates the window, presses Go and lets the transfer end.
  void Go() {
    // Activation puts the window in its starting state before Go, and SettleAfter waits while
    // Downloading() is still true.
    window->Event_Activate();
    window->PBGo_Action();
    ASSERT_TRUE(update_tests::SettleAfter([&] { return window->Downloading(); }));
  }
  // Shows the window, presses Go, presses Cancel once the first arrived bytes are in the part
  // file, then lets the server send the rest and the loop settle.
  void CancelMidway(qint64 arrived) {
    // The window is shown first, so the test can later see that Cancel hides it.
    window->show();
    window->Event_Activate();
    window->PBGo_Action();
    const QString part = OnDesk("update.zip.part");
    // The part file's size equal to the bytes sent means all that has arrived is on disk before
    // Cancel is pressed.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return QFileInfo(part).size() == arrived; }, 20000));
    window->PBCancel_Action();
    // The rest is sent only after Cancel, so these bytes come to a cancelled transfer and must
    // leave no file.
    server.SendRest();
    ASSERT_TRUE(update_tests::SettleAfter([&] { return window->Downloading(); }));
  }
  QString OnDesk(const QString& name) const { return desktop.On(name); }
  QStringList DesktopFiles() const { return desktop.Files(); }

  update_tests::TestDesktop desktop;
  TlsServer server;
  WLoadUpdate* window = nullptr;
  int beeps = 0;
};

// ---- What the server does -----------------------------------------------------------------

struct ServerCase {
  const char* name;
  Reply reply;
  qint64 diskLimit;    // 0: none
  const char* result;  // the result line; null: the line tells no outcome
  bool ok;
  int beeps;
  bool cancelMidway = false;  // Cancel once the first bytes are in, then the rest is sent
};
void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

// announce defaults to -1, the value every case uses unless it sets a length over the cap.
Reply With(Reply r, int status, qint64 sendBytes, bool stall, qint64 announce = -1) {
  r.status = status;
  r.sendBytes = sendBytes;
  r.stall = stall;
  r.announce = announce;
  return r;
}

// 512 bytes succeed while 511 fail with a beep; the other failures show a numbered error line
// without a beep. Sizes are grouped, as in "2 000 octets".
const ServerCase kServers[] = {
    {"Announced512", Body(512), 0, "Download is successfull (update.zip, 512 octets)", true, 0},
    {"Announced511", Body(511), 0, "Warning ! Download is not successfull (update.zip, 511 octets)",
     false, 1},
    {"Chunked2000", Body(2000, Reply::Length::Chunked), 0,
     "Download is successfull (update.zip, 2 000 octets)", true, 0},
    {"UnannouncedClosed", Body(1500, Reply::Length::Close), 0,
     "Download is successfull (update.zip, 1 500 octets)", true, 0},
    {"NotFoundWithABody", With(Body(4000), 404, -1, false), 0, "Result: error # 22", false, 0},
    {"CutAtHalf", With(Body(4000), 200, 2000, false), 0, "Result: error # 18", false, 0},
    {"Stall", With(Body(4000), 200, 1000, true), 0, "Result: error # 28", false, 0},
    {"OverTheCap", With(Body(100), 200, 100, false, platform::kArchiveCapBytes + 1), 0,
     "Result: error # 63", false, 0},
    {"FailingDiskWrite", Body(200000), 1000, "Result: error # 23", false, 0},
    {"CancelledMidwayAnnounced", With(Body(4000), 200, 1000, true), 0, nullptr, false, 0, true},
    {"CancelledMidwayChunked", With(Body(4000, Reply::Length::Chunked), 200, 1400, true), 0,
     nullptr, false, 0, true},
};

class ServerTable : public Download, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerTable, TheResultLineTheFlagAndTheFileFollowTheTransfer) {
  const ServerCase& c = GetParam();
  server.Serve("/update.zip", c.reply);
  if (c.cancelMidway) {
    ASSERT_NO_FATAL_FAILURE(CancelMidway(c.reply.sendBytes));
  } else {
    // The limit lives only in this block, so it is lifted again before the checks below open
    // files.
    std::optional<FileSizeLimit> limit;
    if (c.diskLimit) limit.emplace(rlim_t(c.diskLimit));
    Go();
  }
  EXPECT_EQ(window->IsOk, c.ok);
  EXPECT_EQ(beeps, c.beeps);
  // The Update button appears only after a successful download.
  EXPECT_EQ(window->PBUpdate->isVisibleTo(window), c.ok);
  if (c.result) {
    EXPECT_EQ(window->Result->text(), QString::fromUtf8(c.result));
    EXPECT_EQ(window->PBGo->isVisibleTo(window), !c.ok);
    EXPECT_TRUE(window->PBCancel->isVisibleTo(window));
    EXPECT_FALSE(window->PBProgress->isVisibleTo(window));
  } else {
    // A cancelled transfer leaves a line that tells neither success nor failure.
    EXPECT_FALSE(window->Result->text().contains(StrDownloadOk));
    EXPECT_FALSE(window->Result->text().contains(StrDownloadFailed));
  }
  if (c.cancelMidway) {
    EXPECT_FALSE(window->isVisible());
  }
  if (c.ok) {
    EXPECT_EQ(DesktopFiles(), QStringList{"update.zip"});
    QFile file(OnDesk("update.zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.reply.body);
    // The saved archive has no execute permission for anyone.
    EXPECT_FALSE(file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  } else {
    // A failure removes the part file as well as the archive.
    EXPECT_EQ(DesktopFiles(), QStringList{});  // neither the file nor its part
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ServerTable, ::testing::ValuesIn(kServers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Names --------------------------------------------------------------------------------

struct NameCase {
  const char* name;
  const char* fileName;
  QStringList taken;
  bool danglingPlain;  // update.zip is a link to a file that does not exist
  const char* written;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// A name without the extension gets UpdateFileExt added; each taken name moves on to "name
// (n).ext" with the next n; a part file of the same name and a dangling link both count as taken.
const NameCase kNames[] = {
    {"Free", "update.zip", {}, false, "update.zip"},
    {"WithoutTheExtension", "update", {}, false, "update.zip"},
    {"TwoTaken", "update.zip", {"update.zip", "update (1).zip"}, false, "update (2).zip"},
    {"APartFileOfSomeoneElse", "update.zip", {"update.zip.part"}, false, "update (1).zip"},
    {"DanglingLink", "update.zip", {}, true, "update (1).zip"},
};

class Names : public Download, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Names, TheArchiveTakesTheFirstFreeNameAndTouchesNothingElse) {
  const NameCase& c = GetParam();
  UpdateFileName = c.fileName;
  server.Serve("/update.zip", Body(1000));
  // Each taken file gets known content, so the test can show it was left unchanged.
  for (const QString& name : c.taken) ASSERT_TRUE(WriteText(OnDesk(name), "the user's"));
  QTemporaryDir elsewhere;
  const QString target = elsewhere.path() + "/target";
  if (c.danglingPlain) {
    // The link points into a separate temporary folder; the test later checks its target was never
    // created through the link.
    ASSERT_TRUE(QFile::link(target, OnDesk("update.zip")));
  }
  Go();
  EXPECT_TRUE(window->IsOk) << window->Result->text().toStdString();
  EXPECT_EQ(UpdateFile, OnDesk(c.written));
  QFile written(OnDesk(c.written));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), Pattern(1000));
  for (const QString& name : c.taken) {
    QFile kept(OnDesk(name));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's") << name.toStdString();
  }
  // Writing never followed the dangling link.
  EXPECT_FALSE(QFileInfo::exists(target));
}

INSTANTIATE_TEST_SUITE_P(Table, Names, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is not fixed at the start: a file saved under it while the archive is still arriving is
// kept, and the archive moves to the next free name.
TEST_F(Download, AFileMadeUnderTheNameDuringTheTransferIsKept) {
  Reply slow = Body(3000);
  server.Serve("/update.zip", slow);
  window->Event_Activate();
  window->PBGo_Action();
  // The user saves a file of the chosen name while the archive is on its way.
  ASSERT_TRUE(WriteText(OnDesk("update.zip"), "mine"));
  ASSERT_TRUE(testing_support::WaitUntil([&] { return window->IsOk; }, 20000));
  QFile mine(OnDesk("update.zip"));
  ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
  EXPECT_EQ(mine.readAll(), "mine");
  EXPECT_EQ(UpdateFile, OnDesk("update (1).zip"));
  EXPECT_EQ(window->Result->text(), "Download is successfull (update (1).zip, 3 000 octets)");
}

TEST_F(Download, NoDesktopGivesAFailureAndNoTransfer) {
  // The desktop folder does not exist: the download fails at 0 octets without creating the folder
  // or connecting.
  platform::SetDesktopFolderForTests(desktop.path() + "/missing");
  server.Serve("/update.zip", Body(1000));
  Go();
  EXPECT_EQ(window->Result->text(), "Warning ! Download is not successfull (update.zip, 0 octets)");
  EXPECT_FALSE(window->IsOk);
  EXPECT_FALSE(QFileInfo::exists(desktop.path() + "/missing"));
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(Download, RefusedAddressesMakeNoFileAndNoConnection) {
  // The refused addresses use the real server's port, so any attempt to connect would be counted
  // by the server.
  const QString port = QString::number(QUrl(server.Address("/")).port());
  // An empty address gives error 3, and http or ftp addresses give error 1.
  const std::pair<QString, const char*> rows[] = {
      {QString(), "Result: error # 3"},
      {"http://127.0.0.1:" + port + "/update.zip", "Result: error # 1"},
      {"ftp://127.0.0.1:" + port + "/update.zip", "Result: error # 1"}};
  for (const auto& [address, line] : rows) {
    UpdateURL = address;
    Go();
    EXPECT_EQ(window->Result->text(), line) << address.toStdString();
  }
  EXPECT_TRUE(DesktopFiles().isEmpty());
  // Even after all three attempts, no connection arrives within 300 milliseconds.
  EXPECT_FALSE(testing_support::WaitUntil([&] { return server.Connections() > 0; }, 300));
}

// ---- The window ---------------------------------------------------------------------------

TEST_F(Download, CreatedWithItsDesignAndActivatedToItsStartingState) {
  // Before any activation the window shows its design result text, with Cancel and the progress
  // bar hidden.
  EXPECT_EQ(window->Result->text(), "Sans_titre");
  EXPECT_FALSE(window->PBCancel->isVisibleTo(window));
  EXPECT_FALSE(window->PBProgress->isVisibleTo(window));
  EXPECT_EQ(window->size(), QSize(600, 142));
  server.Serve("/update.zip", Body(800));
  Go();
  ASSERT_TRUE(window->IsOk);
  // Activation after a success clears IsOk, the result line and UpdateFile, and shows Go, Cancel
  // and the progress bar at 0.
  window->Event_Activate();
  EXPECT_FALSE(window->IsOk);
  EXPECT_FALSE(window->PBUpdate->isVisibleTo(window));
  EXPECT_TRUE(window->PBGo->isVisibleTo(window));
  EXPECT_TRUE(window->PBCancel->isVisibleTo(window));
  EXPECT_TRUE(window->PBProgress->isVisibleTo(window));
  EXPECT_EQ(window->PBProgress->value(), 0);
  EXPECT_EQ(window->Result->text(), "");
  EXPECT_EQ(window->LabelUrl->text(), UpdateURL);
  EXPECT_EQ(window->PBCancel->text(), "Cancel");
  EXPECT_TRUE(UpdateFile.isEmpty());
  for (QWidget* w :
       {static_cast<QWidget*>(window->PBGo), static_cast<QWidget*>(window->PBCancel),
        static_cast<QWidget*>(window->PBUpdate), static_cast<QWidget*>(window->LabelUrl),
        static_cast<QWidget*>(window->Result)}) {
    // These heights come from ButtonHeight, set to 20 in SetUp; the progress bar stays at 15.
    EXPECT_EQ(w->height(), 20) << w->objectName().toStdString();
  }
  EXPECT_EQ(window->PBProgress->height(), 15);
  // A second download takes the next free name.
  window->PBGo_Action();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return window->IsOk; }, 20000));
  EXPECT_EQ(UpdateFile, OnDesk("update (1).zip"));
}

// Cancel hides the window and clears IsOk; Update hides it and keeps IsOk.
TEST_F(Download, TheButtonsHideTheWindowWithTheirFlag) {
  window->show();
  window->IsOk = true;
  window->PBCancel_Action();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->IsOk);
  window->show();
  window->IsOk = true;
  window->PBUpdate_Action();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->IsOk);
}

TEST_F(Download, ReturnPressesDownloadWhereverTheKeyLands) {
  // With no address the download is refused at once, so no server reply is needed.
  UpdateURL.clear();  // refused at once, with its own result line
  window->show();
  for (QWidget* w : {static_cast<QWidget*>(window->PBCancel),
                     static_cast<QWidget*>(window->LabelUrl),
                     static_cast<QWidget*>(window->PBProgress), static_cast<QWidget*>(window)}) {
    // Activation clears the result line before each key press, so each error line comes from that
    // press.
    window->Event_Activate();
    ASSERT_EQ(window->Result->text(), "");
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(window->Result->text(), "Result: error # 3") << w->objectName().toStdString();
  }
}

TEST_F(Download, ProgressShowsWholePercentsWithinTheBar) {
  // The progress handler is called directly, with no transfer running.
  DownloadCURL d;
  const struct {
    qint64 total, done;
    const char* line;
    int bar;
    double size;
  } rows[] = {{1000, 999, "99 %", 99, 1000},
              {1000, 1000, "100 %", 100, 1000},
              {1000, 1500, "100 %", 100, 1000},
              {1000, 0, "0 %", 0, 1000},
              {0, 700, "0 %", 0, 0}};
  for (const auto& r : rows) {
    window->PBCancel->setVisible(true);
    // false lets the transfer go on.
    EXPECT_FALSE(d.Event_Progress(r.total, r.done));
    EXPECT_EQ(window->Result->text(), r.line) << r.total << " " << r.done;
    EXPECT_EQ(window->PBProgress->value(), r.bar) << r.total << " " << r.done;
    EXPECT_EQ(d.Size, r.size);
    // A known total hides Cancel; with a total of 0, Cancel stays as it was.
    EXPECT_EQ(window->PBCancel->isVisibleTo(window), r.total == 0);
  }
}

TEST_F(Download, ActivationDuringATransferLeavesItAlone) {
  Reply stall = With(Body(4000), 200, 1000, true);
  server.Serve("/update.zip", stall);
  // A 30-second stall limit keeps the transfer waiting after 1000 of 4000 bytes, which is 25 %.
  platform::Transfer::SetStallSecondsForTests(30);
  window->Event_Activate();
  window->PBGo_Action();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return window->Result->text() == "25 %"; }, 20000));
  // Activation during a transfer does not reset the line or the bar.
  window->Event_Activate();
  EXPECT_TRUE(window->Downloading());
  EXPECT_EQ(window->Result->text(), "25 %");
  EXPECT_EQ(window->PBProgress->value(), 25);
}

TEST_F(Download, ClosingDuringATransferEndsItAndLeavesNothing) {
  server.Serve("/update.zip", With(Body(4000), 200, 1000, true));
  platform::Transfer::SetStallSecondsForTests(30);
  window->Event_Activate();
  window->PBGo_Action();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return window->Result->text() == "25 %"; }, 20000));
  ASSERT_EQ(DesktopFiles(), QStringList{"update.zip.part"});
  QPointer<WLoadUpdate> closing = window;
  window->close();
  // Closing the window schedules its deletion; posting the deferred deletes destroys it here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(closing.isNull());
  // The destroyed window took its part file with it.
  EXPECT_TRUE(DesktopFiles().isEmpty());
  // The event loop keeps running for 200 milliseconds without the deleted window.
  testing_support::WaitUntil([] { return false; }, 200);  // the loop runs on without it
  // The next use makes a new window with its design values.
  EXPECT_EQ(WLoadUpdateInstance()->Result->text(), "Sans_titre");
}

TEST(GroupThousandsTable, ABlankBeforeEveryThirdCharacterFromTheRight) {
  // A blank goes before every third character counted from the right, never at the start: a sign
  // and a decimal point count as characters, so "-123" gives "- 123" and "1234.5" gives "123 4.5".
  const std::pair<const char*, const char*> rows[] = {{"", ""},
                                                      {"123", "123"},
                                                      {"1234", "1 234"},
                                                      {"1234567", "1 234 567"},
                                                      {"1234567890", "1 234 567 890"},
                                                      {"-123", "- 123"},
                                                      {"-1234", "-1 234"},
                                                      {"1234.5", "123 4.5"},
                                                      {"0", "0"}};
  for (const auto& [text, grouped] : rows) {
    EXPECT_EQ(GroupThousands(QString::fromUtf8(text)), QString::fromUtf8(grouped)) << text;
  }
}

}  // namespace
