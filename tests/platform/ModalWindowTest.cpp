#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "TestSounds.h"
#include "TimedMouse.h"
#include "platform/ModalWindow.h"
#include "platform/Placement.h"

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

namespace {
// A window with a default and a cancel button and one control of each kind that can hold the
// focus; counts the presses.
struct ButtonsWindow : platform::ModalWindow {
  QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
  QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  QComboBox* popup = new QComboBox(this);
  QTextEdit* readOnlyText = new QTextEdit(this);
  QTextEdit* editableText = new QTextEdit(this);
  QLineEdit* field = new QLineEdit(this);
  int okPresses = 0;
  int cancelPresses = 0;

  explicit ButtonsWindow(bool closable = false) : ModalWindow(closable) {
    readOnlyText->setReadOnly(true);
    popup->addItems({QStringLiteral("a"), QStringLiteral("b")});
    QObject::connect(ok, &QPushButton::clicked, [this] { ++okPresses; });
    QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelPresses; });
    SetDefaultButton(ok);
    SetCancelButton(cancel);
  }
};

// Shows the window modally, gives the focus to one control, types one key into it, then hides
// the window. False when the focus could not be given.
bool TypeInto(ButtonsWindow& window, QWidget* focus, Qt::Key key,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  bool focused = false;
  QObject::connect(
      &window, &platform::ModalWindow::Activated, &window,
      [&] {
        QTimer::singleShot(0, [&] {
          focus->setFocus();
          focused = QApplication::focusWidget() == focus;
          QTest::keyClick(focus, key, modifiers);
          window.hide();
        });
      },
      Qt::SingleShotConnection);
  QTimer guard;  // a window that never becomes active must not hold the test
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &window, &QWidget::hide);
  guard.start(10000);
  window.ShowModal();
  return focused;
}
}  // namespace

TEST(ModalWindow, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  struct Case {
    const char* name;
    QWidget* (*focus)(ButtonsWindow&);
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int ok, cancel;
  };
  const auto popup = [](ButtonsWindow& w) -> QWidget* { return w.popup; };
  const Case cases[] = {
      {"Return on the popup", popup, Qt::Key_Return, Qt::NoModifier, 1, 0},
      {"keypad Enter on the popup", popup, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
      {"Return on the cancel button", [](ButtonsWindow& w) -> QWidget* { return w.cancel; },
       Qt::Key_Return, Qt::NoModifier, 1, 0},
      {"Return on the default button", [](ButtonsWindow& w) -> QWidget* { return w.ok; },
       Qt::Key_Return, Qt::NoModifier, 1, 0},
      {"Return in a read-only text", [](ButtonsWindow& w) -> QWidget* { return w.readOnlyText; },
       Qt::Key_Return, Qt::NoModifier, 1, 0},
      {"Return in a one-line field", [](ButtonsWindow& w) -> QWidget* { return w.field; },
       Qt::Key_Return, Qt::NoModifier, 1, 0},
      {"Return in an editable text", [](ButtonsWindow& w) -> QWidget* { return w.editableText; },
       Qt::Key_Return, Qt::NoModifier, 0, 0},
      {"Ctrl+Return on the popup", popup, Qt::Key_Return, Qt::ControlModifier, 0, 0},
      {"Escape on the popup", popup, Qt::Key_Escape, Qt::NoModifier, 0, 1},
      {"Escape in an editable text", [](ButtonsWindow& w) -> QWidget* { return w.editableText; },
       Qt::Key_Escape, Qt::NoModifier, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonsWindow window;
    ASSERT_TRUE(TypeInto(window, c.focus(window), c.key, c.modifiers));
    EXPECT_EQ(window.okPresses, c.ok);
    EXPECT_EQ(window.cancelPresses, c.cancel);
  }
}

TEST(ModalWindow, ReturnInAnEditableTextMakesANewLine) {
  ButtonsWindow window;
  window.editableText->setPlainText(QStringLiteral("a"));
  window.editableText->moveCursor(QTextCursor::End);
  ASSERT_TRUE(TypeInto(window, window.editableText, Qt::Key_Return));
  EXPECT_EQ(window.editableText->toPlainText(), QStringLiteral("a\n"));
}

TEST(ModalWindow, AHiddenOrDisabledDefaultButtonIsNotPressed) {
  ButtonsWindow hidden;
  hidden.ok->hide();
  ASSERT_TRUE(TypeInto(hidden, hidden.popup, Qt::Key_Return));
  EXPECT_EQ(hidden.okPresses, 0);
  ButtonsWindow disabled;
  disabled.ok->setEnabled(false);
  ASSERT_TRUE(TypeInto(disabled, disabled.popup, Qt::Key_Return));
  EXPECT_EQ(disabled.okPresses, 0);
}

// The window manager may draw a close button on a window that asks for none, and answers
// Alt+F4 there too: its request leaves as the window's own controls do.
TEST(ModalWindow, WithoutCloseBoxTheCloseRequestTakesTheWindowsOwnWayOut) {
  struct Case {
    const char* name;
    bool cancelShown;
    bool cancelEnabled;
    bool wayOut;
    int cancelPresses;
    int wayOutsTaken;
  };
  const Case cases[] = {
      {"a cancel button", true, true, false, 1, 0},
      {"a cancel button before the way out", true, true, true, 1, 0},
      {"a hidden cancel button", false, true, true, 0, 1},
      {"a disabled cancel button", true, false, true, 0, 1},
      {"only a way out", false, true, true, 0, 1},
      {"neither", false, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonsWindow window;
    window.cancel->setVisible(c.cancelShown);
    window.cancel->setEnabled(c.cancelEnabled);
    int wayOutsTaken = 0;
    if (c.wayOut) window.SetWayOut([&] { ++wayOutsTaken; });
    bool stillShown = false;
    QTimer::singleShot(0, [&] {
      // As the window system delivers it: to the window's handle.
      QCloseEvent close;
      QApplication::sendEvent(window.windowHandle(), &close);
      stillShown = window.isVisible() && window.IsShownModally();
      window.hide();
    });
    window.ShowModal();
    // Neither counting way out hides the window: the request itself closes nothing.
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(window.cancelPresses, c.cancelPresses);
    EXPECT_EQ(wayOutsTaken, c.wayOutsTaken);
  }
}

TEST(ModalWindow, ACentredWindowIsCentredOnTheMainScreenAtEveryShowing) {
  Counting window(false);
  window.resize(300, 200);
  window.SetCentredOnMainScreen(true);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (int showing = 0; showing < 2; ++showing) {
    QRect seen;
    QTimer::singleShot(0, [&] {
      seen = window.geometry();
      window.move(area.topLeft());  // moved by the user between showings
      window.hide();
    });
    window.ShowModal();
    EXPECT_EQ(seen.size(), QSize(300, 200));
    EXPECT_LE(std::abs(seen.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(seen.center().y() - area.center().y()), 1);
  }
}

TEST(ModalWindow, AWindowLargerThanTheScreenKeepsItsCornerOnIt) {
  QWidget window;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  window.resize(area.width() + 100, area.height() + 100);
  platform::CentreOnMainScreen(window);
  EXPECT_EQ(window.geometry().topLeft(), area.topLeft());
}

TEST(ModalWindow, AStaggeredWindowStepsFromTheWindowInFrontAndStaysOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget window;
  window.resize(200, 100);
  const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  ASSERT_GT(step, 0);
  QWidget front;
  const struct {
    const char* name;
    QWidget* front;
    QPoint frontAt;  // from the area's corner
    QPoint expected;
  } rows[] = {
      {"in front", &front, {100, 80}, area.topLeft() + QPoint(100 + step, 80 + step)},
      {"none in front", nullptr, {}, area.topLeft() + QPoint(step, step)},
      {"itself", &window, {}, area.topLeft() + QPoint(step, step)},
      {"at the far corner", &front, {area.width() - 150, area.height() - 50},
       area.bottomRight() - QPoint(199, 99)},
  };
  for (const auto& r : rows) {
    front.setGeometry(QRect(area.topLeft() + r.frontAt, QSize(300, 200)));
    window.move(area.topLeft() + QPoint(7, 9));
    platform::StaggerFrom(r.front, window);
    EXPECT_EQ(window.geometry(), QRect(r.expected, QSize(200, 100))) << r.name;
  }
}

TEST(ModalWindow, IsToldBeforeEachShowingWhileStillHidden) {
  struct Showing : platform::ModalWindow {
    Showing() : ModalWindow(false) {}
    QList<bool> visibleWhenTold;
    void Event_Showing() override { visibleWhenTold << isVisible(); }
  } window;
  for (int showing = 0; showing < 2; ++showing) {
    QTimer::singleShot(0, &window, &QWidget::hide);
    window.ShowModal();
  }
  EXPECT_EQ(window.visibleWhenTold, (QList<bool>{false, false}));
}

TEST(ModalWindow, MinimisedWhileModalItComesBack) {
  Counting window(true);
  bool minimised = false;
  bool restored = false;
  QTimer::singleShot(0, [&] {
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    minimised = window.isMinimized();
    QTimer::singleShot(50, [&] {
      restored = !window.isMinimized() && window.isVisible() && window.IsShownModally();
      window.hide();
    });
  });
  window.ShowModal();
  EXPECT_TRUE(minimised);
  EXPECT_TRUE(restored);
}

TEST(ModalWindow, MinimisedWhenNotModalItStaysMinimised) {
  Counting window(true);
  window.show();
  window.setWindowState(window.windowState() | Qt::WindowMinimized);
  QTest::qWait(50);
  EXPECT_TRUE(window.isMinimized());
}

namespace {
// A window filled by one button that counts its presses and clicks.
struct PressWindow : platform::ModalWindow {
  QPushButton* button = new QPushButton(QStringLiteral("picture"), this);
  int presses = 0;
  int clicks = 0;
  PressWindow() : ModalWindow(false) {
    setGeometry(200, 150, 300, 200);
    button->setGeometry(0, 0, 300, 200);
    QObject::connect(button, &QPushButton::pressed, [this] { ++presses; });
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
  }
};

// Restores the double-click interval a case changed.
struct DoubleClickInterval {
  const int kept = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  explicit DoubleClickInterval(int ms) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
  }
  ~DoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(kept); }
};

constexpr int kIntervalMs = 300;
// Longer than the interval: a press after it is a click of its own.
constexpr int kPauseMs = 1000;

// How the opening click opens the window: on its release, as the start picture opens the menu,
// or on its press, as the menu's ovals open the games. The release of a press that opened a
// window goes to the window pressed, which the new one blocks: it never reaches the program.
enum class Opens { OnRelease, OnPress };

// Opens window modally by a click at `inside`, where the window then lies under the pointer;
// act runs once the window is up and ends by hiding it.
void OpenByAClickAndDo(PressWindow& window, QPoint inside, Opens opens,
                       const std::function<void()>& act) {
  QPushButton opener;  // in the window's place, under the pointer
  opener.setGeometry(window.geometry());
  opener.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
  QWindow* handle = opener.windowHandle();
  const auto open = [&] {
    QTimer::singleShot(0, [&] {
      if (opens == Opens::OnPress) testing_support::TimedRelease(handle, inside, 40);
      act();
    });
    window.ShowModal();
  };
  if (opens == Opens::OnPress) {
    QObject::connect(&opener, &QPushButton::pressed, open);
    testing_support::TimedPress(handle, inside, kPauseMs);
  } else {
    QObject::connect(&opener, &QPushButton::clicked, open);
    testing_support::TimedClick(handle, inside, kPauseMs, 40);
  }
}
}  // namespace

TEST(ModalWindow, TheEndOfTheDoubleClickThatOpenedTheWindowIsDropped) {
  struct Case {
    const char* name;
    bool drops;  // the window asks for it
    Opens opens;
    int afterMs;         // from the opening click's release to the first press, by their stamps
    QPoint fromSpot;     // the first press's distance from the opening click's release
    bool deliveredLate;  // the first press arrives after the interval has passed in real time
    int firstPresses;    // presses the button saw after the first press and release
  };
  const Opens onRelease = Opens::OnRelease;
  const Case cases[] = {
      {"the second press of the opening double click", true, onRelease, 100, {0, 0}, false, 0},
      {"within the double-click distance", true, onRelease, 100, {2, 2}, false, 0},
      {"elsewhere in the window", true, onRelease, 100, {40, 0}, false, 1},
      {"after the double-click interval", true, onRelease, kIntervalMs, {0, 0}, false, 1},
      // On a busy machine the showing itself outlasts the interval.
      {"delivered once the interval has passed", true, onRelease, 100, {0, 0}, true, 0},
      {"a window that does not ask for it", false, onRelease, 100, {0, 0}, false, 1},
      // Judged from the opening press, the one end of that click the program saw.
      {"opened by a press whose release is lost", true, Opens::OnPress, 100, {0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DoubleClickInterval interval(kIntervalMs);
    PressWindow window;
    window.SetDropsOpeningDoubleClick(c.drops);
    const QPoint inside(150, 100);
    int firstPresses = -1;
    int firstClicks = -1;
    OpenByAClickAndDo(window, inside, c.opens, [&] {
      if (c.deliveredLate) {
        QElapsedTimer up;
        up.start();
        EXPECT_TRUE(testing_support::WaitUntil([&] { return up.elapsed() > kIntervalMs; }));
      }
      QWindow* handle = window.windowHandle();
      testing_support::TimedClick(handle, inside + c.fromSpot, c.afterMs, 40);
      firstPresses = window.presses;
      firstClicks = window.clicks;
      // A click after a pause is the window's own.
      testing_support::TimedClick(handle, inside, kPauseMs, 40);
      window.hide();
    });
    EXPECT_EQ(firstPresses, c.firstPresses);
    EXPECT_EQ(firstClicks, c.firstPresses);
    EXPECT_EQ(window.presses, c.firstPresses + 1);
  }
}

// Each further press of the click sequence that opened the window is judged against the
// end of the click before it; the first press that acts ends the sequence for good.
TEST(ModalWindow, TheRestOfTheClickSequenceThatOpenedTheWindowIsDropped) {
  struct Click {
    int afterMs;  // from the release before, by the events' stamps
    QPoint fromSpot = {0, 0};
  };
  struct Case {
    const char* name;
    std::vector<Click> clicks;  // after the opening click
    int presses;                // presses the button saw
  };
  const Case cases[] = {
      {"a triple click", {{100}, {100}}, 0},
      {"a quadruple click", {{100}, {100}, {100}}, 0},
      {"a third press after the interval", {{100}, {kIntervalMs}}, 1},
      {"a third press elsewhere", {{100}, {100, {40, 0}}}, 1},
      {"presses after one that acted", {{kIntervalMs}, {100}, {100}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DoubleClickInterval interval(kIntervalMs);
    PressWindow window;
    window.SetDropsOpeningDoubleClick(true);
    const QPoint inside(150, 100);
    OpenByAClickAndDo(window, inside, Opens::OnRelease, [&] {
      for (const Click& click : c.clicks) {
        testing_support::TimedClick(window.windowHandle(), inside + click.fromSpot, click.afterMs,
                                    40);
      }
      window.hide();
    });
    EXPECT_EQ(window.presses, c.presses);
    EXPECT_EQ(window.clicks, c.presses);
  }
}

TEST(ModalWindow, AnOpeningPressWhoseReleaseIsLostDropsNothingMore) {
  const DoubleClickInterval interval(kIntervalMs);
  PressWindow window;
  window.SetDropsOpeningDoubleClick(true);
  const QPoint inside(150, 100);
  OpenByAClickAndDo(window, inside, Opens::OnRelease, [&] {
    QWindow* handle = window.windowHandle();
    testing_support::TimedPress(handle, inside, 100);  // its release went elsewhere
    testing_support::TimedPress(handle, inside, 40);
    testing_support::TimedRelease(handle, inside, 40);
    window.hide();
  });
  EXPECT_EQ(window.presses, 1);
  EXPECT_EQ(window.clicks, 1);
}
