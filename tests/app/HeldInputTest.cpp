// Input given during the praise is held and acts once the praise is over, but only in the
// window it was meant for and only while that window is still on screen: a key held for a game
// window that closed meanwhile never reaches the main window's menu shortcuts, and a click held
// for it never speaks or types in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ProgramAtMainWindow.h"
#include "TestBundle.h"
#include "TestSounds.h"
#include "TimedMouse.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "app/SpeechWait.h"
#include "games/AnswerControls.h"
#include "games/GameChoice.h"
#include "games/KeypadBands.h"
#include "games/WinAdd.h"
#include "platform/MessageBox.h"
#include "platform/SoundClip.h"

namespace {

using testing_support::TimedClick;

// Past the double-click interval: a click the game window takes as a click of its own.
constexpr int kApartMs = 1000;

QPoint In(QWidget* control, QPoint at) { return control->mapTo(control->window(), at); }

void Click(QWidget* control, QPoint at) {
  TimedClick(control->window()->windowHandle(), In(control, at), kApartMs, 50);
}
void Click(QWidget* control) { Click(control, control->rect().center()); }

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(WinAddInstance()->windowHandle(), Qt::Key(key), modifiers);
}

void ClickDigit(int digit) {
  const KeyBand band = kKeyBands[size_t(digit)];
  Click(WinAddInstance()->CnvsKeys(), QPoint((band.after + band.before) / 2, 37));
}

struct HeldRow {
  const char* name;
  // The add game is opened by a click on the start picture held during speech at the main
  // window, so that it runs inside the replay of that click.
  bool openedByReplay;
  void (*duringPraise)();
};

void PrintTo(const HeldRow& row, std::ostream* os) { *os << row.name; }

const HeldRow kRows[] = {
    {"CloseThenHelpKey", false,
     [] {
       Click(WinAddInstance()->CanvasClose());
       Key(Qt::Key_F1);
     }},
    {"CloseThenQuitKey", false,
     [] {
       Click(WinAddInstance()->CanvasClose());
       Key(Qt::Key_Q, Qt::ControlModifier);
     }},
    {"CloseThenRepeatPicture", false,
     [] {
       Click(WinAddInstance()->CanvasClose());
       Click(WinAddInstance()->BBRepeat());
     }},
    {"CloseThenKeypadKey", false,
     [] {
       Click(WinAddInstance()->CanvasClose());
       ClickDigit(3);
     }},
    // The game's own praise holds the key and the close picture and drops the second Return.
    {"WaitInAWindowOpenedByAReplayedClick", true,
     [] {
       ClickDigit(3);
       Key(Qt::Key_Return);
       Click(WinAddInstance()->CanvasClose());
     }},
};

class HeldInput : public ::testing::TestWithParam<HeldRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bundle_.CopyAllBuiltResources());
    ASSERT_TRUE(testing_support::StartAtMainWindow());
    ASSERT_TRUE(clips_.isValid());
    speech_ = testing_support::MakeTone(clips_.path(), "speech.wav", 1500);
    ASSERT_TRUE(speech_);
    platform::SetPlayObserver([this](const platform::SoundClip& clip) {
      said_ << QFileInfo(clip.Name()).completeBaseName();
    });
  }
  void TearDown() override {
    platform::SetPlayObserver(nullptr);
    StopSounds();
    platform::SetMessageBoxResponder(nullptr);
  }

  // Once the add game is up: answers its question rightly, and gives the row's input while
  // the praise is said.
  void AnswerWhenUp(const HeldRow& row) {
    WinAdd* game = WinAddInstance();
    QObject::connect(
        game, &platform::ModalWindow::Activated, game,
        [this, row, game] {
          QTimer::singleShot(0, game, [this, row, game] {
            for (const QChar digit : QString::number(game->NbrToFind))
              Key(Qt::Key_0 + digit.digitValue());
            sum_ = game->NbrToFind;
            saidBeforeAnswer_ = said_.size();
            QMetaObject::invokeMethod(game, row.duringPraise, Qt::QueuedConnection);
            Key(Qt::Key_Return);
          });
        },
        Qt::SingleShotConnection);
  }

  QStringList said_;  // every clip started, by name
  int sum_ = -1;
  qsizetype saidBeforeAnswer_ = 0;
  testing_support::TestBundle bundle_;
  QTemporaryDir clips_;
  platform::Sound speech_;
};

}  // namespace

TEST_P(HeldInput, ActsOnlyInTheWindowItWasMeantForWhileThatWindowIsOnScreen) {
  const HeldRow& row = GetParam();
  WinAdd* game = WinAddInstance();
  MW* main = MWInstance();
  ChosenGame = 5;
  AnswerWhenUp(row);

  // What is said and typed once the game has gone.
  qsizetype saidWhenGone = -1;
  QString fieldWhenGone;
  bool gone = false;
  struct HideWatch : QObject {
    std::function<void()> onHide;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) onHide();
      return false;
    }
  } hideWatch;
  hideWatch.onHide = [&] {
    if (gone) return;
    gone = true;
    saidWhenGone = said_.size();
    fieldWhenGone = game->TFSomme()->text();
    // As a window manager does, the window left in front becomes the active one.
    main->activateWindow();
  };
  game->installEventFilter(&hideWatch);

  // A window that stays up must not hold the test: it is closed and the test fails.
  QStringList leftUp;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    while (QWidget* modal = QApplication::activeModalWidget()) {
      leftUp << modal->objectName();
      modal->hide();
    }
  });
  guard.start(30000);

  if (row.openedByReplay) {
    // The menu opened by the replayed click chooses the add game, as a child's later click.
    QObject::connect(
        WinGameChoiceInstance(), &platform::ModalWindow::Activated, WinGameChoiceInstance(),
        [] { QTimer::singleShot(0, [] { Click(WinGameChoiceInstance()->LabelAdd20); }); },
        Qt::SingleShotConnection);
    StopSounds();
    // Speech awaited while the main window is in front, as the goodbye is.
    SoundThread->Sons = {speech_};
    SoundThread->Run();
    QTimer::singleShot(0, main, [main] { Click(main->BBStart); });
    WaitWhileSpeaking();
  } else {
    game->ShowModal();
  }
  ASSERT_TRUE(testing_support::WaitUntil([&] { return gone; }));
  // Whatever is still held has had its turn.
  QTest::qWait(500);
  guard.stop();

  EXPECT_TRUE(leftUp.isEmpty()) << "left up: " << leftUp.join(", ").toStdString();
  QStringList onScreen;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) onScreen << w->objectName();
  EXPECT_EQ(onScreen, QStringList{main->objectName()});
  EXPECT_FALSE(GetApp()->ExitRequested());
  // The praise was said whole, right after the answer.
  ASSERT_GE(said_.size(), saidBeforeAnswer_ + 2);
  EXPECT_EQ(said_.mid(saidBeforeAnswer_, 2),
            (QStringList{"enSDStrBravoGoodSum", QStringLiteral("enSD_%1").arg(sum_)}));
  EXPECT_EQ(said_.mid(saidWhenGone), QStringList()) << "said after the game had gone";
  EXPECT_EQ(game->TFSomme()->text(), fieldWhenGone) << "typed after the game had gone";
}

INSTANTIATE_TEST_SUITE_P(Table, HeldInput, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });
