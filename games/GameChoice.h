#pragma once
// The game menu: six games, each a name and an oval button, and a close picture.
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>

#include "games/PictureCanvas.h"
#include "platform/ModalWindow.h"
#include "platform/Picture.h"

class PointerHover;

// Code of the game last chosen in the menu: 0 learn to 20, 1 learn to 100, 3 read to 20,
// 4 read to 100, 5 add to 20, 6 add to 100 (2 is never set).
extern int ChosenGame;

// A small round button: a filled, antialiased oval with a one-pixel black border.
class OvalButton : public QWidget {
  Q_OBJECT
 public:
  explicit OvalButton(QWidget* parent);
  void SetFillColor(const QColor& color);
  QColor FillColor() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
};

class WinGameChoice : public platform::ModalWindow {
  Q_OBJECT
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;

  WinGameChoice();
  ~WinGameChoice() override;

  // True when the menu hid itself after a choice; cleared at each activation.
  bool IsOk = false;

  // Places the menu over the main window, renews its backdrop, names the games in the current
  // language and sets the title.
  void Init();

  QLabel* LabelApprendre20 = nullptr;
  QLabel* LabelRead20 = nullptr;
  QLabel* LabelAdd20 = nullptr;
  QLabel* LabelApprendre100 = nullptr;
  QLabel* LabelRead100 = nullptr;
  QLabel* LabelAdd100 = nullptr;
  OvalButton* Oval1 = nullptr;
  OvalButton* Oval2 = nullptr;
  OvalButton* Oval3 = nullptr;
  OvalButton* Oval4 = nullptr;
  OvalButton* Oval5 = nullptr;
  OvalButton* Oval6 = nullptr;
  PictureCanvas* CanvasClose = nullptr;

  const QPixmap& BackdropPicture() const { return backdrop_; }

 protected:
  void Event_Activate() override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLabel* label;
    OvalButton* oval;
    int code;
    bool labelStopsSpeech;
  };
  void BuildControls();
  void Label_MouseEnter(QLabel* label);
  void Label_MouseExit(QLabel* label);
  void Oval_MouseEnter(const Row& row);
  void Oval_MouseExit(const Row& row);
  void Choose(int code, bool stopSpeechFirst);
  void CanvasClose_MouseDown();
  const QString& GameName(const Row& row) const;

  std::array<Row, 6> rows_{};
  QPixmap backdrop_;
  std::unique_ptr<PointerHover> hover_;
};

// The shared menu, created hidden on first use.
WinGameChoice* WinGameChoiceInstance();
