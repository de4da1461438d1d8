// The window manager may draw a close button (and answer Alt+F4) on windows that ask for none:
// its close request leaves each of them as the window's own way out does.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ProgramAtMainWindow.h"
#include "TestBundle.h"
#include "TestSounds.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "dialogs/PrefsDlg.h"
#include "dialogs/WHelp.h"
#include "dialogs/WWOptions.h"
#include "games/AnswerControls.h"
#include "games/GameChoice.h"
#include "games/WinAdd.h"
#include "games/WinLearn.h"
#include "games/WinRead.h"
#include "platform/MessageBox.h"

namespace {

struct WayOutRow {
  const char* name;
  platform::ModalWindow* (*window)();
  int gameCode;          // ChosenGame while the window is up
  void (*change)();      // once the window is up: what leaving must undo or keep
  void (*wayOut)();      // the window's own way out
  QString (*outcome)();  // what leaving left behind, read at once
};

void PrintTo(const WayOutRow& row, std::ostream* os) { *os << row.name; }

// A clip long enough to be still said whenever a test leaves; made by the fixture.
platform::Sound g_longClip;

// Something long is being said when the child leaves.
void SpeakLong() {
  StopSounds();
  SoundThread->Sons = {g_longClip};
  SoundThread->Run();
}

QString Speaking() { return QStringLiteral("speaking %1").arg(SoundThread->IsPlaying()); }

void Press(QWidget* picture) {
  QTest::mouseClick(picture->window()->windowHandle(), Qt::LeftButton, {},
                    picture->mapTo(picture->window(), picture->rect().center()));
}

void FlipUnit() {
  PrefsDlg* prefs = PrefsDlgInstance();
  (prefs->Unit == 0 ? prefs->RBInch : prefs->RBmm)->click();
}

const WayOutRow kRows[] = {
    {"LearnWindow", []() -> platform::ModalWindow* { return WinLearnInstance(); }, 0, SpeakLong,
     [] { Press(WinLearnInstance()->CanvasClose); }, Speaking},
    {"ReadWindow", []() -> platform::ModalWindow* { return WinReadInstance(); }, 3, SpeakLong,
     [] { Press(WinReadInstance()->CanvasClose()); }, Speaking},
    {"AddWindow", []() -> platform::ModalWindow* { return WinAddInstance(); }, 6, SpeakLong,
     [] { Press(WinAddInstance()->CanvasClose()); }, Speaking},
    {"GameMenu", []() -> platform::ModalWindow* { return WinGameChoiceInstance(); }, 4, SpeakLong,
     [] { Press(WinGameChoiceInstance()->CanvasClose); },
     [] {
       return Speaking() + QStringLiteral(", chosen %1, game %2")
                               .arg(WinGameChoiceInstance()->IsOk)
                               .arg(ChosenGame);
     }},
    {"Help", []() -> platform::ModalWindow* { return WHelpInstance(); }, 0, [] {},
     [] { WHelpInstance()->PBOk->click(); }, [] { return QString(); }},
    {"Options", []() -> platform::ModalWindow* { return WWOptionsInstance(); }, 0,
     [] {
       // Filled as the options command fills it, then German picked.
       WWOptions* options = WWOptionsInstance();
       options->Init();
       options->PPLangage->setCurrentIndex(3);
       emit options->PPLangage->activated(3);
     },
     [] { WWOptionsInstance()->PBCancel->click(); },
     [] { return QStringLiteral("confirmed %1").arg(WWOptionsInstance()->IsOk); }},
    {"Preferences", []() -> platform::ModalWindow* { return PrefsDlgInstance(); }, 0, FlipUnit,
     [] { PrefsDlgInstance()->PBCancel->click(); },
     [] {
       const PrefsDlg* prefs = PrefsDlgInstance();
       return QStringLiteral("confirmed %1, unit %2, length %3")
           .arg(prefs->Ok)
           .arg(prefs->Unit)
           .arg(prefs->Longueur);
     }},
};

class CloseRequest : public ::testing::TestWithParam<WayOutRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bundle_.CopyAllBuiltResources());
    ASSERT_TRUE(testing_support::StartAtMainWindow());
    ASSERT_TRUE(clips_.isValid());
    g_longClip = testing_support::MakeTone(clips_.path(), "long.wav", 20000);
    ASSERT_TRUE(g_longClip);
  }
  void TearDown() override {
    StopSounds();
    g_longClip.reset();
    platform::SetMessageBoxResponder(nullptr);
  }

  struct Left {
    bool ended = false;  // the modal showing ended by itself
    QString outcome;
  };
  // Shows the row's window modally, changes it once it is active, then leaves it.
  static Left ShowChangeAndLeave(const WayOutRow& row, const std::function<void()>& leave) {
    platform::ModalWindow* window = row.window();
    ChosenGame = row.gameCode;
    Left left;
    const QMetaObject::Connection activated = QObject::connect(
        window, &platform::ModalWindow::Activated, window,
        [&] {
          QTimer::singleShot(0, window, [&] {
            row.change();
            leave();
            left.outcome = row.outcome();
          });
        },
        Qt::SingleShotConnection);
    bool guardFired = false;
    QTimer guard;  // a safety net only: a window that stays up must not hold the test
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, window, [&] {
      guardFired = true;
      window->hide();
    });
    guard.start(15000);
    window->ShowModal();
    QObject::disconnect(activated);
    left.ended = !guardFired && !window->isVisible();
    // The main window is in front again, so that the next showing activates the window anew.
    MWInstance()->activateWindow();
    testing_support::WaitUntil([] { return MWInstance()->isActiveWindow(); });
    return left;
  }

  testing_support::TestBundle bundle_;
  QTemporaryDir clips_;
};

}  // namespace

TEST_P(CloseRequest, LeavesTheWindowAsItsOwnWayOutDoes) {
  const WayOutRow& row = GetParam();
  const Left byItsOwnWay = ShowChangeAndLeave(row, row.wayOut);
  ASSERT_TRUE(byItsOwnWay.ended) << "the window's own way out did not close it";
  const Left byRequest = ShowChangeAndLeave(row, [&row] {
    // As the window system delivers it: to the window's handle.
    QCloseEvent close;
    QCoreApplication::sendEvent(row.window()->windowHandle(), &close);
  });
  EXPECT_TRUE(byRequest.ended);
  EXPECT_EQ(byRequest.outcome.toStdString(), byItsOwnWay.outcome.toStdString());
  // Still a window that asks for no close button.
  EXPECT_FALSE(row.window()->windowFlags() & Qt::WindowCloseButtonHint);
}

INSTANTIATE_TEST_SUITE_P(Table, CloseRequest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });
