// The web update dialog against an https server in this process, with a desktop of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <functional>

#include "TestSounds.h"
#include "TlsServer.h"
#include "UpdateTestSupport.h"
#include "app/App.h"
#include "i18n/AppTexts.h"
#include "i18n/Langage.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/Transfer.h"
#include "update/UpdateDlg.h"
#include "update/Updater.h"

using testing_support::Reply;
using testing_support::TlsServer;
using update_tests::WriteText;

namespace {

constexpr const char* kBase = "DescriptionCountlark";

// Status 200, announced length and a whole body come from Reply's defaults; only the body and the
// HTML content type are set.
Reply Page(const QByteArray& html) {
  Reply r;
  r.body = html;
  r.contentType = "text/html";
  return r;
}

// Each test gets the app, the update language, a desktop of its own, the server's certificate
// trusted, and a dialog whose clock the test drives. Boxes are recorded in requests and answered
// from answers.
class WebUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateApp();
    // As the language set-up leaves them.
    ButtonHeight = 20;
    StrWarning = "Warning";
    MBYes = 6;
    MBNo = 7;
    LangageIndex = 0;
    // A dialog left from an earlier test is deleted before the language is set.
    delete UpdateDlgInstance();
    SetUpdateLangage();
    ShowUpdateDialog = false;
    // A desktop that could not be made stops the test here.
    ASSERT_TRUE(desktop.isValid());
    platform::Transfer::SetTrustForTests(TlsServer::CertificatePem());
    platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& r) {
      requests.append(r);
      return answers.isEmpty() ? 1 : answers.takeFirst();
    });
    dlg = UpdateDlgInstance();
    // The dialog's one-second ticks are the test's to give.
    dlg->TimerUpdate->TakeClockForTests();
    server.Serve("/description.html",
                 Page("<html><head><title>Countlark 2.1.0</title></head><body>New</body></html>"));
    // Every test starts with a titled page at /description.html; tests that need another page
    // serve that path again or change WebAdress.
    dlg->WebAdress = server.Address("/description.html");
  }
  void TearDown() override {
    delete UpdateDlgInstance();
    platform::SetMessageBoxResponder(nullptr);
    platform::Transfer::SetTrustForTests({});
  }

  // Activates the dialog and lets its description download end.
  void Activate() {
    dlg->Event_Activate();
    ASSERT_TRUE(update_tests::SettleAfter([&] { return dlg->Downloading(); }));
  }
  QString OnDesk(const QString& name) const { return desktop.On(name); }
  QStringList DesktopFiles() const { return desktop.Files(); }

  update_tests::TestDesktop desktop;
  TlsServer server;
  UpdateDlg* dlg = nullptr;
  QList<platform::MessageBoxRequest> requests;
  QList<int> answers;  // the boxes' answers in turn; then "no"
};

// ---- Free names --------------------------------------------------------------------------

struct NameCase {
  const char* name;
  QStringList taken;    // files there before
  bool danglingBase;    // the plain name is a link to a file that does not exist
  const char* written;  // the name the page is written to
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// A taken name sends the page to the next counter. A dangling link at the plain name counts as
// taken too, so the page goes to "(1)".
const NameCase kNames[] = {
    {"NothingTaken", {}, false, "DescriptionCountlark.html"},
    {"BaseTaken", {"DescriptionCountlark.html"}, false, "DescriptionCountlark (1).html"},
    {"BaseAndOneTaken",
     {"DescriptionCountlark.html", "DescriptionCountlark (1).html"},
     false,
     "DescriptionCountlark (2).html"},
    {"DanglingLinkAtBase", {}, true, "DescriptionCountlark (1).html"},
};

class FreeNames : public WebUpdate, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FreeNames, ThePageGoesToTheFirstFreeNameAndNothingElseIsTouched) {
  const NameCase& c = GetParam();
  // The user's files exist before activation, so the dialog must step past them.
  for (const QString& name : c.taken) ASSERT_TRUE(WriteText(OnDesk(name), "the user's"));
  QTemporaryDir elsewhere;
  const QString target = elsewhere.path() + "/target.html";
  if (c.danglingBase) {
    // The link at the plain name points into another temporary folder, at a file that is never
    // created.
    ASSERT_TRUE(QFile::link(target, OnDesk("DescriptionCountlark.html")));
  }
  Activate();
  ASSERT_TRUE(dlg->fOnDesk.has_value());
  EXPECT_EQ(*dlg->fOnDesk, OnDesk(c.written));
  QFile page(OnDesk(c.written));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(page.readAll().contains("<title>Countlark 2.1.0</title>"));
  for (const QString& name : c.taken) {
    QFile kept(OnDesk(name));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's") << name.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(target));  // nothing written through the link
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Table, FreeNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebUpdate, ALaterActivationKeepsItsNameUnlessTheUserTookItMeanwhile) {
  Activate();
  const QString first = OnDesk("DescriptionCountlark.html");
  ASSERT_EQ(dlg->fOnDesk, first);
  // OK deletes the page but keeps its name in fOnDesk.
  dlg->PBOk_Action();
  EXPECT_FALSE(QFileInfo::exists(first));
  // Free again: the same name.
  Activate();
  EXPECT_EQ(dlg->fOnDesk, first);
  EXPECT_TRUE(QFileInfo::exists(first));
  dlg->PBNo_Action();
  // The user made a file of that name after our deletion: it is theirs and stays.
  ASSERT_TRUE(WriteText(first, "my notes"));
  Activate();
  // The user's file now holds the plain name, so the counter moves to "(1)", and Abort deletes
  // only that page.
  EXPECT_EQ(dlg->fOnDesk, OnDesk("DescriptionCountlark (1).html"));
  QFile mine(first);
  ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
  EXPECT_EQ(mine.readAll(), "my notes");
  dlg->PBAbort_Action();
  EXPECT_TRUE(QFileInfo::exists(first));
  EXPECT_FALSE(QFileInfo::exists(OnDesk("DescriptionCountlark (1).html")));
}

struct PagesLeftCase {
  const char* name;
  bool usersBefore;        // the user's file under the plain name before the first activation
  bool usersReplacesOurs;  // after the first activation the user puts a file in our page's place
};
void PrintTo(const PagesLeftCase& c, std::ostream* os) { *os << c.name; }

class PagesLeft : public WebUpdate, public ::testing::WithParamInterface<PagesLeftCase> {};

TEST_P(PagesLeft, ThreeActivationsThenOkLeaveNoPageOfOursAndTheUsersFileWhole) {
  const PagesLeftCase& c = GetParam();
  const QString plain = OnDesk("DescriptionCountlark.html");
  if (c.usersBefore) {
    ASSERT_TRUE(WriteText(plain, "the user's"));
  }
  // Three activations of one dialog. With usersReplacesOurs, the first page is removed and a
  // user's file takes its exact name. After OK, only the user's file may remain.
  for (int activation = 1; activation <= 3; ++activation) {
    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_TRUE(dlg->fOnDesk.has_value());
    if (activation == 1 && c.usersReplacesOurs) {
      ASSERT_TRUE(QFile::remove(*dlg->fOnDesk));
      ASSERT_TRUE(WriteText(*dlg->fOnDesk, "the user's"));
    }
  }
  dlg->PBOk_Action();
  const bool usersFile = c.usersBefore || c.usersReplacesOurs;
  EXPECT_EQ(DesktopFiles(), usersFile ? QStringList{"DescriptionCountlark.html"} : QStringList{});
  if (usersFile) {
    QFile kept(plain);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PagesLeft,
                         ::testing::Values(PagesLeftCase{"NothingOfTheUsers", false, false},
                                           PagesLeftCase{"UsersFileBefore", true, false},
                                           PagesLeftCase{"UsersFileInOurPlace", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The page and its title ---------------------------------------------------------------

TEST(PageTitleTable, TagsInAnyCaseAndInOrder) {
  // Tags match in any case, and the closing tag is searched only after the first opening one. So
  // "</title>before<title>" has no title, while "<title></title>" gives an empty, present title.
  const std::pair<const char*, std::optional<QString>> rows[] = {
      {"<title>Countlark 2.1.0</title>", QString("Countlark 2.1.0")},
      {"<html><title>v</TITLE></html>", QString("v")},
      {"<TiTlE>Mixed</tItLe>", QString("Mixed")},
      {"<title></title>", QString("")},
      {"<title>no end", std::nullopt},
      {"only an end</title>", std::nullopt},
      {"</title>before<title>", std::nullopt},
      {"</title>x<title>first</title>", QString("first")},
      {"no tags at all", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [page, title] : rows) {
    EXPECT_EQ(PageTitle(QString::fromUtf8(page)), title) << page;
  }
}

struct PageCase {
  const char* name;
  QByteArray html;
  bool titled;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class Pages : public WebUpdate, public ::testing::WithParamInterface<PageCase> {};

TEST_P(Pages, ATitledPageRecordsTheVersionAndLoadsTheViewer) {
  const PageCase& c = GetParam();
  server.Serve("/description.html", Page(c.html));
  bool complete = false;
  QObject::connect(dlg->HTMLViewer1, &HtmlViewer::DocumentComplete, [&] { complete = true; });
  Activate();
  // A titled page sets ActualProgVersion to the app's short version and loads the viewer. An empty
  // title still counts, as in TouchingTags; a page without a closing tag counts as untitled.
  EXPECT_EQ(dlg->ActualProgVersion, c.titled ? GetApp()->ShortVersion() : QString());
  EXPECT_EQ(complete, c.titled);
  EXPECT_EQ(dlg->HTMLViewer1->toPlainText().contains("Body"), c.titled);
  EXPECT_FALSE(dlg->HTMLViewer1->isVisible());
  EXPECT_FALSE(dlg->isVisible());  // the dialog is not shown in this program
  EXPECT_TRUE(requests.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pages,
    ::testing::Values(PageCase{"Titled", "<title>2.1.0</title><p>Body</p>", true},
                      PageCase{"TouchingTags", "<TITLE></title><p>Body</p>", true},
                      PageCase{"NoTitle", "<p>Body</p>", false},
                      PageCase{"OnlyOpening", "<title>2.1.0<p>Body</p>", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The page refers to a stylesheet, a remote image, a relative image, a local file image and a
// link; none of them may be fetched.
TEST_F(WebUpdate, APageWithARemoteImageAndALinkReachesNothing) {
  // A picture the viewer could read if it loaded resources at all.
  const QString local = OnDesk("picture.png");
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(local));
  server.Serve(
      "/description.html",
      Page("<html><head><title>2.1.0</title><link rel=\"stylesheet\" href=\"" +
           server.Address("/style.css").toUtf8() + "\"></head><body><img src=\"" +
           server.Address("/picture.png").toUtf8() + "\"><img src=\"picture.png\"><img src=\"" +
           QUrl::fromLocalFile(local).toEncoded() + "\"><a href=\"" +
           server.Address("/next.html").toUtf8() + "\">Next</a></body></html>"));
  Activate();
  ASSERT_TRUE(dlg->HTMLViewer1->toPlainText().contains("Next"))
      << dlg->HTMLViewer1->toPlainText().toStdString();
  // Laid out and painted, with the link activated from the keyboard.
  dlg->HTMLViewer1->resize(536, 139);
  (void)dlg->HTMLViewer1->grab();
  dlg->HTMLViewer1->setFocus();
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(dlg->HTMLViewer1, &tab);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(dlg->HTMLViewer1, &enter);
  // The condition never holds, so this just runs the event loop for 300 ms, giving any stray
  // request time to reach the server.
  testing_support::WaitUntil([] { return false; }, 300);
  EXPECT_EQ(server.Requests(), 1);  // the page itself, nothing after it
  // A null resource shows the local picture was never loaded into the document.
  EXPECT_TRUE(dlg->HTMLViewer1->document()
                  ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(local))
                  .isNull());
  EXPECT_TRUE(dlg->HTMLViewer1->toPlainText().contains("Next"));
}

TEST_F(WebUpdate, AViewerThatCannotReadItsFileSaysSoOnce) {
  // NoError starts true, so the test can see the one box clear it.
  dlg->NoError = true;
  dlg->HTMLViewer1->LoadPage(OnDesk("missing.html"));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_FALSE(requests[0].text.isEmpty());
  EXPECT_FALSE(dlg->NoError);
}

TEST_F(WebUpdate, RefusedAddressesMakeNoFileAndNoConnection) {
  const QString port = QString::number(QUrl(server.Address("/")).port());
  // An empty address, plain http and ftp all point at the server's own port, so any attempt to use
  // them would show in Connections.
  for (const QString& address : {QString(), "http://127.0.0.1:" + port + "/description.html",
                                 "ftp://127.0.0.1:" + port + "/description.html"}) {
    dlg->WebAdress = address;
    Activate();
    EXPECT_FALSE(dlg->fOnDesk.has_value()) << address.toStdString();
  }
  EXPECT_TRUE(DesktopFiles().isEmpty());
  // No connection within 300 ms makes WaitUntil return false.
  EXPECT_FALSE(testing_support::WaitUntil([&] { return server.Connections() > 0; }, 300));
  EXPECT_TRUE(dlg->TimerUpdate->Running());  // the search itself goes on
}

TEST_F(WebUpdate, AFailedTransferTellsNothingAndLeavesTheFileForTheButtons) {
  server.Serve("/description.html", Page("gone"));
  // /description.html is still served, but the dialog asks for an unserved path, so the server
  // answers 404 with its short page. The dialog still writes a file, which Abort later removes.
  dlg->WebAdress = server.Address("/missing.html");  // 404
  Activate();
  ASSERT_TRUE(dlg->fOnDesk.has_value());
  EXPECT_TRUE(requests.isEmpty());
  EXPECT_TRUE(dlg->ActualProgVersion.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(*dlg->fOnDesk));
  dlg->PBAbort_Action();
  EXPECT_FALSE(QFileInfo::exists(*dlg->fOnDesk));
}

// ---- Versions -----------------------------------------------------------------------------

struct VersionCase {
  const char* program;
  const char* web;
  bool less;
  const char* notice;  // the first box; null: none
};

TEST_F(WebUpdate, VersionsCompareFieldByFieldAndMalformedOnesAreToldOnce) {
  const VersionCase rows[] = {
      {"1.2.3", "1.2.4", true, nullptr},
      {"1.2.3", "1.2.3", false, nullptr},
      {"1.2.4", "1.2.3", false, nullptr},
      {"2.0.10", "2.1.0", true, nullptr},
      {"2.1.0", "2.0.10", false, nullptr},
      {"1.2.3", "1.2.3.9", false, nullptr},
      {"9.9.9", "10.0.0", true, nullptr},
      {"2147483647.0.1", "2147483648.0.0", true, nullptr},
      {"1.2", "1.2.3", false,
       "Warging ! The version numbers 1.2 or \"1.2.3\" are not well formatted"},
  };
  for (const VersionCase& r : rows) {
    // Cleared for each row, so every row's box count stands alone.
    requests.clear();
    EXPECT_EQ(dlg->IsProgVersionLessThanWebVersion(r.program, r.web), r.less)
        << r.program << " " << r.web;
    EXPECT_EQ(requests.size(), r.notice ? 1 : 0) << r.program << " " << r.web;
    if (r.notice && !requests.isEmpty()) {
      EXPECT_EQ(requests[0].text, QString::fromUtf8(r.notice));
    }
  }
  // Once told, a malformed pair says nothing more and aborts nothing.
  requests.clear();
  // After the first notice from this dialog, a four-field pair and a "404 Not Found" version both
  // answer false without any box.
  EXPECT_FALSE(dlg->IsProgVersionLessThanWebVersion("1.2.3.4", "1.2.3.5"));
  EXPECT_FALSE(dlg->IsProgVersionLessThanWebVersion("1.2.3", "404 Not Found"));
  EXPECT_TRUE(requests.isEmpty());
}

TEST_F(WebUpdate, ANotFoundVersionSaysTheFileWasNotFoundAndAborts) {
  Activate();
  ASSERT_TRUE(dlg->TimerUpdate->Running());
  // Set first, so the test can show the not-found path clearing it.
  ShowUpdateDialog = true;
  // On a fresh dialog, a not-found version gives one box, stops the timer, deletes the page and
  // clears ShowUpdateDialog.
  EXPECT_FALSE(dlg->IsProgVersionLessThanWebVersion("1.2.3", "404 not found"));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].text, "The description file:\n was not found.");
  EXPECT_FALSE(dlg->TimerUpdate->Running());
  EXPECT_FALSE(QFileInfo::exists(*dlg->fOnDesk));
  EXPECT_FALSE(ShowUpdateDialog);
}

// ---- Timer and buttons --------------------------------------------------------------------

TEST_F(WebUpdate, TheSixteenthTickAsksYesGoesOnNoAborts) {
  Activate();
  const QString file = *dlg->fOnDesk;
  ASSERT_TRUE(dlg->STProgramIsUpdate->isHidden());
  for (int tick = 1; tick <= 15; ++tick) {
    ASSERT_TRUE(dlg->TimerUpdate->TickForTests());
    // The notice blinks: hidden after even ticks and shown after odd ones; no box comes in the
    // first 15 ticks.
    EXPECT_EQ(dlg->STProgramIsUpdate->isHidden(), tick % 2 == 0) << tick;
  }
  EXPECT_TRUE(requests.isEmpty());
  answers = {0};  // yes
  ASSERT_TRUE(dlg->TimerUpdate->TickForTests());
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].text,
            "Research at:\n" + dlg->WebAdress + "\nis unsuccessful. Do you want to continue ?");
  EXPECT_EQ(requests[0].title, "Warning !");
  EXPECT_TRUE(requests[0].yesNo);
  EXPECT_EQ(requests[0].icon, platform::MessageIcon::Caution);
  // A yes resets NumberOfTry to 0 and keeps the timer running. The next 16th tick asks again, and
  // with answers empty the reply is 1 ("no"): the timer stops, IsOk is false and the page is
  // deleted.
  EXPECT_EQ(dlg->NumberOfTry, 0);
  EXPECT_TRUE(dlg->TimerUpdate->Running());
  for (int tick = 1; tick <= 15; ++tick) ASSERT_TRUE(dlg->TimerUpdate->TickForTests());
  EXPECT_EQ(requests.size(), 1);
  ASSERT_TRUE(dlg->TimerUpdate->TickForTests());  // the next 16th: no
  EXPECT_EQ(requests.size(), 2);
  EXPECT_FALSE(dlg->TimerUpdate->Running());
  EXPECT_FALSE(dlg->IsOk);
  EXPECT_FALSE(QFileInfo::exists(file));
}

struct ButtonCase {
  const char* name;
  std::function<void(UpdateDlg*)> action;
  bool ok;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class Buttons : public WebUpdate, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, EachStopsTheSearchDeletesThePageAndHides) {
  const ButtonCase& c = GetParam();
  Activate();
  dlg->show();
  const QString file = *dlg->fOnDesk;
  ASSERT_TRUE(QFileInfo::exists(file));
  // IsOk starts as the opposite of the expected value, so each button is seen to set it.
  dlg->IsOk = !c.ok;
  c.action(dlg);
  EXPECT_EQ(dlg->IsOk, c.ok);
  EXPECT_FALSE(dlg->TimerUpdate->Running());
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->fOnDesk, file);  // the name is kept
}

INSTANTIATE_TEST_SUITE_P(
    Table, Buttons,
    ::testing::Values(ButtonCase{"Yes", [](UpdateDlg* d) { d->PBYes_Action(); }, true},
                      ButtonCase{"No", [](UpdateDlg* d) { d->PBNo_Action(); }, false},
                      ButtonCase{"Ok", [](UpdateDlg* d) { d->PBOk_Action(); }, false},
                      ButtonCase{"Abort", [](UpdateDlg* d) { d->PBAbort_Action(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebUpdate, ActivationPlacesTheBarAndAbortAndHidesTheDialog) {
  dlg->show();
  dlg->Event_Activate();
  // The progress bar sits at (20,14), 536×20, with Abort below it at (248,39), even though the
  // dialog itself stays hidden.
  EXPECT_EQ(dlg->ProgBarURL->geometry(), QRect(20, 14, 536, 20));
  EXPECT_EQ(dlg->PBAbort->pos(), QPoint(248, 39));
  EXPECT_TRUE(dlg->PBAbort->isVisibleTo(dlg));
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->STProgramIsUpdate->text(), "Please wait, searching for updates on the web...");
  EXPECT_TRUE(dlg->TimerUpdate->Running());
  EXPECT_EQ(dlg->TimerUpdate->Interval(), 1000);
  EXPECT_EQ(dlg->HTMLViewer1->geometry(), QRect(20, 14, 536, 139));
  dlg->resize(676, 240);
  dlg->show();
  // Widening the dialog by 100 widens the viewer from 536 to 636, while its height stays 139.
  EXPECT_EQ(dlg->HTMLViewer1->geometry(), QRect(20, 14, 636, 139));
  dlg->HTMLViewer1_DocumentProgressChanged("x", -1);
  // A progress of -1 shows as 0; 40 shows as 40.
  EXPECT_EQ(dlg->ProgBarURL->value(), 0);
  dlg->HTMLViewer1_DocumentProgressChanged("x", 40);
  EXPECT_EQ(dlg->ProgBarURL->value(), 40);
}

TEST_F(WebUpdate, ClosedDuringItsDownloadTheDialogLeavesNoFile) {
  // Only the first 100 bytes are sent and the connection is then held, so the download is still
  // running when Abort comes.
  Reply stall = Page("<title>2.1.0</title>" + QByteArray(4000, 'x'));
  stall.sendBytes = 100;
  stall.stall = true;
  server.Serve("/description.html", stall);
  dlg->Event_Activate();
  // A 20-second limit covers the TLS handshake and the request reaching the server.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return server.Requests() == 1; }, 20000));
  EXPECT_TRUE(dlg->Downloading());
  dlg->PBAbort_Action();
  EXPECT_FALSE(dlg->Downloading());
  EXPECT_TRUE(DesktopFiles().isEmpty());
}

}  // namespace
