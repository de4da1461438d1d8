#pragma once
// The window of the two add games: a sum of two addends is shown and spoken, and the child
// writes its result.
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

#include "games/BagsAndSticks.h"
#include "platform/ModalWindow.h"
#include "platform/Random.h"

class AnswerCanvas;
class PointerHover;
class QLabel;
class QLineEdit;
class QPushButton;

class WinAdd : public platform::ModalWindow {
  Q_OBJECT
 public:
  static constexpr int kWidth = 604;
  static constexpr int kHeight = 626;

  WinAdd();
  ~WinAdd() override;

  bool IsOk = false;
  std::unique_ptr<platform::Random> RR;
  // The blank picture behind the sticks, renewed at each activation.
  std::shared_ptr<QImage> GG;
  int NbrToFind = 0;

  // The bags and sticks: CS, CS1..CS10, NbrSacs, NbrBatons and the row sizes.
  BagsAndSticks* Display() const { return display_.get(); }
  SticksCanvas* CS() const { return display_->CS; }
  BagCanvas* CSn(int i) const { return display_->Bag(i); }

  QPushButton* BBRepeat() const { return bbRepeat_; }
  QLabel* LabelN1() const { return labelN1_; }
  QLabel* LabelN2() const { return labelN2_; }
  QLabel* LabelSigne() const { return labelSigne_; }
  QLabel* LabelEgal() const { return labelEgal_; }
  QLineEdit* TFSomme() const { return tfSomme_; }
  AnswerCanvas* CanvasEnter() const { return canvasEnter_; }
  AnswerCanvas* CnvsKeys() const { return cnvsKeys_; }
  AnswerCanvas* CanvasClose() const { return canvasClose_; }

  // Handlers; those that answer a Boolean always answer false.
  void BBRepeat_Action();
  void BBRepeat_MouseEnter();
  void BBRepeat_MouseExit();
  void LabelN1_MouseEnter();
  void LabelN1_MouseExit();
  void LabelN2_MouseExit();
  void LabelN2_MouseEnter();
  bool TFSomme_KeyDown(QLineEdit* field, const QString& key);
  void TFSomme_MouseExit();
  void TFSomme_MouseEnter();
  bool CanvasEnter_MouseDown(int x, int y);
  void CanvasEnter_MouseEnter();
  void CanvasEnter_MouseExit();
  bool CnvsKeys_MouseDown(int x, int y);
  void CnvsKeys_MouseMove(int x, int y);
  bool CanvasClose_MouseDown(int x, int y);

  void Event_Activate() override;
  void Event_Open();
  void ShowNumber(int firstAddend, int secondAddend);
  void PlayAGame();
  void EraseSacs() { display_->EraseSacs(); }
  void ShowBatons() { display_->ShowBatons(); }
  void ShowSacs() { display_->ShowSacs(); }
  void DoRepeat();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QLabel* MakeLabel(const QString& name, const QRect& place, const QString& text,
                    Qt::Alignment alignment);
  // An addend wider than its designed label widens it leftwards, the first away from "+", the
  // second into the room of "+" and the first addend, which move left with it.
  void PlaceAddends();
  // Shows n over what the display already shows (no erasing first).
  void ShowOverDisplay(int n);
  void ClearDisplay();
  void CheckAnswer(const QString& answer);

  std::unique_ptr<BagsAndSticks> display_;
  QPushButton* bbRepeat_ = nullptr;
  QLabel* labelN1_ = nullptr;
  QLabel* labelN2_ = nullptr;
  QLabel* labelSigne_ = nullptr;
  QLabel* labelEgal_ = nullptr;
  QLineEdit* tfSomme_ = nullptr;
  AnswerCanvas* canvasEnter_ = nullptr;
  AnswerCanvas* cnvsKeys_ = nullptr;
  AnswerCanvas* canvasClose_ = nullptr;
  PointerHover* hover_ = nullptr;
};

// The one add window, built hidden on first use.
WinAdd* WinAddInstance();
