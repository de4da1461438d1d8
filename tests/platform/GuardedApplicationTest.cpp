/*
 * Tests that an exception leaving an event handler is passed to the set handler and the event loop
 * carries on, that Guarded reports rather than throws, including a non-standard throw, and that
 * RequireMainThread throws ThreadAccessingUIException off the main thread.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <thread>

#include "platform/Errors.h"
#include "platform/GuardedApplication.h"

namespace {
struct Throwing : QObject {
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw platform::NilObjectException("from a handler");
    return QObject::event(e);
  }
};
}  // namespace

TEST(GuardedApplication, AnExceptionLeavingAHandlerReachesTheHandlerAndTheLoopGoesOn) {
  std::vector<std::string> reported;
  platform::SetUnhandledExceptionHandler(
      [&](const std::exception* e) { reported.push_back(e ? e->what() : "?"); });
  Throwing target;
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  // Both posted events are handled in one pass. Two reports show the second was still delivered
  // after the first threw.
  QCoreApplication::processEvents();
  platform::SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(reported, (std::vector<std::string>{"from a handler", "from a handler"}));
}

TEST(GuardedApplication, GuardedReportsInsteadOfThrowing) {
  int reports = 0;
  platform::SetUnhandledExceptionHandler([&](const std::exception*) { ++reports; });
  // Throwing an int is still reported, and the call that throws nothing adds no report, hence the
  // count of 2.
  platform::Guarded([] { throw 42; });
  platform::Guarded([] { throw platform::KeyNotFoundException(); });
  platform::Guarded([] {});
  platform::SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(reports, 2);
}

TEST(Errors, UiAccessOffTheMainThreadIsRefused) {
  EXPECT_NO_THROW(platform::RequireMainThread());
  bool threw = false;
  std::thread([&] {
    try {
      platform::RequireMainThread();
    } catch (const platform::ThreadAccessingUIException&) {
      threw = true;
    }
  }).join();
  EXPECT_TRUE(threw);
}
