/*
 * Checks that LoadSdlLibrary succeeds only when both the SDL and the mixer library load with their
 * functions, and names the cause when it fails. It also checks that without the libraries the
 * audio output and every sound clip stay silent without failing. UseSdlFilesForTests points the
 * loader at other library files. The second test puts the defaults back, so sound must work again
 * before it ends.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TestSounds.h"
#include "platform/AudioOutput.h"
#include "platform/SdlLibrary.h"
#include "platform/SoundClip.h"

using platform::AudioOutput;
using platform::kMixerFile;
using platform::kSdlFile;

TEST(SdlLibrary, LoadsOnlyWhenBothLibrariesHaveEveryFunction) {
  struct Case {
    const char* what;
    const char* sdl;
    const char* mixer;
    bool loads;
    const char* told;  // a part of the reason given
  };
  // The C library loads but is no mixer, so the reason must name a symbol it lacks, here Mix_Init.
  const Case cases[] = {
      {"both installed", kSdlFile, kMixerFile, true, ""},
      {"no SDL", "libcountlark-absent-sdl.so.0", kMixerFile, false, "libcountlark-absent-sdl"},
      {"no mixer", kSdlFile, "libcountlark-absent-mixer.so.0", false, "libcountlark-absent-mixer"},
      {"a mixer that is not one", kSdlFile, "libc.so.6", false, "Mix_Init"},
  };
  for (const Case& c : cases) {
    QString error;
    const auto library = platform::LoadSdlLibrary(c.sdl, c.mixer, &error);
    EXPECT_EQ(library != nullptr, c.loads) << c.what;
    EXPECT_TRUE(error.contains(QLatin1String(c.told))) << c.what << ": " << error.toStdString();
    // On success both a SDL function and a mixer function must have been resolved.
    if (library) {
      EXPECT_NE(library->SDL_InitSubSystem, nullptr) << c.what;
      EXPECT_NE(library->Mix_PlayChannelTimed, nullptr) << c.what;
    }
  }
}

// Without the sound libraries the program goes on silent: no clip opens, one made anyway plays
// nothing, and nothing fails. With them back, sound comes back.
TEST(SdlLibrary, WithoutTheLibrariesEveryClipIsSilence) {
  QTemporaryDir dir;
  const QString tone = testing_support::WriteToneWav(dir.path() + "/tone.wav", 200);
  QFile file(tone);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  AudioOutput& out = AudioOutput::Instance();
  // Closing first makes the next Open start from no device, so it depends on the library files set
  // below.
  out.Close();
  platform::UseSdlFilesForTests("libcountlark-absent-sdl.so.0", nullptr);

  EXPECT_EQ(platform::Sdl(), nullptr);
  EXPECT_FALSE(out.Open());
  EXPECT_FALSE(out.Resume());
  EXPECT_EQ(platform::OpenSound(platform::FolderItem(tone)), nullptr);
  // A clip built from the file's bytes skips OpenSound, so its play, volume, stop and timing calls
  // are checked to do nothing.
  platform::SoundClip clip(bytes, QStringLiteral("tone.wav"));
  clip.SetVolume(30);
  clip.Play();
  EXPECT_FALSE(clip.IsPlaying());
  EXPECT_EQ(clip.Seconds(), 0.0);
  clip.Stop();
  EXPECT_TRUE(out.DriverName().isEmpty());

  // Two nulls restore the default library files, so Open must succeed again.
  platform::UseSdlFilesForTests(nullptr, nullptr);
  ASSERT_TRUE(out.Open());
  const platform::Sound back = platform::OpenSound(platform::FolderItem(tone));
  ASSERT_NE(back, nullptr);
  back->Play();
  EXPECT_TRUE(back->IsPlaying());
  // The clip must end on its own, so it does not outlast the test.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return !back->IsPlaying(); }));
}
