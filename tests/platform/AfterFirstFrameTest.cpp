// Start-up work held until the first frame is on screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "TestSounds.h"
#include "platform/AfterFirstFrame.h"

namespace {

using testing_support::WaitUntil;

// A window that notes, in the shared log, when it paints and when it gets a pointer movement.
class LoggingWindow : public QWidget {
 public:
  // A fixed size gives the window an area to paint.
  explicit LoggingWindow(QStringList& log) : log_(log) { resize(200, 100); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    log_ << "paint";
  }
  void mouseMoveEvent(QMouseEvent*) override { log_ << "move"; }

 private:
  QStringList& log_;
};

// Without HoldUntilFirstFrame, queued work runs inside WhenFirstFrameShown itself, and no frame is
// awaited.
TEST(AfterFirstFrame, WithNothingAwaitedWorkRunsAtOnce) {
  bool ran = false;
  platform::WhenFirstFrameShown([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(platform::FirstFrameAwaited());
}

TEST(AfterFirstFrame, HeldWorkRunsInOrderAfterTheFirstPaint) {
  QStringList log;
  LoggingWindow window(log);
  // Holding must start before work is queued, or the work would run at once.
  platform::HoldUntilFirstFrame();
  platform::WhenFirstFrameShown([&] { log << "first"; });
  platform::WhenFirstFrameShown([&] { log << "second"; });
  EXPECT_TRUE(log.isEmpty());
  window.show();
  platform::RunHeldWorkAfterFirstPaint(
      &window, [](const std::exception*) { ADD_FAILURE() << "nothing failed"; });
  // WaitUntil keeps the event loop turning until the held work has run.
  ASSERT_TRUE(WaitUntil([] { return !platform::FirstFrameAwaited(); }));
  // More paints may follow, so only the first three entries are checked.
  ASSERT_GE(log.size(), 3);
  EXPECT_EQ(log.mid(0, 3), (QStringList{"paint", "first", "second"}));
  // Holding has ended: new work runs at once.
  platform::WhenFirstFrameShown([&] { log << "later"; });
  EXPECT_EQ(log.last(), QStringLiteral("later"));
}

// The window is shown before holding starts, and the move is sent synchronously before any paint
// can arrive. "work" before "move" in the log shows that input arriving first makes the held work
// run before the input is handled.
TEST(AfterFirstFrame, InputThatComesFirstFindsTheWorkDone) {
  QStringList log;
  LoggingWindow window(log);
  window.setMouseTracking(true);
  window.show();
  platform::HoldUntilFirstFrame();
  platform::WhenFirstFrameShown([&] { log << "work"; });
  platform::RunHeldWorkAfterFirstPaint(&window, nullptr);
  // Delivered before any paint could be.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &move);
  EXPECT_EQ(log.mid(0, 2), (QStringList{"work", "move"}));
  EXPECT_FALSE(platform::FirstFrameAwaited());
}

// A window that is never shown never paints. The work still runs once kLatestMs has passed,
// allowing 50 ms of timer slack.
TEST(AfterFirstFrame, AWindowNeverPaintedStillGetsTheWorkDoneInTime) {
  QStringList log;
  LoggingWindow window(log);  // never shown
  platform::HoldUntilFirstFrame();
  platform::WhenFirstFrameShown([&] { log << "work"; });
  QElapsedTimer clock;
  clock.start();
  platform::RunHeldWorkAfterFirstPaint(&window, nullptr);
  ASSERT_TRUE(WaitUntil([] { return !platform::FirstFrameAwaited(); }));
  EXPECT_GE(clock.elapsed(), platform::kLatestMs - 50);
  EXPECT_EQ(log, QStringList{"work"});
}

// RunHeldWorkNow runs the queue at once. The throwing second piece stops the run, the third is
// dropped, the callback gets the exception's message, and holding ends.
TEST(AfterFirstFrame, AFailingPieceDropsTheRestAndIsReported) {
  QStringList log;
  platform::HoldUntilFirstFrame();
  platform::WhenFirstFrameShown([&] { log << "first"; });
  platform::WhenFirstFrameShown([] { throw std::runtime_error("broken step"); });
  platform::WhenFirstFrameShown([&] { log << "third"; });
  QString reported;
  platform::RunHeldWorkNow([&](const std::exception* error) {
    reported = error ? QString::fromUtf8(error->what()) : QStringLiteral("unknown");
  });
  EXPECT_EQ(log, QStringList{"first"});
  EXPECT_EQ(reported, QStringLiteral("broken step"));
  EXPECT_FALSE(platform::FirstFrameAwaited());
}

}  // namespace
