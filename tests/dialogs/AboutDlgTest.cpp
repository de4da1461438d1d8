/*
 * Tests the about box after a real start-up in three system languages. FirstSightWatch records the
 * title, height and lower control positions at the first Show event, and counts activations before
 * that moment. AnswerWhenActive drives the modal showing: it reads the texts, clicks the links and
 * closes the box with Return, while UrlCatcher collects the addresses opened. A second test swaps
 * in network interface lists and checks that the lower controls keep kChainTops whether or not the
 * update link is shown. Further tests check the window flags, the system labels and the cursor
 * over the links.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QSysInfo>
#include <QTest>

#include "DialogsTestSupport.h"
#include "UrlCatcher.h"
#include "app/App.h"
#include "app/NetworkInterfaces.h"
#include "dialogs/AboutDlg.h"
#include "i18n/AppTexts.h"

using dialogs_test::AnswerWhenActive;
using dialogs_test::StartedProgram;
using dialogs_test::UrlCatcher;

namespace {

// What the box shows when it appears on screen, before any activation.
struct FirstSight {
  // Set on the first Show only, so a later Show cannot overwrite what the box looked like when it
  // first appeared.
  bool seen = false;
  int activationsBefore = 0;
  QString title;
  int height = 0;
  QList<int> tops;  // STemailTo, STmailName, STSystem, STSystemName, PBOk
};

class FirstSightWatch : public QObject {
 public:
  // The filter and the Activated counter are attached before the box is shown, so the first Show
  // is caught and activationsBefore can be checked to be 0.
  explicit FirstSightWatch(AboutDlg* box) : box_(box) {
    box->installEventFilter(this);
    connect(box, &platform::ModalWindow::Activated, this, [this] { ++activations_; });
  }
  FirstSight sight;

 protected:
  // At the first Show of the watched box, copies the activation count, title, height and the five
  // tops in the order kChainTops uses.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::Show && !sight.seen) {
      sight.seen = true;
      sight.activationsBefore = activations_;
      sight.title = box_->windowTitle();
      sight.height = box_->height();
      for (QWidget* w :
           {static_cast<QWidget*>(box_->STemailTo), static_cast<QWidget*>(box_->STmailName),
            static_cast<QWidget*>(box_->STSystem), static_cast<QWidget*>(box_->STSystemName),
            static_cast<QWidget*>(box_->PBOk)})
        sight.tops << w->y();
    }
    // Returning false lets the Show event reach the box unchanged; the watch only observes.
    return false;
  }

 private:
  AboutDlg* box_;
  int activations_ = 0;
};

// Expected y of STemailTo, STmailName, STSystem, STSystemName and PBOk. The same list holds in
// every language and with or without a network.
const QList<int> kChainTops = {377, 395, 420, 445, 477};

// The texts one system language must produce, with systemLanguage handed to StartedProgram as the
// machine's locale.
struct AboutCase {
  const char* systemLanguage;
  const char* title;
  const char* versionPrefix;
  const char* localIP;
  const char* forUpdates;
  const char* aboutFirstLine;
  const char* productsPage;
};

void PrintTo(const AboutCase& c, std::ostream* os) { *os << c.systemLanguage; }

class AboutPerLanguage : public testing::TestWithParam<AboutCase> {};

const AboutCase kAboutCases[] = {
    {"en_US", "About Countlark...", "Version ", "Local IP adress:", "For updates, visit the site:",
     "     Countlark is a game to learn to count (for children less than 7 years).",
     "/Contents/ProductsEnglish.html"},
    {"fr_FR", "À propos de Countlark...", "Version ",
     "Adresse IP locale:", "Pour les mises à jour visiter le site:",
     "     Countlark est un jeu pour apprendre à compter (pour les enfants de moins de 7 ans).",
     "/Contents/ProductsFrench.html"},
    {"de_DE", "Über Countlark...", "Version",
     "lokale IP-Adresse:", "Für die Aktualisierung besuchen der Website:",
     "   Countlark ist ein Spiel zu lernen, zu zählen (für Kinder unter 7 Jahren).",
     "/Contents/ProductsGerman.html"},
};

// Instance names use the first two characters of the locale, so "en_US" becomes "en".
INSTANTIATE_TEST_SUITE_P(AboutDlg, AboutPerLanguage, testing::ValuesIn(kAboutCases),
                         [](const auto& info) {
                           return std::string(info.param.systemLanguage, 2);
                         });

}  // namespace

// The about command in each language: the box is filled and laid out when it appears, its
// links open their addresses on a left click, and Return closes it.
TEST_P(AboutPerLanguage, FilledWhenItAppearsLinksOpenAndReturnCloses) {
  const AboutCase& c = GetParam();
  StartedProgram program(QString::fromLatin1(c.systemLanguage));
  ASSERT_TRUE(program.started);
  AboutDlg* box = AboutDlgInstance();
  // The watch is built before the about action runs, so the box's first Show is seen.
  FirstSightWatch watch(box);
  UrlCatcher catcher;
  QStringList texts;
  QList<QUrl> afterOtherClicks;
  ASSERT_TRUE(AnswerWhenActive(
      box,
      [&] {
        // Only the first line of the about text is compared; it is split on '\n'.
        texts << box->STVersion->text() << box->STLocalIP->text() << box->STUpdate->text()
              << box->EFAbout->toPlainText().split(u'\n').value(0) << box->STCopyright->text();
        // A right click on the products link and a left click on the e-mail caption must open
        // nothing. The snapshot taken after them is checked to be empty.
        QTest::mouseClick(box->STURL, Qt::RightButton);
        QTest::mouseClick(box->STemailTo, Qt::LeftButton);
        afterOtherClicks = catcher.opened;
        // Left clicks on the two links should open exactly two addresses, in this order: https
        // first, then mailto.
        QTest::mouseClick(box->STURL, Qt::LeftButton);
        QTest::mouseClick(box->STmailName, Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        // Return goes to the focused widget when it lies inside the box, otherwise to the box
        // itself. Either way it must close the box.
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
      },
      [&] { EXPECT_TRUE(program.app->_AideApropos_Action()); }));
  EXPECT_FALSE(box->isVisible());

  ASSERT_TRUE(watch.sight.seen);
  EXPECT_EQ(watch.sight.activationsBefore, 0);
  EXPECT_EQ(watch.sight.title, QString::fromUtf8(c.title));
  EXPECT_EQ(watch.sight.height, 517);
  EXPECT_EQ(watch.sight.tops, kChainTops);

  ASSERT_EQ(texts.size(), 5);
  // The prefix is joined to LongVersion with no separator, so the German row, "Version" with no
  // space, is checked exactly.
  EXPECT_EQ(texts[0], QString::fromUtf8(c.versionPrefix) + program.app->LongVersion());
  // Only the caption is compared, because the address after it depends on the machine.
  EXPECT_TRUE(texts[1].startsWith(QString::fromUtf8(c.localIP))) << texts[1].toStdString();
  EXPECT_EQ(texts[2], QString::fromUtf8(c.forUpdates));
  EXPECT_EQ(texts[3], QString::fromUtf8(c.aboutFirstLine));
  EXPECT_FALSE(texts[4].isEmpty());

  EXPECT_TRUE(afterOtherClicks.isEmpty());
  ASSERT_EQ(catcher.opened.size(), 2);
  EXPECT_EQ(catcher.opened[0].scheme(), "https");
  EXPECT_TRUE(catcher.opened[0].toString().endsWith(QString::fromLatin1(c.productsPage)))
      << catcher.opened[0].toString().toStdString();
  EXPECT_EQ(catcher.opened[1].scheme(), "mailto");
  EXPECT_EQ(catcher.opened[1], QUrl(StrMailTo));
}

// The lower part hangs from the products link whether or not it is shown, at every showing
// and every refill.
TEST(AboutDlg, TheLowerPartKeepsItsPlacesWithAndWithoutANetwork) {
  // Each case swaps the interface list, reruns the program's walk, shows the box and reads the
  // link, caption, tops, height and IP text.
  StartedProgram program(QStringLiteral("en_US"));
  ASSERT_TRUE(program.started);
  AboutDlg* box = AboutDlgInstance();
  const auto tops = [box] {
    return QList<int>{box->STemailTo->y(), box->STmailName->y(), box->STSystem->y(),
                      box->STSystemName->y(), box->PBOk->y()};
  };
  struct Case {
    std::vector<NetworkInterfaceInfo> interfaces;
    bool connected;
    const char* localIP;
  };
  const Case cases[] = {
      {{{"192.0.2.7", "02:00:00:00:00:01", "255.255.255.0"}}, true, "Local IP adress:192.0.2.7"},
      {{}, false, "Local IP adress:???.???.???.???"},
  };
  for (const Case& c : cases) {
    // Labels any failure in the loop with the case's connected flag.
    SCOPED_TRACE(c.connected);
    // Through the program's own walk, from the interfaces the machine would list.
    SetNetworkInterfaceSource([&c] { return c.interfaces; });
    program.app->GetNetworkInterface();
    // Both flags start opposite to what is expected, so an act that never runs makes the
    // visibility checks fail.
    bool linkShown = !c.connected, captionShown = !c.connected;
    QList<int> shownTops;
    int shownHeight = 0;
    QString localIP;
    ASSERT_TRUE(AnswerWhenActive(box, [&] {
      linkShown = box->STURL->isVisible();
      captionShown = box->STUpdate->isVisible();
      shownTops = tops();
      shownHeight = box->height();
      localIP = box->STLocalIP->text();
      // Clicking OK ends the modal showing, so AnswerWhenActive returns.
      box->PBOk->click();
    }));
    EXPECT_EQ(linkShown, c.connected);
    EXPECT_EQ(captionShown, c.connected);
    EXPECT_EQ(shownTops, kChainTops);
    EXPECT_EQ(shownHeight, 517);
    EXPECT_EQ(localIP, QString::fromLatin1(c.localIP));
    // Two refills in a row must leave the tops and height exactly as the showing had them.
    box->Init();
    box->Init();
    EXPECT_EQ(tops(), kChainTops);
    EXPECT_EQ(box->height(), 517);
  }
  // The injected source captures a Case from this test's local array by reference. Passing nullptr
  // drops it before that array goes out of scope.
  SetNetworkInterfaceSource(nullptr);
}

// The box must offer a close box but no minimise or maximise box, and close() must end the modal
// showing and hide it.
TEST(AboutDlg, HasACloseBoxThatEndsTheShowingAndNoMinimiseBox) {
  AboutDlg* box = AboutDlgInstance();
  EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  ASSERT_TRUE(AnswerWhenActive(box, [box] { box->close(); }));
  EXPECT_FALSE(box->isVisible());
}

// The name label must equal QSysInfo::prettyProductName(); the version label must be neither empty
// nor "unknown".
TEST(AboutDlg, ShowsTheSystemsNameAndVersion) {
  AboutDlg* box = AboutDlgInstance();
  EXPECT_EQ(box->STSystemName->text(), QSysInfo::prettyProductName());
  EXPECT_FALSE(box->STSystem->text().isEmpty());
  EXPECT_NE(box->STSystem->text(), "unknown");
}

// Enter and Leave events are sent directly. Each link switches to the pointing hand on enter and
// back to the arrow on leave, while the e-mail caption, which is not a link, keeps the arrow.
TEST(AboutDlg, TheLinksShowThePointingFingerWhileTheMouseIsOverThem) {
  AboutDlg* box = AboutDlgInstance();
  for (QLabel* link : {box->STURL, box->STmailName}) {
    SCOPED_TRACE(link->objectName().toStdString());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
  }
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(box->STemailTo, &enter);
  EXPECT_EQ(box->STemailTo->cursor().shape(), Qt::ArrowCursor);
}
