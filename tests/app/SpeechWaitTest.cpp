#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "TestSounds.h"
#include "app/SoundQueue.h"
#include "app/SpeechWait.h"
#include "platform/AudioOutput.h"
#include "platform/MessageBox.h"

using testing_support::MakeTone;
using testing_support::WaitUntil;

namespace {

class SpeechWait : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundThread = new ThreadSound;
    praise_ = MakeTone(dir_.path(), "praise.wav", 300);
    number_ = MakeTone(dir_.path(), "number.wav", 200);
    ASSERT_TRUE(praise_ && number_);
  }
  void TearDown() override {
    StopSounds();
    delete SoundThread;
    SoundThread = nullptr;
  }
  QTemporaryDir dir_;
  platform::Sound praise_, number_;
};

}  // namespace

TEST_F(SpeechWait, TheRightAnswerWaitLastsUntilTheSpeechEnds) {
  SoundThread->Sons = {praise_, number_};
  SoundThread->Run();
  WaitWhileSpeaking();
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_FALSE(praise_->IsPlaying());
  EXPECT_FALSE(number_->IsPlaying());
}

TEST_F(SpeechWait, TheWaitEndsWhenTheSpeechIsStopped) {
  SoundThread->Sons = {praise_, number_};
  SoundThread->Run();
  QTimer::singleShot(0, [] { StopSounds(); });
  WaitWhileSpeaking();
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_FALSE(praise_->IsPlaying());
}

TEST_F(SpeechWait, KeysTypedDuringTheWaitAreHandledAfterItInOrder) {
  QLineEdit field;
  field.show();
  field.activateWindow();
  field.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
  QWindow* window = field.windowHandle();
  ASSERT_NE(window, nullptr);

  SoundThread->Sons = {praise_};
  SoundThread->Run();
  QString seenDuringWait = QStringLiteral("unset");
  QTimer::singleShot(0, [&] {
    QTest::keyClick(window, Qt::Key_1);
    QTest::keyClick(window, Qt::Key_2);
    QTest::keyClick(window, Qt::Key_3);
    seenDuringWait = field.text();
  });
  WaitWhileSpeaking();
  EXPECT_EQ(seenDuringWait, QString());
  EXPECT_EQ(field.text(), QString());  // nothing is handled before the wait returns
  ASSERT_TRUE(WaitUntil([&] { return field.text().size() == 3; }));
  EXPECT_EQ(field.text(), QStringLiteral("123"));
}

TEST_F(SpeechWait, TheGoodbyeWaitReturnsAfterTheClipAndAtOnceWithoutOne) {
  praise_->Play();
  WaitForClipEnd(praise_);
  EXPECT_FALSE(praise_->IsPlaying());
  WaitForClipEnd(nullptr);  // returns at once
  WaitForClipEnd(number_);  // a clip that is not playing: nothing to wait for
  EXPECT_FALSE(number_->IsPlaying());
}

namespace {

// The two kinds of wait: the praise through the queue, the goodbye played on its own.
enum class WaitKind { Praise, Goodbye };

const char* Name(WaitKind kind) { return kind == WaitKind::Praise ? "praise" : "goodbye"; }

// Speaks praise then number through the queue, or praise alone as the goodbye is played, and
// waits for it the way the program does.
void SpeakAndWait(WaitKind kind, const platform::Sound& praise, const platform::Sound& number) {
  if (kind == WaitKind::Praise) {
    SoundThread->Sons = {praise, number};
    SoundThread->Run();
    WaitWhileSpeaking();
  } else {
    praise->Play();
    WaitForClipEnd(praise);
  }
}

}  // namespace

// The device was let go after a silence and wakes up late when the next sentence comes, as a
// Bluetooth or just-woken device does: the sentence is delayed, not cut, and the wait lasts
// until it has been heard.
TEST_F(SpeechWait, ASentenceAfterTheDeviceWasLetGoIsHeardWhole) {
  for (const WaitKind kind : {WaitKind::Praise, WaitKind::Goodbye}) {
    QTemporaryDir out;
    testing_support::DiskDevice disk(out.path() + "/heard.raw");
    ASSERT_TRUE(disk.LetGo()) << Name(kind);
    platform::AudioOutput::Instance().SetStartDelayForTests(2000);
    QStringList overdue;
    SetOverdueWaitObserver([&](const QString& what) { overdue << what; });
    QElapsedTimer timer;
    timer.start();
    SpeakAndWait(kind, praise_, number_);
    SetOverdueWaitObserver(nullptr);
    const double spoken = kind == WaitKind::Praise ? 0.5 : 0.3;
    EXPECT_GE(timer.elapsed(), 2000 + int(spoken * 1000) - 200) << Name(kind);
    EXPECT_FALSE(SoundThread->IsPlaying()) << Name(kind);
    EXPECT_TRUE(overdue.isEmpty()) << Name(kind) << ": the wait ended by its deadline";
    ASSERT_TRUE(disk.LetGo()) << Name(kind);
    EXPECT_NEAR(disk.SoundingSeconds(), spoken, 0.03) << Name(kind);
  }
}

// A device that never mixes holds neither wait for long.
TEST_F(SpeechWait, ADeadDeviceStillEndsTheWait) {
  for (const WaitKind kind : {WaitKind::Praise, WaitKind::Goodbye}) {
    platform::AudioOutput& out = platform::AudioOutput::Instance();
    out.SetIdleSuspendDelay(50);
    ASSERT_TRUE(WaitUntil([&] { return !out.IsRunning(); })) << Name(kind);
    out.SetIdleSuspendDelay(3000);
    out.SetStartDelayForTests(-1);
    QElapsedTimer timer;
    timer.start();
    SpeakAndWait(kind, praise_, number_);
    EXPECT_LE(timer.elapsed(), platform::MixDeadline::kStallMs + 1500) << Name(kind);
    StopSounds();
    praise_->Stop();
    out.SetStartDelayForTests(0);
  }
}

// A message box that a queued call opens during a wait (an update result arriving while the
// praise or the goodbye is spoken) takes its own input and is answered; the input given to
// the windows that were on screen is still held and delivered after the wait.
TEST_F(SpeechWait, ABoxOpenedDuringTheWaitIsAnswered) {
  struct Case {
    WaitKind kind;
    bool deadDevice;  // the wait's deadline passes while the box is up
  };
  const Case cases[] = {{WaitKind::Praise, false},
                        {WaitKind::Goodbye, false},
                        {WaitKind::Praise, true},
                        {WaitKind::Goodbye, true}};
  platform::SetMessageBoxResponder(nullptr);  // a real box, answered with the keyboard
  platform::AudioOutput& out = platform::AudioOutput::Instance();
  for (const Case& c : cases) {
    const auto where = ::testing::Message() << Name(c.kind) << (c.deadDevice ? ", dead" : "");
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field)) << where;
    if (c.deadDevice) {
      out.SetIdleSuspendDelay(50);
      ASSERT_TRUE(WaitUntil([&] { return !out.IsRunning(); })) << where;
      out.SetIdleSuspendDelay(3000);
      out.SetStartDelayForTests(-1);
    }
    // Answered after the deadline when the device is dead, while the speech plays otherwise.
    const int answerAfterMs = c.deadDevice ? platform::MixDeadline::kStallMs + 1000 : 100;
    bool boxShown = false, answeredByKey = false, timedOut = false;
    QObject scope;  // this case's timers go with it
    QTimer::singleShot(0, &scope, [&] {
      QTest::keyClick(field.windowHandle(), Qt::Key_7);
      boxShown = true;
      platform::MsgBox(QStringLiteral("An update is available."));
      QTest::keyClick(field.windowHandle(), Qt::Key_8);
    });
    QTimer::singleShot(answerAfterMs, &scope, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        answeredByKey = !box->isVisible();
      }
    });
    // A box that cannot be answered would hang the test: close it and fail instead.
    QTimer::singleShot(answerAfterMs + 3000, &scope, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) timedOut = true, box->hide();
    });
    QElapsedTimer timer;
    timer.start();
    SpeakAndWait(c.kind, praise_, number_);
    EXPECT_TRUE(boxShown) << where;
    EXPECT_TRUE(answeredByKey) << where;
    EXPECT_FALSE(timedOut) << where;
    // The deadline passed inside the box's loop: the wait ends as soon as the box is gone.
    EXPECT_LE(timer.elapsed(), answerAfterMs + 1000) << where;
    EXPECT_EQ(field.text(), QString()) << where << ": the keys wait for the end of the wait";
    EXPECT_TRUE(WaitUntil([&] { return field.text() == QStringLiteral("78"); })) << where;
    StopSounds();
    praise_->Stop();
    out.SetStartDelayForTests(0);
  }
}

// A second confirmation of a right answer given during the praise is dropped; digits typed
// meanwhile are kept for the next question.
TEST_F(SpeechWait, ConfirmingPressesDuringThePraiseAreDroppedAndDigitsKept) {
  QWidget window;
  window.resize(200, 100);
  auto* field = new QLineEdit(&window);
  field->setGeometry(0, 0, 100, 30);
  auto* enter = new QWidget(&window);
  enter->setGeometry(120, 0, 60, 60);
  window.show();
  window.activateWindow();
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  int confirmations = 0, pressesOnEnter = 0;
  QObject::connect(field, &QLineEdit::returnPressed, [&] { ++confirmations; });
  struct PressCounter : QObject {
    int& count;
    explicit PressCounter(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) ++count;
      return false;
    }
  } counter(pressesOnEnter);
  enter->installEventFilter(&counter);

  SoundThread->Sons = {praise_, number_};
  SoundThread->Run();
  QWindow* handle = window.windowHandle();
  QTimer::singleShot(0, [&] {
    QTest::keyClick(handle, Qt::Key_4);
    QTest::keyClick(handle, Qt::Key_Return);
    QTest::keyClick(handle, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(150, 30));
    QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(150, 30));
    QTest::keyClick(handle, Qt::Key_2);
  });
  WaitWhileSpeaking(enter);
  ASSERT_TRUE(WaitUntil([&] { return field->text() == QStringLiteral("42"); }));
  QTest::qWait(50);
  EXPECT_EQ(confirmations, 0);
  EXPECT_EQ(pressesOnEnter, 0);
  // Afterwards the Enter picture and Return confirm again.
  QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(150, 30));
  QTest::keyClick(handle, Qt::Key_Return);
  EXPECT_EQ(pressesOnEnter, 1);
  EXPECT_EQ(confirmations, 1);
}

// The deadline counts the queue as it stands when the wait begins; a clip queued meanwhile
// speaks past it, and the wait that gives up then is reported.
TEST_F(SpeechWait, OnlyAWaitCutShortByItsDeadlineIsReported) {
  const platform::Sound longer = MakeTone(dir_.path(), "longer.wav", 2500);
  ASSERT_TRUE(longer);
  for (const bool queuedMeanwhile : {false, true}) {
    SCOPED_TRACE(queuedMeanwhile ? "a clip queued during the wait" : "the queue as it stood");
    QStringList told;
    SetOverdueWaitObserver([&](const QString& what) { told << what; });
    SoundThread->Sons = {number_};
    SoundThread->Run();
    if (queuedMeanwhile) QTimer::singleShot(50, [&] { SoundThread->Sons.append(longer); });
    WaitWhileSpeaking();
    SetOverdueWaitObserver(nullptr);
    EXPECT_EQ(SoundThread->IsPlaying(), queuedMeanwhile);
    ASSERT_EQ(told.size(), queuedMeanwhile ? 1 : 0);
    if (queuedMeanwhile) {
      EXPECT_TRUE(told[0].startsWith(QStringLiteral("WaitWhileSpeaking")));
    }
    StopSounds();
  }
}
