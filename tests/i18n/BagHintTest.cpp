/*
 * Checks that showing the bag panel cuts off whatever the sound thread is saying and speaks the
 * bag sentence instead, and that hiding the panel silences everything. Each test gets its own
 * ThreadSound and a play observer that appends each played clip's name to played_; TearDown
 * removes both. BuildEnglish has to run before the sentence can be spoken, because SetGameLangage
 * fills the dictionaries that SoundOfText reads.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "TestBundle.h"
#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "i18n/BagHint.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "i18n/SoundDictionaries.h"

using testing_support::TestBundle;

namespace {

class BagHint : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundThread = new ThreadSound;
    // The observer captures this, so TearDown clears it before the fixture is destroyed.
    platform::SetPlayObserver([this](const platform::SoundClip& clip) { played_ << clip.Name(); });
  }
  void TearDown() override {
    platform::SetPlayObserver(nullptr);
    StopSounds();
    delete SoundThread;
    SoundThread = nullptr;
  }
  void BuildEnglish() {
    LangageIndex = 0;
    SetGameLangage();
  }
  bool BagShown() const { return MWInstance()->CSPaquet->isVisibleTo(MWInstance()); }

  TestBundle bundle_;
  QStringList played_;
};

}  // namespace

TEST_F(BagHint, EnteringABagCutsOffSpeechAndSaysTheBagSentence) {
  ASSERT_TRUE(bundle_.CopyAllBuiltResources());
  BuildEnglish();
  SoundThread->Sons = {SoundOfText(StrThisTheNumber), SoundOfNumber(7)};
  // After Run only the first clip of the queue has been played; the number 7 is still waiting when
  // the bag appears.
  SoundThread->Run();
  ASSERT_EQ(played_, QStringList{"enSDStrThisTheNumber.mp3"});

  ShowSacInfo();
  EXPECT_TRUE(BagShown());
  EXPECT_EQ(played_, (QStringList{"enSDStrThisTheNumber.mp3", "enSDStrSacVal.mp3"}));
  EXPECT_FALSE(SoundOfText(StrThisTheNumber)->IsPlaying());
  EXPECT_TRUE(SoundOfText(StrSacVal)->IsPlaying());
  // The queue is replaced rather than extended: the pending number 7 is dropped and only the bag
  // sentence is left.
  EXPECT_EQ(SoundThread->Sons, QVector<platform::Sound>{SoundOfText(StrSacVal)});

  // Moving straight to another bag starts the sentence again from its beginning.
  ShowSacInfo();
  // Two plays of the bag sentence in total: one for the first bag, one for the second.
  EXPECT_EQ(played_.count("enSDStrSacVal.mp3"), 2);

  HideSacInfo();
  EXPECT_FALSE(BagShown());
  EXPECT_FALSE(SoundThread->IsPlaying());
  EXPECT_FALSE(SoundOfText(StrSacVal)->IsPlaying());
}

TEST_F(BagHint, AMissingBagSentenceIsSilence) {
  ASSERT_TRUE(bundle_.CopyAllBuiltResources());
  // With this file gone, the English build has no bag sentence to speak.
  ASSERT_TRUE(bundle_.RemoveResource("enSDStrSacVal.mp3"));

  // No dictionary yet, then a dictionary whose bag sentence failed to load.
  EXPECT_NO_THROW(ShowSacInfo());
  EXPECT_TRUE(BagShown());
  HideSacInfo();
  BuildEnglish();
  EXPECT_NO_THROW(ShowSacInfo());
  EXPECT_TRUE(BagShown());
  // Nothing was queued and nothing was played, so a missing clip is skipped rather than queued as
  // an empty sound.
  EXPECT_TRUE(SoundThread->Sons.isEmpty());
  EXPECT_TRUE(played_.isEmpty());
  HideSacInfo();
  EXPECT_FALSE(BagShown());
}
