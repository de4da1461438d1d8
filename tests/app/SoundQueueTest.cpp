/*
 * Table-driven tests of the global sound queue SoundThread. Each scenario gets a fresh Queue
 * fixture with short generated tones, runs a script that fills Sons and calls Run, StopSounds or
 * Kill, and then compares every recorded clip start with the expected list of names and volumes.
 * The fixture creates SoundThread before the script and deletes it afterwards. A separate test
 * checks that StopSounds with no queue throws NilObjectException.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "TestSounds.h"
#include "app/SoundQueue.h"
#include "platform/Errors.h"

using testing_support::MakeTone;
using testing_support::WaitUntil;

namespace {

// Real short clips under the dummy driver; every start is recorded with its volume.
struct Queue {
  // Declared before the sounds, so it is built first and destroyed last, and the tone files stay
  // on disk while the Sound handles exist.
  QTemporaryDir dir;
  platform::Sound a, b, c, d, empty;
  // Each entry is the clip name up to its first dot, then "@" and the volume: "b.wav" started at
  // volume 50 gives "b@50".
  QStringList heard;

  Queue() {
    a = MakeTone(dir.path(), "a.wav", 120);
    // b gets the largest length argument of the four tones, and the scenarios that act while a
    // clip is sounding wait on b.
    b = MakeTone(dir.path(), "b.wav", 400);
    c = MakeTone(dir.path(), "c.wav", 120);
    d = MakeTone(dir.path(), "d.wav", 120);
    // A zero-length tone still opens, so it is truthy, but it cannot play.
    empty = MakeTone(dir.path(), "empty.wav", 0);
    // Replaces the global queue; the tests below rely on it not being null.
    SoundThread = new ThreadSound;
    platform::SetPlayObserver([this](const platform::SoundClip& clip) {
      heard << clip.Name().section('.', 0, 0) + "@" + QString::number(clip.Volume());
    });
  }
  // The observer is cleared first so that stopping records nothing into a dying fixture.
  // StopSounds must come before the delete because it throws once SoundThread is null.
  ~Queue() {
    platform::SetPlayObserver(nullptr);
    StopSounds();
    delete SoundThread;
    SoundThread = nullptr;
  }
  // Idle tracks IsRunning, the pass itself, which can differ from IsPlaying (see the Kill
  // scenario).
  bool Idle() const { return !SoundThread->IsRunning(); }
};

struct Scenario {
  const char* name;
  std::function<void(Queue&)> script;
  QStringList heard;
};

// Lets gtest print a scenario by its name instead of its bytes.
void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

// An ASSERT here returns only from RunQueue, so the calling script goes on after a failure; the
// failure is still recorded.
void RunQueue(Queue&, QVector<platform::Sound> sons) {
  SoundThread->Sons = std::move(sons);
  SoundThread->Run();
  ASSERT_TRUE(SoundThread->IsPlaying()) << "IsPlaying must be true when Run returns";
}

const Scenario kScenarios[] = {
    {"ThreeClipsInOrderAtVolume50",
     [](Queue& q) {
       RunQueue(q, {q.a, q.b, q.c});
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
       EXPECT_FALSE(SoundThread->IsPlaying());
       EXPECT_EQ(SoundThread->Sons.size(), 3);  // the queue keeps its entries after a pass
     },
     {"a@50", "b@50", "c@50"}},
    {"StopDuringSecondSilencesAndANewRunStartsFromTheFirst",
     [](Queue& q) {
       RunQueue(q, {q.a, q.b, q.c});
       // Waiting until b sounds puts the stop inside the second clip, so c is never heard and the
       // next run starts from d.
       ASSERT_TRUE(WaitUntil([&] { return q.b->IsPlaying(); }));
       StopSounds();
       EXPECT_FALSE(q.b->IsPlaying());
       EXPECT_FALSE(q.c->IsPlaying());
       EXPECT_TRUE(SoundThread->Sons.isEmpty());
       EXPECT_FALSE(SoundThread->IsRunning());
       EXPECT_FALSE(SoundThread->IsPlaying());
       // The predicate never holds, so this is a fixed pause whose result is ignored.
       WaitUntil([] { return false; }, 300);  // nothing more may start on its own
       RunQueue(q, {q.d, q.a});
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
     },
     {"a@50", "b@50", "d@50", "a@50"}},
    {"StopWhenNothingRan",
     [](Queue& q) {
       StopSounds();
       EXPECT_FALSE(SoundThread->IsPlaying());
       EXPECT_TRUE(SoundThread->Sons.isEmpty());
       EXPECT_TRUE(q.Idle());
     },
     {}},
    {"NilEntryBetweenTwoClipsIsSkipped",
     [](Queue& q) {
       // The null entry is passed over and c still plays.
       RunQueue(q, {q.a, nullptr, q.c});
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
     },
     {"a@50", "c@50"}},
    {"QueueEmptiedAndRefilledDuringAPassEndsThePass",
     [](Queue& q) {
       RunQueue(q, {q.a, q.b, q.c});
       ASSERT_TRUE(WaitUntil([&] { return q.b->IsPlaying(); }));
       // Clearing and appending d while b plays ends the pass after b: d is never heard.
       SoundThread->Sons.clear();
       SoundThread->Sons.append(q.d);
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
       EXPECT_FALSE(SoundThread->IsPlaying());
     },
     {"a@50", "b@50"}},
    {"KillLetsTheCurrentClipEndAndKeepsIsPlaying",
     [](Queue& q) {
       RunQueue(q, {q.b, q.c});
       ASSERT_TRUE(q.b->IsPlaying());
       // Kill ends the pass but leaves the current clip and IsPlaying alone; StopSounds is then
       // needed before a new run.
       SoundThread->Kill();
       EXPECT_FALSE(SoundThread->IsRunning());
       EXPECT_TRUE(SoundThread->IsPlaying());
       EXPECT_TRUE(q.b->IsPlaying());
       ASSERT_TRUE(WaitUntil([&] { return !q.b->IsPlaying(); }));
       WaitUntil([] { return false; }, 200);
       // The next speaking place stops it all and starts its own queue normally.
       StopSounds();
       RunQueue(q, {q.d});
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
     },
     {"b@50", "d@50"}},
    {"RunDuringAPassStartsNoSecondPass",
     [](Queue& q) {
       RunQueue(q, {q.b, q.c});
       // Only one b is heard and d follows it, so the running pass keeps its position and reads
       // the replaced list at the next index instead of starting a second pass.
       SoundThread->Sons = {q.b, q.d};
       SoundThread->Run();
       EXPECT_TRUE(SoundThread->IsRunning());
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
     },
     {"b@50", "d@50"}},
    {"SameClipTwiceInARow",
     [](Queue& q) {
       RunQueue(q, {q.a, q.a});
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
     },
     {"a@50", "a@50"}},
    {"AClipThatFailsToPlayIsSkipped",
     [](Queue& q) {
       ASSERT_TRUE(q.empty) << "an empty clip opens but cannot play";
       SoundThread->Sons = {q.empty, q.c};
       SoundThread->Run();
       ASSERT_TRUE(WaitUntil([&] { return q.Idle(); }));
       EXPECT_FALSE(SoundThread->IsPlaying());
     },
     {"c@50"}},
};

class SoundQueue : public ::testing::TestWithParam<Scenario> {};

}  // namespace

// Fails early if any tone could not be made, then runs the script and checks the full order of
// starts.
TEST_P(SoundQueue, Scenario) {
  Queue q;
  ASSERT_TRUE(q.a && q.b && q.c && q.d);
  GetParam().script(q);
  EXPECT_EQ(q.heard, GetParam().heard);
}

// Test names come from the scenario names.
INSTANTIATE_TEST_SUITE_P(Table, SoundQueue, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs outside any Queue, so SoundThread is null here.
TEST(SoundQueueNil, StopSoundsWithoutAQueueIsTheNilObjectError) {
  ASSERT_EQ(SoundThread, nullptr);
  EXPECT_THROW(StopSounds(), platform::NilObjectException);
}
