#pragma once
// Controls shared by the read and add windows.
#include <QFont>
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "games/PictureCanvas.h"
#include "media/MediaAssets.h"
#include "platform/ModalWindow.h"
#include "platform/Picture.h"
#include "platform/SoundClip.h"

class QKeyEvent;
class QPushButton;

// A canvas showing a backdrop picture (nothing when the picture is missing). It never takes
// the keyboard focus, so the answer field keeps it, and only the left button presses it.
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
// the window never clicks it, and a click on it never takes the keyboard focus.
QPushButton* MakeRepeatButton(QWidget* window, const QRect& designPlace);

// Tens of n, the quotient truncated toward zero.
int TensOf(int n);

// Stops what is being said and speaks the clips in order (null ones are silence).
void Speak(std::initializer_list<platform::Sound> clips);

// The key as the window's key handler gets it: Return and the keypad's Enter both read as the
// carriage-return character.
QString KeyText(const QKeyEvent& event);

// The three pictures a child answers with: the Enter key, the digit keys and the close picture.
struct AnswerPictures {
  AnswerCanvas* enter;
  AnswerCanvas* keys;
  AnswerCanvas* close;
};

// Builds the three pictures at the window's design places and binds them to the window's
// handlers of the same names; the close picture is the window's way out.
template <typename Window>
AnswerPictures MakeAnswerPictures(Window* w, const QRect& enter, const QRect& keys,
                                  const QRect& close) {
  AnswerPictures p{
      new AnswerCanvas(w, QStringLiteral("CanvasEnter"), enter, MediaAssets::toucheentree90x118()),
      new AnswerCanvas(w, QStringLiteral("CnvsKeys"), keys, MediaAssets::TouchesNum55074()),
      new AnswerCanvas(w, QStringLiteral("CanvasClose"), close, MediaAssets::Quit_64x64())};
  QObject::connect(p.enter, &AnswerCanvas::MouseDown, w,
                   [w](int x, int y) { w->CanvasEnter_MouseDown(x, y); });
  QObject::connect(p.keys, &AnswerCanvas::MouseDown, w,
                   [w](int x, int y) { w->CnvsKeys_MouseDown(x, y); });
  QObject::connect(p.keys, &AnswerCanvas::MouseMove, w,
                   [w](int x, int y) { w->CnvsKeys_MouseMove(x, y); });
  QObject::connect(p.close, &AnswerCanvas::MouseDown, w,
                   [w](int x, int y) { w->CanvasClose_MouseDown(x, y); });
  // A close request leaves as the close picture does; where it was pressed does not matter.
  w->SetWayOut([w] { w->CanvasClose_MouseDown(0, 0); });
  return p;
}

}  // namespace answering
