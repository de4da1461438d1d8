// The start picture: menu first, then the chosen game window, each shown modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "TestBundle.h"
#include "TestSounds.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "games/GameChoice.h"
#include "games/WinAdd.h"
#include "games/WinLearn.h"
#include "games/WinRead.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"

namespace {

using GameWindow = platform::ModalWindow* (*)();

struct StartRow {
  const char* name;
  bool chosen;  // false: the menu's close picture, IsOk stays false
  int code;
  GameWindow window;              // null: no game window may open
  QLabel* WinGameChoice::*title;  // the menu label whose text becomes the title
};

void PrintTo(const StartRow& row, std::ostream* os) { *os << row.name; }

platform::ModalWindow* Learn() { return WinLearnInstance(); }
platform::ModalWindow* Read() { return WinReadInstance(); }
platform::ModalWindow* Add() { return WinAddInstance(); }

const StartRow kRows[] = {
    {"Learn20", true, 0, &Learn, &WinGameChoice::LabelApprendre20},
    {"Learn100", true, 1, &Learn, &WinGameChoice::LabelApprendre100},
    {"Read20", true, 3, &Read, &WinGameChoice::LabelRead20},
    {"Read100", true, 4, &Read, &WinGameChoice::LabelRead100},
    {"Add20", true, 5, &Add, &WinGameChoice::LabelAdd20},
    {"Add100", true, 6, &Add, &WinGameChoice::LabelAdd100},
    // A valid code left over from an earlier game must not open it.
    {"MenuClosed", false, 5, nullptr, nullptr},
    {"CodeTwo", true, 2, nullptr, nullptr},
    {"CodeOutside", true, 7, nullptr, nullptr},
};

struct Shown {
  QObject* window;
  QString title;
  bool modal;
};

// Notes every showing of the menu and the game windows as it happens.
class ShowRecorder : public QObject {
 public:
  QSet<QObject*> watched;
  std::function<void()> onMenuShown;
  QObject* menu = nullptr;
  QList<Shown> shown;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && watched.contains(object)) {
      auto* window = static_cast<platform::ModalWindow*>(object);
      shown.append({object, window->windowTitle(), window->IsShownModally()});
      if (object == menu && onMenuShown) onMenuShown();
    }
    return false;
  }
};

class StartGame : public ::testing::TestWithParam<StartRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bundle_.CopyAllBuiltResources());
    CreateApp();
    LangageIndex = 0;
    SetGameLangage();
    SoundThread = new ThreadSound;
  }
  void TearDown() override {
    qApp->removeEventFilter(&recorder_);
    StopSounds();
  }
  testing_support::TestBundle bundle_;
  ShowRecorder recorder_;
};

}  // namespace

TEST_P(StartGame, OpensTheChosenWindowModallyWithTheGameName) {
  const StartRow& row = GetParam();
  MW* window = MWInstance();
  WinGameChoice* menu = WinGameChoiceInstance();
  const QList<platform::ModalWindow*> games = {WinLearnInstance(), WinReadInstance(),
                                               WinAddInstance()};
  recorder_.menu = menu;
  recorder_.watched = {menu};
  for (auto* game : games) recorder_.watched.insert(game);
  qApp->installEventFilter(&recorder_);

  // The welcome is still being spoken when the child clicks.
  QTemporaryDir dir;
  platform::Sound speaking = testing_support::MakeTone(dir.path(), "long.wav", 5000);
  SoundThread->Sons = {speaking};
  SoundThread->Run();
  ASSERT_TRUE(speaking->IsPlaying());
  // Before the menu activates, since its activation stops the sounds too.
  bool silentWhenMenuShown = false;
  recorder_.onMenuShown = [&] {
    silentWhenMenuShown =
        !speaking->IsPlaying() && !SoundThread->IsPlaying() && SoundThread->Sons.isEmpty();
  };

  // The child's side: answer the menu once it is active, then leave the game once it is.
  bool answered = false;
  bool clickReturned = false;
  bool timedOut = false;
  QElapsedTimer clock;
  clock.start();
  QObject pollContext;  // cancels a pending poll when the test ends
  std::function<void()> poll = [&] {
    if (clickReturned) return;
    if (clock.elapsed() > 15000) {
      timedOut = true;
      menu->hide();
      for (auto* game : games) game->hide();
      return;
    }
    if (!answered && menu->isVisible() && menu->isActiveWindow()) {
      answered = true;
      ChosenGame = row.code;
      if (row.chosen) menu->IsOk = true;
      menu->hide();
    }
    for (auto* game : games)
      if (game->isVisible() && game->isActiveWindow()) game->hide();
    QTimer::singleShot(5, &pollContext, poll);
  };
  QTimer::singleShot(0, &pollContext, poll);

  window->BBStart->click();
  clickReturned = true;

  ASSERT_FALSE(timedOut);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(silentWhenMenuShown);
  ASSERT_FALSE(recorder_.shown.isEmpty());
  EXPECT_EQ(recorder_.shown.first().window, menu);
  EXPECT_TRUE(recorder_.shown.first().modal);
  EXPECT_FALSE(menu->isVisible());

  if (!row.window) {
    EXPECT_EQ(recorder_.shown.size(), 1) << "a game window opened";
    return;
  }
  // The six names differ, so a title from the wrong label shows.
  QSet<QString> names;
  for (auto label : {&WinGameChoice::LabelApprendre20, &WinGameChoice::LabelApprendre100,
                     &WinGameChoice::LabelRead20, &WinGameChoice::LabelRead100,
                     &WinGameChoice::LabelAdd20, &WinGameChoice::LabelAdd100})
    names.insert((menu->*label)->text());
  ASSERT_EQ(names.size(), 6);

  ASSERT_EQ(recorder_.shown.size(), 2);
  const Shown& game = recorder_.shown[1];
  EXPECT_EQ(game.window, row.window());
  EXPECT_TRUE(game.modal);
  EXPECT_EQ(game.title, (menu->*row.title)->text());
  EXPECT_FALSE(row.window()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, StartGame, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });
