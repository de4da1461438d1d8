#pragma once
// The window of the two read games: a number is shown as bags and sticks and spoken, and the
// child writes it.
#include <QImage>
#include <QString>
#include <memory>

#include "games/BagsAndSticks.h"
#include "platform/ModalWindow.h"
#include "platform/Random.h"

class AnswerCanvas;
class PointerHover;
class QLineEdit;
class QPushButton;

class WinRead : public platform::ModalWindow {
  Q_OBJECT
 public:
  static constexpr int kWidth = 590;
  static constexpr int kHeight = 505;

  WinRead();
  ~WinRead() override;

  bool IsOk = false;
  std::unique_ptr<platform::Random> RR;
  // The blank picture behind the sticks, renewed at each activation.
  std::shared_ptr<QImage> GG;
  int NbrToFind = 0;

  // The bags and sticks: CS, CS1..CS10, NbrSacs, NbrBatons and the row sizes.
  BagsAndSticks* Display() const { return display_.get(); }
  SticksCanvas* CS() const { return display_->CS; }
  BagCanvas* CSn(int i) const { return display_->Bag(i); }

  QLineEdit* TFN() const { return tfn_; }
  QPushButton* BBRepeat() const { return bbRepeat_; }
  AnswerCanvas* CanvasEnter() const { return canvasEnter_; }
  AnswerCanvas* CnvsKeys() const { return cnvsKeys_; }
  AnswerCanvas* CanvasClose() const { return canvasClose_; }

  // Handlers; those that answer a Boolean always answer false.
  bool TFN_KeyDown(QLineEdit* field, const QString& key);
  void BBRepeat_Action();
  void BBRepeat_MouseEnter();
  void BBRepeat_MouseExit();
  bool CanvasEnter_MouseDown(int x, int y);
  void CanvasEnter_MouseEnter();
  void CanvasEnter_MouseExit();
  bool CnvsKeys_MouseDown(int x, int y);
  void CnvsKeys_MouseMove(int x, int y);
  bool CanvasClose_MouseDown(int x, int y);

  void Event_Activate() override;
  void Event_Open();
  void ShowNumber(int n);
  void PlayAGame();
  void EraseSacs() { display_->EraseSacs(); }
  void ShowBatons() { display_->ShowBatons(); }
  void ShowSacs() { display_->ShowSacs(); }
  void DoRepeat();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  // Tens and units of n for the display, then the display shows them afresh.
  void ShowOnDisplay(int n);
  void CheckAnswer(const QString& answer);

  std::unique_ptr<BagsAndSticks> display_;
  QLineEdit* tfn_ = nullptr;
  QPushButton* bbRepeat_ = nullptr;
  AnswerCanvas* canvasEnter_ = nullptr;
  AnswerCanvas* cnvsKeys_ = nullptr;
  AnswerCanvas* canvasClose_ = nullptr;
  PointerHover* hover_ = nullptr;
};

// The one read window, built hidden on first use.
WinRead* WinReadInstance();
