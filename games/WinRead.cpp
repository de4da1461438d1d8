#include "games/WinRead.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <limits>

#include "app/SoundQueue.h"
#include "app/SpeechWait.h"
#include "games/AnswerControls.h"
#include "games/DigitKeypad.h"
#include "games/GameChoice.h"
#include "games/PointerHover.h"
#include "i18n/GameTexts.h"
#include "i18n/SoundDictionaries.h"
#include "media/MediaAssets.h"
#include "platform/Errors.h"
#include "platform/TextToNumber.h"

WinRead::WinRead() : platform::ModalWindow(/*closable=*/false) {
  answering::SetUpGameWindow(this, kWidth, kHeight);
  CreateControls();
  Event_Open();
}

WinRead::~WinRead() = default;

void WinRead::CreateControls() {
  // The display makes CS and the ten bags; the design places them before the first number.
  display_ = std::make_unique<BagsAndSticks>(this, MediaAssets::Icon64());
  display_->CS->setObjectName(QStringLiteral("CS"));
  display_->CS->move(374, 20);
  static constexpr QPoint kBagPlaces[10] = {{305, 20}, {246, 20}, {186, 20}, {126, 20}, {66, 20},
                                            {305, 90}, {244, 90}, {183, 90}, {121, 90}, {59, 90}};
  for (int i = 1; i <= 10; ++i) {
    CSn(i)->setObjectName(QStringLiteral("CS%1").arg(i));
    CSn(i)->move(kBagPlaces[i - 1]);
  }

  tfn_ = new QLineEdit(this);
  tfn_->setObjectName(QStringLiteral("TFN"));
  tfn_->setGeometry(267, 218, 120, 88);
  tfn_->setFont(answering::AnswerFont(64));
  tfn_->setAlignment(Qt::AlignCenter);
  tfn_->setFrame(true);
  QPalette palette = tfn_->palette();
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  tfn_->setPalette(palette);
  tfn_->setText(QStringLiteral("?"));
  tfn_->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  tfn_->installEventFilter(this);

  bbRepeat_ = answering::MakeRepeatButton(this, QRect(104, 195, 128, 128));
  connect(bbRepeat_, &QPushButton::clicked, this, [this] { BBRepeat_Action(); });

  const answering::AnswerPictures pictures = answering::MakeAnswerPictures(
      this, QRect(424, 195, 88, 117), QRect(20, 335, 550, 74), QRect(265, 421, 62, 64));
  canvasEnter_ = pictures.enter;
  cnvsKeys_ = pictures.keys;
  canvasClose_ = pictures.close;

  hover_ = new PointerHover(this);
  hover_->Watch(
      bbRepeat_, [this] { BBRepeat_MouseEnter(); }, [this] { BBRepeat_MouseExit(); });
  hover_->Watch(
      canvasEnter_, [this] { CanvasEnter_MouseEnter(); }, [this] { CanvasEnter_MouseExit(); });

  setTabOrder(tfn_, bbRepeat_);
}

bool WinRead::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tfn_ && event->type() == QEvent::KeyPress) {
    TFN_KeyDown(tfn_, answering::KeyText(*static_cast<QKeyEvent*>(event)));
  }
  return platform::ModalWindow::eventFilter(watched, event);
}

void WinRead::Event_Open() {}

void WinRead::Event_Activate() {
  GG = display_->NewSticksBackdrop();
  RR = platform::NewRandom();
  IsOk = false;
  PlayAGame();
}

void WinRead::PlayAGame() {
  if (!RR) return;  // not activated yet: no game has started
  int n = 0;
  if (ChosenGame == 3) {
    n = platform::Need(RR, "RR")->InRange(0, 20);
  } else if (ChosenGame == 4) {
    n = platform::Need(RR, "RR")->InRange(0, 100);
  }
  NbrToFind = n;
  ShowNumber(n);
}

void WinRead::ShowNumber(int n) {
  // The display changes before the question is asked: a bag hidden under the pointer ends
  // its hint, and that silences whatever is being said.
  tfn_->setText(QStringLiteral("?"));
  ShowOnDisplay(n);
  DoRepeat();
  tfn_->selectAll();
  tfn_->setFocus();
}

void WinRead::ShowOnDisplay(int n) {
  display_->NbrSacs = answering::TensOf(n);
  display_->NbrBatons = n - 10 * display_->NbrSacs;
  EraseSacs();
  ShowSacs();
  ShowBatons();
}

void WinRead::DoRepeat() {
  // A clip that failed to load stays missing for the whole run: it is looked up once and
  // is silence.
  answering::Speak({SoundOfText(StrNumberToWrite), SoundOfNumber(NbrToFind)});
}

void WinRead::CheckAnswer(const QString& answer) {
  if (platform::TextToNumber(answer) != double(NbrToFind)) {
    tfn_->setText(QStringLiteral("?"));
    tfn_->selectAll();
    tfn_->setFocus();
    answering::Speak({SoundOfText(StrErrorBadNumber), SoundOfNumber(NbrToFind)});
    return;
  }
  answering::Speak({SoundOfText(StrBravoGoodNumber), SoundOfNumber(NbrToFind)});
  // The praise is heard whole; what the child does meanwhile is handled after the next
  // question, except a second confirmation of this answer, which is dropped.
  QPointer<WinRead> self(this);
  WaitWhileSpeaking(canvasEnter_);
  if (self) PlayAGame();
}

bool WinRead::TFN_KeyDown(QLineEdit* field, const QString& key) {
  if (key == QString(QChar(13))) CheckAnswer(field->text());
  return false;
}

bool WinRead::CanvasEnter_MouseDown(int, int) {
  PlayKeyClick();
  CheckAnswer(tfn_->text());
  return false;
}

void WinRead::CanvasEnter_MouseEnter() { ShowOnDisplay(platform::TextToInt32(tfn_->text())); }

void WinRead::CanvasEnter_MouseExit() {}

bool WinRead::CnvsKeys_MouseDown(int x, int) {
  KeypadPress(tfn_, x);
  return false;
}

void WinRead::CnvsKeys_MouseMove(int, int) {}

void WinRead::BBRepeat_Action() { DoRepeat(); }

void WinRead::BBRepeat_MouseEnter() { bbRepeat_->setCursor(Qt::PointingHandCursor); }

void WinRead::BBRepeat_MouseExit() {
  bbRepeat_->setCursor(Qt::ArrowCursor);
  StopSounds();
}

bool WinRead::CanvasClose_MouseDown(int, int) {
  StopSounds();
  hide();
  return false;
}

WinRead* WinReadInstance() {
  // Kept for the whole run, hidden between games.
  static QPointer<WinRead> window;
  if (!window) window = new WinRead;
  return window;
}
