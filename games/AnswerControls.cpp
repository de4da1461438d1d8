/*
 * Provides the pieces the answer windows share. A picture canvas turns left presses and pointer
 * moves into whole-pixel signals, which MakeAnswerPictures wires to the window's handlers. Free
 * helpers cover the numeric test, the window set-up, the font, the repeat button, tens and key
 * text. Speak replaces the shared SoundThread's clip list and runs it.
 */
#include "games/AnswerControls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <cmath>

#include "app/SoundQueue.h"
#include "media/MediaAssets.h"
#include "platform/Errors.h"

// The canvas is named so the window can find it and is placed at its design rectangle in the
// parent's coordinates.
AnswerCanvas::AnswerCanvas(QWidget* parent, const QString& name, const QRect& designPlace,
                           platform::Picture backdrop)
    : PictureCanvas(parent, std::move(backdrop)) {
  setObjectName(name);
  setGeometry(designPlace);
  setFocusPolicy(Qt::NoFocus);
  // Moves are reported without a button held.
  setMouseTracking(true);
}

namespace {
// Press positions arrive as real numbers; the key bands are in whole pixels.
int WholePixels(double v) { return int(std::floor(v)); }
}  // namespace

void AnswerCanvas::mousePressEvent(QMouseEvent* event) {
  // The press is accepted whatever the button, so a right or middle press does not go on to the
  // parent either.
  event->accept();
  // Only the left button acts, as on every picture of the program.
  if (event->button() != Qt::LeftButton) return;
  // Positions are floored, so a press at 12.7 reports 12.
  emit MouseDown(WholePixels(event->position().x()), WholePixels(event->position().y()));
}

void AnswerCanvas::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(WholePixels(event->position().x()), WholePixels(event->position().y()));
  // The base handler leaves the move unaccepted, so the parent also receives it.
  QWidget::mouseMoveEvent(event);
}

namespace answering {

bool IsNumericText(const QString& text) {
  // The pattern is static so it is compiled once. For example " -3.5e2 ", "1." and ".5" match,
  // while ".", "1e" and an empty text do not.
  static const QRegularExpression number(
      QStringLiteral(R"(^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$)"));
  return number.match(text).hasMatch();
}

void SetUpGameWindow(platform::ModalWindow* window, int width, int height) {
  window->setFixedSize(width, height);
  window->setWindowTitle(QStringLiteral("Dialogue"));
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  window->SetDropsOpeningDoubleClick(true);
  // With no primary screen the window stays where it is. Otherwise integer halving drops half a
  // pixel: a 1920-wide screen and a 604-wide window give left 658.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
  }
}

QFont AnswerFont(int pixelSize) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  return font;
}

QPushButton* MakeRepeatButton(QWidget* window, const QRect& designPlace) {
  auto* button = new QPushButton(window);
  button->setObjectName(QStringLiteral("BBRepeat"));
  button->setGeometry(designPlace);
  button->setAutoDefault(false);
  button->setDefault(false);
  // A click leaves the keyboard with the answer field, so typing goes on answering; Tab still
  // reaches the button.
  button->setFocusPolicy(Qt::TabFocus);
  // A picture that failed to load leaves the button plain. The icon size is the smaller of each
  // dimension, so a 64x64 icon in a 48x40 place shows at 48x40.
  if (const platform::Picture icon = MediaAssets::Repeatg()) {
    button->setIcon(QIcon(*icon));
    button->setIconSize(icon->size().boundedTo(designPlace.size()));
  }
  return button;
}

// Going through double and back truncates: 47 gives 4, -15 gives -1.
int TensOf(int n) { return int(double(n) / 10.0); }

void Speak(std::initializer_list<platform::Sound> clips) {
  StopSounds();
  ThreadSound* thread = platform::Need(SoundThread, "SoundThread");
  // The list is emptied first, so clips from an earlier call are not spoken again.
  thread->Sons.clear();
  for (const platform::Sound& clip : clips) thread->Sons.append(clip);
  thread->Run();
}

QString KeyText(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return QString(QChar(13));
  return event.text();
}

}  // namespace answering
