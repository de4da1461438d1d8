#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "TestSounds.h"
#include "app/SoundQueue.h"
#include "app/SpeechWait.h"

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
