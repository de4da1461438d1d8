/*
 * Turns random choices into mouse, key, paste, shortcut, close and quit events and hands each to
 * the front window through Qt's window-system entry points, as the platform would. SendOne sets
 * the event number, then picks a sender by weight. The sender chooses a point or key, logs it
 * through Note, and delivers it. Every event advances the one shared timestamp, so the gaps
 * between presses decide whether Qt sees a click or a double click. FrontWindow chooses the
 * target, and EndsTheProgram keeps ordinary events off the quit controls.
 */
#include "RandomInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "ProgramHealth.h"
#include "app/MainWindow.h"
#include "app/MenuItems.h"

// The window system's own entry points, exported by Qt for test input: the event goes through
// the window exactly as a real one would, with no event processing of its own afterwards.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace randomplay {

namespace {

// One clock for every event of the process; it only grows, so each event carries a later timestamp
// than the one before it.
int g_timestamp = 0;

void MouseEvent(QWindow* window, QPoint at, QEvent::Type type, Qt::MouseButtons state,
                Qt::MouseButton button) {
  // The global position is derived from the window, and no modifiers are ever held during a mouse
  // event.
  qt_handleMouseEvent(window, at, window->mapToGlobal(QPointF(at)), state, button, type,
                      Qt::NoModifier, g_timestamp);
}

void PressAt(QWindow* target, QPoint at, bool twice) {
  // A press may open a modal window; the window may be gone when its loop returns.
  const QPointer<QWindow> window(target);
  // A click uses the first two steps and a double click all four; the 40 ms spacing puts the
  // second press close behind the first.
  const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                   QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
  // Far apart in time from the last click, unless it is meant as a double click.
  g_timestamp += 2000;
  // Stops early once the window is destroyed, for example when a press opened a modal loop that
  // closed it.
  for (int i = 0; i < (twice ? 4 : 2) && window; ++i) {
    const bool press = sequence[i] == QEvent::MouseButtonPress;
    // Presses report the left button held; releases report no buttons held but still name the left
    // button as the one that changed.
    MouseEvent(window, at, sequence[i], press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton);
    g_timestamp += 40;
  }
}

void KeyClick(QWindow* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
  const QPointer<QWindow> window(target);
  g_timestamp += 50;
  qt_handleKeyEvent(window, QEvent::KeyPress, key, mods, text, false, 1);
  // The press may have closed the window, so the release is sent only if it still exists.
  if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods, text, false, 1);
}

QString Describe(const QWidget* w) {
  if (!w) return QStringLiteral("?");
  const QString name = w->objectName();
  // Unnamed widgets are described by their class name, so the log always names something.
  return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

QString At(QWidget* front, QPoint p) {
  return QStringLiteral("(%1,%2) in %3").arg(p.x()).arg(p.y()).arg(Describe(front));
}

bool IsMainWindow(QWidget* w) { return w && w == MWInstance(); }

// The menu items whose shortcut the bar holds, the quit item apart.
std::vector<QAction*> ShortcutItems() {
  std::vector<QAction*> items;
  QMenuBar* bar = MainMenuBarInstance();
  for (QAction* top : bar->actions()) {
    // Top-level entries without a menu hold no items to collect.
    if (!top->menu()) continue;
    for (QAction* item : top->menu()->actions()) {
      // The quit item is left out so an ordinary shortcut event never ends the program.
      if (item->shortcut().isEmpty() || KindOf(item) == MenuItemKind::QuitMenuItem) continue;
      items.push_back(item);
    }
  }
  return items;
}

}  // namespace

QWidget* FrontWindow() {
  // A window that was hidden may still be the one the platform calls active.
  auto shown = [](QWidget* w) { return w && w->isVisible() && w->windowHandle() ? w : nullptr; };
  // Checked in order: popup, then modal window, then active window, each only if visible with a
  // native window.
  if (QWidget* popup = shown(QApplication::activePopupWidget())) return popup;
  if (QWidget* modal = shown(QApplication::activeModalWidget())) return modal;
  if (QWidget* active = shown(QApplication::activeWindow())) return active;
  QWidget* last = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // The last qualifying window in Qt's list wins; tooltips are never chosen.
    if (shown(w) && w->windowType() != Qt::ToolTip) last = w;
  }
  return last;
}

bool EndsTheProgram(QWidget* front, QPoint pos) {
  if (IsMainWindow(front)) {
    QWidget* quit = MWInstance()->CnvsQuit;
    QWidget* under = front->childAt(pos);
    // A press on the quit picture or on anything inside it counts.
    return under && (under == quit || quit->isAncestorOf(under));
  }
  if (auto* menu = qobject_cast<QMenu*>(front)) {
    // A separator or an empty margin has no action, so a press there is not a quit.
    QAction* item = menu->actionAt(pos);
    return item && KindOf(item) == MenuItemKind::QuitMenuItem;
  }
  return false;
}

void RandomInput::Note(const QString& what) {
  LogEvent(QStringLiteral("#%1 ").arg(number_) + what);
}

void RandomInput::SendOne(int number, QWidget* front, bool quitting) {
  number_ = number;
  // A quitting event skips the weighted choice entirely.
  if (quitting) return Quit(front);
  struct Choice {
    int weight;
    void (RandomInput::*send)(QWidget*);
  };
  // Weights sum to 104. For example, a roll of 70 passes Move (70 becomes 40) and Key (40 becomes
  // 6), then lands in Click because 6 is below 26.
  static const Choice kChoices[] = {
      {30, &RandomInput::Move},        {34, &RandomInput::Key},  {26, &RandomInput::Click},
      {5, &RandomInput::DoubleClick},  {4, &RandomInput::Paste}, {3, &RandomInput::MenuShortcut},
      {2, &RandomInput::CloseRequest},
  };
  int total = 0;
  for (const Choice& c : kChoices) total += c.weight;
  int roll = Below(total);
  for (const Choice& c : kChoices) {
    if (roll < c.weight) return (this->*c.send)(front);
    roll -= c.weight;
  }
  // Not reached while the roll stays below the sum of the weights.
  return Move(front);
}

bool RandomInput::PickPoint(QWidget* front, QPoint* at, QString* what) {
  // Up to eight tries; false means every try fell outside front or on a control that ends the
  // program.
  for (int attempt = 0; attempt < 8; ++attempt) {
    QWidget* target = front;
    if (Chance(0.6)) {
      // On one of its controls, often enough to reach the small ones.
      std::vector<QWidget*> controls;
      for (QWidget* w : front->findChildren<QWidget*>()) {
        if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0)
          controls.push_back(w);
      }
      // A random visible, enabled, non-empty descendant; if none exist, front itself is the
      // target.
      if (!controls.empty()) target = controls[size_t(Below(int(controls.size())))];
    }
    // std::max keeps the range at least 1, so a zero-size widget yields 0.
    const QPoint inside(Below(std::max(1, target->width())), Below(std::max(1, target->height())));
    const QPoint p = target == front ? inside : target->mapTo(front, inside);
    // A child's point mapped into front may lie outside front's rectangle, so it is checked before
    // use.
    if (!front->rect().contains(p) || EndsTheProgram(front, p)) continue;
    *at = p;
    *what = target == front ? At(front, p) : Describe(target) + " " + At(front, p);
    return true;
  }
  return false;
}

void RandomInput::Click(QWidget* front) { Press(front, false); }

void RandomInput::DoubleClick(QWidget* front) { Press(front, true); }

void RandomInput::Press(QWidget* front, bool twice) {
  QPoint at;
  QString what;
  // With no usable point, a move is sent instead of a press.
  if (!PickPoint(front, &at, &what)) return Move(front);
  Note((twice ? QStringLiteral("double click ") : QStringLiteral("click ")) + what);
  PressAt(front->windowHandle(), at, twice);
}

void RandomInput::Move(QWidget* front) {
  QPoint at;
  QString what;
  // Falls back to the corner without the quit check, since a move presses nothing.
  if (!PickPoint(front, &at, &what)) at = QPoint(0, 0), what = At(front, at);
  Note(QStringLiteral("move to ") + what);
  g_timestamp += 16;
  MouseEvent(front->windowHandle(), at, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
}

void RandomInput::Key(QWidget* front) {
  QWindow* window = front->windowHandle();
  // The roll gives digits 45%, named keys 35% and letters 20%.
  const int roll = Below(100);
  if (roll < 45) {
    const char digit = char('0' + Below(10));
    Note(QStringLiteral("key %1 to %2").arg(digit).arg(Describe(front)));
    // Qt's digit key codes are consecutive, so '7' becomes Key_0 + 7.
    KeyClick(window, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QChar(digit)));
    return;
  }
  struct Named {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
  };
  static const Named kKeys[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, "\r"},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t"},
      {"F1", Qt::Key_F1, Qt::NoModifier, ""},
      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "\x1a"},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01"},
      {"minus", Qt::Key_Minus, Qt::NoModifier, "-"},
      {"keypad full stop", Qt::Key_Period, Qt::KeypadModifier, "."},
      {"space", Qt::Key_Space, Qt::NoModifier, " "},
  };
  if (roll < 80) {
    const Named& k = kKeys[size_t(Below(int(std::size(kKeys))))];
    Note(QStringLiteral("key %1 to %2").arg(k.name).arg(Describe(front)));
    KeyClick(window, k.key, k.mods, QString::fromLatin1(k.text));
    return;
  }
  // A letter, now and then one that is not plain ASCII.
  static const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzEQXéßü");
  // 32 letters. 'é' is sent as the code of 'É' with no modifier; 'E' is sent as its own code with
  // Shift.
  const QChar letter = kLetters[Below(int(kLetters.size()))];
  Note(QStringLiteral("letter %1 to %2").arg(letter).arg(Describe(front)));
  // Qt's key codes of Latin-1 letters are their capitals' code points.
  KeyClick(window, letter.toUpper().unicode(),
           letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(letter));
}

QString RandomInput::RandomText() {
  static const char* const kTexts[] = {
      "7",   "42", "100", "-3", "1e400",  "  12abc", "0x1F", "9999999999999999999999",
      "3.5", "?",  "",    "\n", "12\n34", "é€😀",     "\t\t", "ABC",
  };
  // Below(20000) gives 0 to 19999 copies of one digit, so this text can also be empty.
  if (Chance(0.1)) return QString(Below(20000), QChar(u'0' + Below(10)));  // a huge paste
  return QString::fromUtf8(kTexts[size_t(Below(int(std::size(kTexts))))]);
}

void RandomInput::Paste(QWidget* front) {
  QString what;
  // The rest of the time the clipboard keeps whatever the program or an earlier paste left in it.
  if (Chance(0.5)) {
    const QString text = RandomText();
    QApplication::clipboard()->setText(text);
    // The log records the length and only the first 12 characters.
    what = QStringLiteral(" (clipboard now %1 characters: %2)").arg(text.size()).arg(text.left(12));
  }
  Note(QStringLiteral("Ctrl+V to ") + Describe(front) + what);
  KeyClick(front->windowHandle(), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
}

void RandomInput::MenuShortcut(QWidget* front) {
  const std::vector<QAction*> items = ShortcutItems();
  // With no shortcut items available, a plain key event is sent instead.
  if (items.empty()) return Key(front);
  QAction* item = items[size_t(Below(int(items.size())))];
  // Only the first key combination of the shortcut is sent, with empty text.
  const QKeyCombination keys = item->shortcut()[0];
  Note(QStringLiteral("shortcut %1 (%2) to %3")
           .arg(item->shortcut().toString(), item->objectName(), Describe(front)));
  KeyClick(front->windowHandle(), int(keys.key()), keys.keyboardModifiers(), QString());
}

void RandomInput::CloseRequest(QWidget* front) {
  // Closing the main window ends the program: that is one of the rare quitting commands.
  if (IsMainWindow(front)) return Move(front);
  Note(QStringLiteral("close request to ") + Describe(front));
  // The close request goes to the native window, as a window-manager close would.
  front->windowHandle()->close();
}

void RandomInput::Quit(QWidget* front) {
  QWindow* window = front->windowHandle();
  if (IsMainWindow(front)) {
    // 0 clicks the quit picture, 1 closes the main window, and 2 falls through to Ctrl+Q. Ctrl+Q
    // is also the only route when front is not the main window.
    switch (Below(3)) {
      case 0: {
        QWidget* quit = MWInstance()->CnvsQuit;
        // The centre of the quit picture, mapped into the main window's coordinates.
        const QPoint at = quit->mapTo(front, quit->rect().center());
        Note(QStringLiteral("quit: click the quit picture ") + At(front, at));
        PressAt(window, at, false);
        return;
      }
      case 1:
        Note(QStringLiteral("quit: close request to the main window"));
        window->close();
        return;
      default:
        break;
    }
  }
  Note(QStringLiteral("quit: Ctrl+Q to ") + Describe(front));
  KeyClick(window, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
}

}  // namespace randomplay
