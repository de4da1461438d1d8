#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "platform/ModalWindow.h"

namespace {
struct Counting : platform::ModalWindow {
  using ModalWindow::ModalWindow;
  int activations = 0;
  void Event_Activate() override { ++activations; }
};
}  // namespace

TEST(ModalWindow, ShowModalReturnsWhenTheWindowHidesItself) {
  Counting window(false);
  bool wasModal = false;
  QTimer::singleShot(0, [&] {
    wasModal = window.IsShownModally() && window.isVisible();
    window.hide();
  });
  window.ShowModal();
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.IsShownModally());
  EXPECT_GE(window.activations, 1);
}

TEST(ModalWindow, WithoutCloseBoxCloseRequestsAndEscapeAreIgnored) {
  Counting window(false);
  bool stillShown = false;
  QTimer::singleShot(0, [&] {
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
    QTest::keyClick(&window, Qt::Key_Escape);
    stillShown = window.isVisible() && window.IsShownModally();
    window.hide();
  });
  window.ShowModal();
  EXPECT_TRUE(stillShown);
}

TEST(ModalWindow, WithACloseBoxCloseEndsTheModalShow) {
  Counting window(true);
  QTimer::singleShot(0, [&] { window.close(); });
  window.ShowModal();
  EXPECT_FALSE(window.isVisible());
}
