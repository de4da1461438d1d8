// Where the update windows appear when they are shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <functional>

#include "HangGuard.h"
#include "app/App.h"
#include "i18n/AppTexts.h"
#include "platform/ModalWindow.h"
#include "update/UpdateDlg.h"
#include "update/Updater.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

namespace {

struct PlacementCase {
  const char* name;
  std::function<platform::ModalWindow*()> window;
  // This flag decides which check runs at the end: either the window's centre against the screen's
  // available area, or its top-left against the front window's top-left.
  bool centred;  // else staggered from the window in front
};
// Gives gtest a readable value to print for the parameter; the table's name-generator lambda
// supplies the test-name suffix.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class UpdateWindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The front window is shown modal first. On its first loop turn it is made active and its place is
// recorded, then the window under test is shown modal over it. A timer queued before that show
// records where the window under test appeared and hides it. After that, the front window is
// hidden too, and the outer ShowModal returns.
TEST_P(UpdateWindowPlacement, CentredOrStaggeredFromTheWindowInFront) {
  const PlacementCase& c = GetParam();
  testing_support::HangGuard guard(60);
  CreateApp();
  ButtonHeight = 20;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  platform::ModalWindow front(false);
  front.setGeometry(area.left() + 100, area.top() + 80, 300, 200);
  platform::ModalWindow* window = c.window();
  QRect frontPlace, seen;
  QTimer::singleShot(0, &front, [&] {
    QApplication::setActiveWindow(&front);
    frontPlace = front.geometry();
    QTimer::singleShot(0, window, [&] {
      seen = window->geometry();
      window->hide();
    });
    window->ShowModal();
    front.hide();
  });
  front.ShowModal();
  // If seen is still invalid, the inner timer never ran, so there is nothing to compare.
  ASSERT_TRUE(seen.isValid());
  if (c.centred) {
    // A tolerance of one pixel allows for halving odd widths and heights in integer pixels.
    EXPECT_LE(std::abs(seen.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(seen.center().y() - area.center().y()), 1);
  } else {
    // The step expected for staggering is the title-bar height given by the window's own style.
    // With a 24-pixel title bar and the front window at (x, y), the window must appear at (x + 24,
    // y + 24).
    const int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    ASSERT_GT(step, 0);
    EXPECT_EQ(seen.topLeft(), frontPlace.topLeft() + QPoint(step, step));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateWindowPlacement,
    ::testing::Values(PlacementCase{"Download", [] { return WLoadUpdateInstance(); }, true},
                      PlacementCase{"WebUpdate",
                                    [] {
                                      ShowUpdateDialog = true;  // else it hides itself at once
                                      return UpdateDlgInstance();
                                    },
                                    false},
                      PlacementCase{"EventLog", [] { return WEventLogInstance(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
