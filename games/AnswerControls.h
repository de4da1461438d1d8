#pragma once
// Controls shared by the read and add windows.
#include <QFont>
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "games/PictureCanvas.h"
#include "platform/ModalWindow.h"
#include "platform/Picture.h"
#include "platform/SoundClip.h"

class QKeyEvent;
class QPushButton;

// A canvas showing a backdrop picture (nothing when the picture is missing). It never takes
// the keyboard focus, so the answer field keeps it.
class AnswerCanvas : public PictureCanvas {
  Q_OBJECT
 public:
  AnswerCanvas(QWidget* parent, const QString& name, const QRect& designPlace,
               platform::Picture backdrop);

 signals:
  // x and y in whole pixels from the canvas's corner; a double click's second press counts.
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

namespace answering {

// The numeric test of the answer field's hover: the whole text, blanks around it aside, is one
// number (sign, digits with an optional decimal point, optional exponent).
bool IsNumericText(const QString& text);

// The settings both game windows share: fixed content size, no window buttons, background
// #E2E2E2, centred on the main screen, title "Dialogue" until the caller names the game.
void SetUpGameWindow(platform::ModalWindow* window, int width, int height);

// Arial bold at a pixel size.
QFont AnswerFont(int pixelSize);

// The repeat button: its picture centred, no caption; never a default button, so Return in
// the window never clicks it.
QPushButton* MakeRepeatButton(QWidget* window, const QRect& designPlace);

// Tens of n, the quotient truncated toward zero.
int TensOf(int n);

// Stops what is being said and speaks the clips in order (null ones are silence).
void Speak(std::initializer_list<platform::Sound> clips);

// The key as the window's key handler gets it: Return and the keypad's Enter both read as the
// carriage-return character.
QString KeyText(const QKeyEvent& event);

}  // namespace answering
