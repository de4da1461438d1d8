#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <vector>

#include "TestSounds.h"
#include "platform/AudioOutput.h"
#include "platform/SoundClip.h"

using platform::AudioOutput;
using platform::FolderItem;
using platform::OpenSound;
using testing_support::MakeTone;
using testing_support::WaitUntil;

namespace {
// Waits for the clip's end notice in the event loop, without polling the clip.
bool WaitForEnd(platform::SoundClip* clip, int limitMs) {
  QEventLoop loop;
  bool ended = false;
  auto c = QObject::connect(&AudioOutput::Instance(), &AudioOutput::ClipEnded,
                            [&](platform::SoundClip* which) {
                              if (which == clip) ended = true, loop.quit();
                            });
  QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(c);
  return ended;
}

// What the program writes on its error output while it lives: the lines of its own messages and
// whatever the libraries below write there themselves.
class ErrorOutput {
 public:
  ErrorOutput() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (file_.open()) ::dup2(file_.handle(), STDERR_FILENO);
    Lines() = {};
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { Lines() << text; });
  }
  ~ErrorOutput() { Restore(); }
  // The program's own messages.
  QStringList Messages() const { return Lines(); }
  // What was written straight to the error output; the capture ends here.
  QString Raw() {
    Restore();
    file_.seek(0);
    return QString::fromLocal8Bit(file_.readAll());
  }

 private:
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    qInstallMessageHandler(previous_);
  }
  QTemporaryFile file_;
  int saved_ = -1;
  QtMessageHandler previous_ = nullptr;
};
}  // namespace

TEST(SoundClip, OpensOnlyRealSounds) {
  QTemporaryDir dir;
  QFile garbage(dir.path() + "/garbage.mp3");
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("this is not a sound at all");
  garbage.close();
  EXPECT_EQ(OpenSound(FolderItem(dir.path() + "/missing.mp3")), nullptr);
  EXPECT_EQ(OpenSound(FolderItem(dir.path() + "/garbage.mp3")), nullptr);
  EXPECT_EQ(OpenSound(FolderItem(dir.path())), nullptr);
  auto tone = MakeTone(dir.path(), "tone.wav", 300);
  ASSERT_NE(tone, nullptr);
  EXPECT_NEAR(tone->Seconds(), 0.3, 0.01);
  EXPECT_EQ(tone->Name(), QStringLiteral("tone.wav"));
}

TEST(SoundClip, PlaysUntilItsEndAndTellsTheMainThread) {
  QTemporaryDir dir;
  auto tone = MakeTone(dir.path(), "tone.wav", 150);
  ASSERT_NE(tone, nullptr);
  QElapsedTimer timer;
  timer.start();
  tone->Play();
  EXPECT_TRUE(tone->IsPlaying());
  ASSERT_TRUE(WaitForEnd(tone.get(), 3000));
  EXPECT_FALSE(tone->IsPlaying());
  EXPECT_GE(timer.elapsed(), 120);  // real timing even on the silent driver
}

TEST(SoundClip, StopSilencesAtOnceAndEndsOnce) {
  QTemporaryDir dir;
  auto tone = MakeTone(dir.path(), "tone.wav", 2000);
  QSignalSpy ended(&AudioOutput::Instance(), &AudioOutput::ClipEnded);
  tone->Play();
  tone->Stop();
  EXPECT_FALSE(tone->IsPlaying());
  tone->Stop();  // stopping a silent clip is harmless
  QTest::qWait(50);
  EXPECT_EQ(ended.count(), 1);
}

TEST(SoundClip, PlayingAgainRestartsFromTheBeginning) {
  QTemporaryDir dir;
  auto tone = MakeTone(dir.path(), "tone.wav", 1000);
  QElapsedTimer sinceFirst;
  sinceFirst.start();
  tone->Play();
  QTest::qWait(600);
  QElapsedTimer sinceRestart;
  sinceRestart.start();
  tone->Play();
  // Past the end of the first play, the restarted one must still sound.
  ASSERT_TRUE(WaitUntil([&] { return sinceFirst.elapsed() > 1150; }));
  if (sinceRestart.elapsed() > 900) GTEST_SKIP() << "machine too busy to tell the two plays apart";
  EXPECT_TRUE(tone->IsPlaying());
  EXPECT_TRUE(WaitForEnd(tone.get(), 3000));
  EXPECT_FALSE(tone->IsPlaying());
}

TEST(SoundClip, ClipsOverlapOnTheirOwnChannels) {
  QTemporaryDir dir;
  auto speech = MakeTone(dir.path(), "speech.wav", 1000);
  auto click = MakeTone(dir.path(), "click.wav", 50, 1000);
  speech->Play();
  click->Play();
  EXPECT_TRUE(speech->IsPlaying());
  EXPECT_TRUE(click->IsPlaying());
  EXPECT_TRUE(WaitForEnd(click.get(), 2000));
  EXPECT_TRUE(speech->IsPlaying());
  speech->Stop();
}

TEST(SoundClip, VolumeStaysOnItsScale) {
  QTemporaryDir dir;
  auto tone = MakeTone(dir.path(), "tone.wav", 100);
  for (auto [given, kept] : {std::pair{50, 50}, {0, 0}, {100, 100}, {-5, 0}, {150, 100}}) {
    tone->SetVolume(given);
    EXPECT_EQ(tone->Volume(), kept) << given;
  }
}

TEST(SoundClip, ObserverHearsEveryPlayInOrder) {
  QTemporaryDir dir;
  auto a = MakeTone(dir.path(), "a.wav", 50);
  auto b = MakeTone(dir.path(), "b.wav", 50);
  QStringList heard;
  platform::SetPlayObserver([&](const platform::SoundClip& clip) { heard << clip.Name(); });
  a->Play();
  b->Play();
  a->Play();
  platform::SetPlayObserver(nullptr);
  EXPECT_EQ(heard, (QStringList{"a.wav", "b.wav", "a.wav"}));
}

TEST(SoundClip, ManyClipsEachGetAChannel) {
  QTemporaryDir dir;
  std::vector<platform::Sound> clips;
  for (int i = 0; i < 150; ++i) {
    clips.push_back(MakeTone(dir.path(), QStringLiteral("t%1.wav").arg(i), 30));
    ASSERT_NE(clips.back(), nullptr) << i;
  }
  clips.front()->Play();
  clips.back()->Play();
  EXPECT_TRUE(clips.front()->IsPlaying());
  EXPECT_TRUE(clips.back()->IsPlaying());
  EXPECT_TRUE(WaitUntil([&] { return !clips.back()->IsPlaying(); }));
}

TEST(AudioOutput, LetsTheDeviceGoWhenIdleAndTakesItBackToPlay) {
  QTemporaryDir dir;
  auto tone = MakeTone(dir.path(), "tone.wav", 300);
  AudioOutput& out = AudioOutput::Instance();
  out.SetIdleSuspendDelay(100);
  // Not while a clip sounds, however long it lasts.
  tone->Play();
  QTest::qWait(200);
  EXPECT_TRUE(out.IsRunning());
  ASSERT_TRUE(WaitForEnd(tone.get(), 3000));
  ASSERT_TRUE(WaitUntil([&] { return !out.IsRunning(); }));
  EXPECT_TRUE(out.IsOpen());
  EXPECT_FALSE(tone->IsPlaying());
  // The next play takes the device again and is heard to its end.
  tone->Play();
  EXPECT_TRUE(out.IsRunning());
  EXPECT_TRUE(tone->IsPlaying());
  EXPECT_TRUE(WaitForEnd(tone.get(), 3000));
  out.SetIdleSuspendDelay(3000);
}

TEST(SoundClip, AFileThatOnlyLooksLikeASoundOpensButPlaysAsSilence) {
  QTemporaryDir dir;
  // Sound signatures followed by nothing playable.
  const QByteArray fakes[] = {QByteArray("ID3\x03\0\0\0\0\0\0", 10) + QByteArray(64, 'x'),
                              QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(64, 'x')};
  int i = 0;
  for (const QByteArray& bytes : fakes) {
    const QString path = dir.path() + QStringLiteral("/fake%1.mp3").arg(i++);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    platform::Sound clip = OpenSound(FolderItem(path));
    ASSERT_NE(clip, nullptr) << "its signature is a sound's";
    clip->Play();
    EXPECT_FALSE(clip->IsPlaying()) << path.toStdString();
  }
}

// A device that cannot be opened is silence with real timing. It is asked for again only once
// the retry interval has passed, not at every play, and its failure is told once, in one line;
// a device that appears meanwhile is taken by the first play after the interval.
TEST(AudioOutput, ADeviceThatCannotOpenIsTriedAgainOnlyAfterTheRetryInterval) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/out";
  const QString heard = folder + "/heard.raw";
  const QString emptyAlsaConfig = dir.path() + "/alsa.conf";
  QFile(emptyAlsaConfig).open(QIODevice::WriteOnly);
  const struct {
    const char* device;
    std::function<void()> makeUnusable;
  } cases[] = {
      // Without its folder the disk driver cannot open its file.
      {"disk without its folder", [&] { QDir(folder).removeRecursively(); }},
      // An ALSA configuration that names no device: ALSA writes its own error lines.
      {"ALSA without any device",
       [&] {
         qputenv("ALSA_CONFIG_PATH", QFile::encodeName(emptyAlsaConfig));
         qputenv("SDL_AUDIODRIVER", "alsa");
       }},
  };
  AudioOutput& out = AudioOutput::Instance();
  std::int64_t now = 0;
  out.SetRetryClockForTests([&] { return now; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    now += AudioOutput::kRetryMs;
    ASSERT_TRUE(QDir().mkpath(folder));
    testing_support::DiskDevice disk(heard);
    auto tone = MakeTone(dir.path(), "tone.wav", 200);
    // Long enough to be still playing when asked, however busy the machine.
    auto longTone = MakeTone(dir.path(), "long.wav", 20000);
    ASSERT_TRUE(disk.LetGo());
    c.makeUnusable();
    const int attemptsBefore = out.DeviceAttempts();
    {
      ErrorOutput errors;
      for (int play = 0; play < 10; ++play) {
        if (play > 0) now += AudioOutput::kRetryMs / 10 - 1;
        longTone->Play();
        EXPECT_TRUE(longTone->IsPlaying()) << "silence, with real timing";
        EXPECT_TRUE(out.IsFallback());
        longTone->Stop();
      }
      EXPECT_EQ(out.DeviceAttempts(), attemptsBefore + 1);
      EXPECT_EQ(errors.Messages().size(), 1) << errors.Messages().join('\n').toStdString();
      EXPECT_EQ(errors.Raw(), QString()) << "the libraries below write nothing of their own";
    }

    // The device appears; the first play after the interval takes it.
    ASSERT_TRUE(QDir().mkpath(folder));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(heard));
    now += AudioOutput::kRetryMs;
    tone->Play();
    EXPECT_EQ(out.DriverName(), QStringLiteral("disk"));
    EXPECT_FALSE(out.IsFallback());
    EXPECT_EQ(out.DeviceAttempts(), attemptsBefore + 2);
    ASSERT_TRUE(WaitForEnd(tone.get(), 20000));
    ASSERT_TRUE(disk.LetGo());
    EXPECT_NEAR(disk.SoundingSeconds(), 0.2, 0.03);
  }
  out.SetRetryClockForTests(nullptr);
}

// A device that goes away while it is held (its sound server dies during a game) is taken
// anew by the next play: the sound comes back at once, not only once the device is let go.
TEST(AudioOutput, ADeviceLostWhileHeldIsTakenAgainByTheNextPlay) {
  QTemporaryDir dir;
  const QString heard = dir.path() + "/heard.raw";
  testing_support::DiskDevice disk(heard);
  AudioOutput& out = AudioOutput::Instance();
  auto tone = MakeTone(dir.path(), "tone.wav", 200);
  ASSERT_TRUE(disk.LetGo());
  out.SetIdleSuspendDelay(60000);  // held, as in a game
  // Writes to /dev/full fail, and the disk driver then reports its device lost.
  qputenv("SDL_DISKAUDIOFILE", "/dev/full");
  tone->Play();
  ASSERT_TRUE(WaitUntil([&] { return out.IsLost(); })) << "the device was not lost";
  EXPECT_TRUE(out.IsRunning());
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(heard));
  tone->Play();
  EXPECT_FALSE(out.IsLost());
  EXPECT_TRUE(tone->IsPlaying());
  ASSERT_TRUE(WaitForEnd(tone.get(), 3000));
  ASSERT_TRUE(disk.LetGo());
  EXPECT_NEAR(disk.SoundingSeconds(), 0.2, 0.03);
}

// A sound server skips the first frames of a stream it has just begun: the clip that starts
// the stream comes after a little silence, so that it is heard from its first sample, and a
// clip that joins a running stream does not wait.
TEST(AudioOutput, TheClipThatStartsTheStreamComesAfterALittleSilence) {
  QTemporaryDir dir;
  const QString heard = dir.path() + "/heard.raw";
  testing_support::DiskDevice disk(heard);
  AudioOutput& out = AudioOutput::Instance();
  auto tone = MakeTone(dir.path(), "tone.wav", 100);
  ASSERT_TRUE(disk.LetGo());
  out.SetIdleSuspendDelay(60000);
  tone->Play();  // takes the device again
  ASSERT_TRUE(WaitForEnd(tone.get(), 3000));
  QTest::qWait(300);  // silence between the two plays, to tell them apart
  tone->Play();
  ASSERT_TRUE(WaitForEnd(tone.get(), 3000));
  out.SetIdleSuspendDelay(3000);
  ASSERT_TRUE(disk.LetGo());

  // Where each play begins in the file, counted within the buffer the mixer made it in: the
  // mixer starts a clip at the start of a buffer.
  QFile file(heard);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  const auto* samples = reinterpret_cast<const qint16*>(data.constData());
  const int channels = out.Channels();
  const qsizetype frames = data.size() / qsizetype(sizeof(qint16) * channels);
  std::vector<qsizetype> starts;
  qsizetype quietSince = 0;
  for (qsizetype f = 0; f < frames; ++f) {
    if (std::abs(samples[f * channels]) <= 64) continue;
    if (starts.empty() || f - quietSince > platform::kMixFrames) starts.push_back(f);
    quietSince = f;
  }
  ASSERT_EQ(starts.size(), 2u) << "two plays, each heard once";
  const qsizetype lead = starts[0] % platform::kMixFrames;
  EXPECT_GE(lead, 256) << "the clip that starts the stream begins at once";
  EXPECT_LT(lead, 256 + 16);
  EXPECT_LT(starts[1] % platform::kMixFrames, 16) << "a clip on a running stream waits";
  EXPECT_NEAR(disk.SoundingSeconds(), 0.2, 0.03) << "both plays heard whole";
}

// Speech may come at any moment while a game window (or any modal window) is up, and a device
// taken again wakes up late: it is let go only when the program is idle at its main window.
TEST(AudioOutput, KeepsTheDeviceWhileAModalWindowIsUp) {
  QTemporaryDir dir;
  auto tone = MakeTone(dir.path(), "tone.wav", 50);
  AudioOutput& out = AudioOutput::Instance();
  out.SetIdleSuspendDelay(100);
  QWidget game;
  game.setWindowModality(Qt::ApplicationModal);
  game.show();
  tone->Play();
  ASSERT_TRUE(WaitForEnd(tone.get(), 3000));
  QTest::qWait(600);
  EXPECT_TRUE(out.IsRunning());
  game.hide();
  EXPECT_TRUE(WaitUntil([&] { return !out.IsRunning(); }));
  out.SetIdleSuspendDelay(3000);
}

// The limit is counted in mixed audio: a device that wakes up late moves it back, a dead one
// passes it once it has mixed nothing for a while.
TEST(MixDeadline, CountsMixedAudioNotTimeSinceItWasSet) {
  struct Case {
    const char* device;
    int startDelayMs;
    int notBeforeMs;
    int byMs;
  };
  const int stall = platform::MixDeadline::kStallMs;
  const Case cases[] = {{"prompt", 0, 200, 2000},
                        {"waking up late", 2000, 2000, 4500},
                        {"dead", -1, stall - 100, stall + 2000}};
  AudioOutput& out = AudioOutput::Instance();
  for (const Case& c : cases) {
    out.SetIdleSuspendDelay(50);
    ASSERT_TRUE(WaitUntil([&] { return !out.IsRunning(); })) << c.device;
    out.SetIdleSuspendDelay(3000);
    out.SetStartDelayForTests(c.startDelayMs);
    ASSERT_TRUE(out.Resume()) << c.device;
    QElapsedTimer timer;
    timer.start();
    const platform::MixDeadline deadline(0.3);
    EXPECT_GE(deadline.NextCheckMs(), 250) << c.device;
    ASSERT_TRUE(WaitUntil([&] { return deadline.Passed(); }, 10000)) << c.device;
    EXPECT_GE(timer.elapsed(), c.notBeforeMs) << c.device;
    EXPECT_LE(timer.elapsed(), c.byMs) << c.device;
  }
  out.SetStartDelayForTests(0);
}
