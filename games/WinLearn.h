#pragma once
// The learn games: a random number shown as digits and as bags and sticks, and said aloud.
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "games/BagsAndSticks.h"
#include "games/GameChoice.h"
#include "platform/ModalWindow.h"
#include "platform/Random.h"

class PointerHover;

class WinLearn : public platform::ModalWindow {
  Q_OBJECT
 public:
  static constexpr int kWidth = 604;
  static constexpr int kHeight = 409;

  WinLearn();
  ~WinLearn() override;

  // Cleared at every activation, never set: nothing reads it.
  bool IsOk = false;
  std::unique_ptr<platform::Random> RR;
  // The blank backdrop each activation gives the stick canvas.
  std::shared_ptr<QImage> GG;
  int ThisNumber = 0;

  // The bags-and-sticks display (CS, CS1..CS10 and their sizes).
  BagsAndSticks& Display() { return *display_; }
  SticksCanvas* CS() const { return display_->CS; }
  BagCanvas* Bag(int i) const { return display_->Bag(i); }
  QLabel* LabelNumber = nullptr;
  QPushButton* BBRepeat = nullptr;
  PictureCanvas* CanvasClose = nullptr;

  // Draws the next number in the range of ChosenGame (0..20 or 0..100, 0 for other codes).
  void PlayAGame();
  // Stores, says and shows n.
  void ShowNumber(int n);
  // Says ThisNumber again.
  void DoRepeat();

 protected:
  void Event_Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void SayThisNumber();
  void CanvasClose_MouseDown();

  std::unique_ptr<BagsAndSticks> display_;
  std::unique_ptr<PointerHover> hover_;
};

// The shared learn window, created hidden on first use.
WinLearn* WinLearnInstance();
