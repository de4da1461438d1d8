#pragma once
// What the menu, learn and display tests share: a sound queue, game texts of our own with a
// distinct clip under each, a number clip per number, and scripted random numbers.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "TestSounds.h"
#include "TimedMouse.h"
#include "app/SoundQueue.h"
#include "i18n/GameTexts.h"
#include "i18n/SoundDictionaries.h"
#include "platform/ModalWindow.h"
#include "platform/Random.h"

namespace games_test {

class SpeechTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    if (!SoundThread) SoundThread = new ThreadSound();
    StrGameChoice = QStringLiteral("Choose your game");
    StrClicIci = QStringLiteral("Click here to ");
    StrLearn20 = QStringLiteral("Learn numbers (up to 20)");
    StrLearn100 = QStringLiteral("Learn numbers (up to 100)");
    StrRead20 = QStringLiteral("Read numbers (up to 20)");
    StrRead100 = QStringLiteral("Read numbers (up to 100)");
    StrAdd20 = QStringLiteral("Add numbers (up to 20)");
    StrAdd100 = QStringLiteral("Add numbers (up to 100)");
    StrThisTheNumber = QStringLiteral("Here is the number ");
    StrGoToNextNumber = QStringLiteral(" Click on the number to go next.");
    StrSacVal = QStringLiteral("A bag is 10 sticks");
    SoundsByText = std::make_shared<TextSoundMap>();
    int hertz = 300;
    // Long enough to be still playing whenever a test looks.
    for (const QString* text :
         {&StrGameChoice, &StrClicIci, &StrLearn20, &StrLearn100, &StrRead20, &StrRead100,
          &StrAdd20, &StrAdd100, &StrThisTheNumber, &StrGoToNextNumber, &StrSacVal}) {
      const QString name = QStringLiteral("phrase%1.wav").arg(hertz);
      (*SoundsByText)[*text] = testing_support::MakeTone(dir_.path(), name, 20000, hertz);
      ASSERT_TRUE((*SoundsByText)[*text]) << name.toStdString();
      hertz += 20;
    }
    SoundsByNumber = std::make_shared<NumberSoundMap>();
    const QString numberFile = testing_support::WriteToneWav(dir_.path() + "/n.wav", 20000);
    for (int n = 0; n <= 100; ++n) {
      (*SoundsByNumber)[n] = platform::OpenSound(platform::FolderItem(numberFile));
      ASSERT_TRUE((*SoundsByNumber)[n]);
    }
  }

  void TearDown() override {
    StopSounds();
    platform::SetRandomFactory(nullptr);
  }

  static platform::Sound Text(const QString& text) { return SoundsByText->value(text); }
  static platform::Sound Number(int n) { return SoundsByNumber->value(n); }
  static QVector<platform::Sound> Queue() { return SoundThread->Sons; }

  // Something long is being said, as when a window has just spoken.
  static void StartSpeaking() {
    StopSounds();
    SoundThread->Sons = {Text(StrGoToNextNumber)};
    SoundThread->Run();
    ASSERT_TRUE(SoundThread->IsPlaying());
  }

  // Random numbers from a script; every generator made is counted and every range recorded.
  void ScriptRandom(std::vector<int> values) {
    script_.assign(values.begin(), values.end());
    platform::SetRandomFactory([this] {
      ++generatorsMade_;
      return std::make_unique<Scripted>(this);
    });
  }
  int generatorsMade_ = 0;
  std::vector<std::pair<int, int>> ranges_;

  // Shows w (not modally) and waits for its activation.
  static bool ShowActive(platform::ModalWindow* w) {
    int before = 0;
    auto connection =
        QObject::connect(w, &platform::ModalWindow::Activated, [&before] { ++before; });
    w->show();
    w->activateWindow();
    const bool ok = testing_support::WaitUntil([&] { return before > 0; });
    QObject::disconnect(connection);
    return ok;
  }

  // Shows w modally and runs act once w is active; returns when the modal show ends, false
  // when a guard had to hide w because act did not end the show.
  static bool ShowModalAndDo(platform::ModalWindow* w, const std::function<void()>& act) {
    bool guardFired = false;
    QObject::connect(
        w, &platform::ModalWindow::Activated, w, [act] { QTimer::singleShot(0, act); },
        Qt::SingleShotConnection);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      guardFired = true;
      w->hide();
    });
    guard.start(10000);
    w->ShowModal();
    return !guardFired;
  }

  // A stand-in, in w's place, for the window that the click opening w was given to: w opens
  // under the pointer.
  QWindow* StandInFor(QWidget* w) {
    standIn_ = std::make_unique<QWidget>();
    standIn_->setGeometry(w->geometry());
    standIn_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(standIn_.get()));
    return standIn_->windowHandle();
  }
  // Far longer than the double-click interval: the next click is one of its own.
  static constexpr int kAPauseMs = 5000;

  // Pointer movement and clicks at a control's centre, through the window system's path.
  static void MoveOnto(QWidget* control) {
    QTest::mouseMove(control->window()->windowHandle(),
                     control->mapTo(control->window(), control->rect().center()));
  }
  static void MoveTo(QWidget* window, QPoint at) { QTest::mouseMove(window->windowHandle(), at); }
  static void ClickOn(QWidget* control) {
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(control->window(), control->rect().center()));
  }

 private:
  struct Scripted : platform::Random {
    explicit Scripted(SpeechTest* test) : test_(test) {}
    int InRange(int a, int b) override {
      test_->ranges_.emplace_back(a, b);
      if (test_->script_.empty()) return a;
      const int v = test_->script_.front();
      test_->script_.pop_front();
      return v;
    }
    SpeechTest* test_;
  };
  QTemporaryDir dir_;
  std::deque<int> script_;
  std::unique_ptr<QWidget> standIn_;
};

}  // namespace games_test
