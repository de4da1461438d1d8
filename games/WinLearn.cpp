/*
 * Shows a random number as digits and as bags and sticks and says it aloud. The constructor fixes
 * the size, paints a grey background, centres the window on the primary screen and builds the
 * controls. Each activation renews the backdrop and the random source and plays a number; a left
 * press on the number plays the next one, the repeat button says it again, and the close picture
 * or the way out stops the sound and hides the window. Hover turns the number red with a pointing
 * hand, and leaving the repeat button silences the speech.
 */
#include "games/WinLearn.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "app/SoundQueue.h"
#include "games/GameSpeech.h"
#include "games/PointerHover.h"
#include "i18n/GameTexts.h"
#include "media/MediaAssets.h"
#include "platform/Errors.h"

namespace {
const QColor kBackColor(0xE2, 0xE2, 0xE2);

void SetTextColor(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}
}  // namespace

WinLearn::WinLearn() : ModalWindow(false) {
  setFixedSize(kWidth, kHeight);
  setWindowTitle(QStringLiteral("Dialogue"));
  SetDropsOpeningDoubleClick(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackColor);
  setPalette(palette);
  setAutoFillBackground(true);
  // On a 1920 by 1080 screen at 0,0 the window goes to 658, 335; with no primary screen it is not
  // moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  BuildControls();
}

WinLearn::~WinLearn() = default;

void WinLearn::BuildControls() {
  display_ = std::make_unique<BagsAndSticks>(this, MediaAssets::Icon64());

  // "100" is replaced by the first number drawn.
  LabelNumber = new QLabel(QStringLiteral("100"), this);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(64);
  font.setBold(true);
  LabelNumber->setFont(font);
  LabelNumber->setGeometry(156, 205, 120, 88);
  LabelNumber->setAlignment(Qt::AlignCenter);
  LabelNumber->setWordWrap(false);
  LabelNumber->setTextInteractionFlags(Qt::NoTextInteraction);
  LabelNumber->setAutoFillBackground(true);  // opaque
  SetTextColor(LabelNumber, Qt::black);
  LabelNumber->installEventFilter(this);

  BBRepeat = new QPushButton(this);
  BBRepeat->setGeometry(320, 175, 128, 128);
  // The icon is set only if the picture loaded; otherwise the button stays blank.
  if (const platform::Picture picture = MediaAssets::Repeatg()) {
    BBRepeat->setIcon(QIcon(*picture));
    BBRepeat->setIconSize(picture->size());
  }
  connect(BBRepeat, &QPushButton::clicked, this, [this] { DoRepeat(); });

  // The bags lie above the label and the button, as they were created after them.
  for (int i = 1; i <= 10; ++i) Bag(i)->raise();

  CanvasClose = new PictureCanvas(this);
  CanvasClose->setGeometry(260, 325, 62, 64);
  CanvasClose->SetBackdrop(MediaAssets::Quit_64x64());
  CanvasClose->installEventFilter(this);
  // The way out runs the same closing as a press on the close picture.
  SetWayOut([this] { CanvasClose_MouseDown(); });

  hover_ = std::make_unique<PointerHover>(this);
  hover_->Watch(
      LabelNumber,
      [this] {
        SetTextColor(LabelNumber, QColor(0xFF, 0x00, 0x00));
        LabelNumber->setCursor(Qt::PointingHandCursor);
      },
      [this] {
        SetTextColor(LabelNumber, QColor(0x00, 0x00, 0x00));
        LabelNumber->setCursor(Qt::ArrowCursor);
      });
  hover_->Watch(
      BBRepeat, [this] { BBRepeat->setCursor(Qt::PointingHandCursor); },
      [this] {
        BBRepeat->setCursor(Qt::ArrowCursor);
        StopSounds();
      });
}

bool WinLearn::eventFilter(QObject* watched, QEvent* event) {
  // Left presses on the number or the close picture are consumed here and go no further; every
  // other event goes to ModalWindow's filter.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == LabelNumber) {
      PlayAGame();
      return true;
    }
    if (watched == CanvasClose) {
      CanvasClose_MouseDown();
      return true;
    }
  }
  return ModalWindow::eventFilter(watched, event);
}

void WinLearn::CanvasClose_MouseDown() {
  StopSounds();
  hide();
}

void WinLearn::Event_Activate() {
  GG = display_->NewSticksBackdrop();
  RR = platform::NewRandom();
  IsOk = false;
  PlayAGame();
}

void WinLearn::PlayAGame() {
  // The game starts at the window's first activation; a press that comes before it (the
  // window manager may activate late, or only on that click) has nothing to draw from.
  if (!RR) return;
  int n = 0;
  // Game 0 draws up to 20, game 1 up to 100; any other code shows 0.
  if (ChosenGame == 0) n = platform::Need(RR)->InRange(0, 20);
  if (ChosenGame == 1) n = platform::Need(RR)->InRange(0, 100);
  ShowNumber(n);
}

void WinLearn::ShowNumber(int n) {
  ThisNumber = n;
  SayThisNumber();
  display_->EraseSacs();
  // The tens are the truncated tenth: 47 gives 4.7, so 4 bags, and the 7 left are sticks.
  const int tens = static_cast<int>(n / 10.0);
  display_->NbrBatons = n - 10 * tens;
  display_->ShowSacs(tens);
  display_->ShowBatons(display_->NbrBatons);
  LabelNumber->setText(QString::number(n));
  // Focus goes to the number label.
  LabelNumber->setFocus();
}

void WinLearn::DoRepeat() { SayThisNumber(); }

// Nothing waits for the speech: the display changes while it is said.
void WinLearn::SayThisNumber() {
  // Stopping and clearing first means a new number or a repeat never follows on from the speech
  // already running.
  StopSounds();
  // Need checks SoundThread once; the lines below use it directly.
  platform::Need(SoundThread)->Sons.clear();
  SoundThread->Sons.append(TextClip(StrThisTheNumber));
  SoundThread->Sons.append(NumberClip(ThisNumber));
  SoundThread->Sons.append(TextClip(StrGoToNextNumber));
  SoundThread->Run();
}

WinLearn* WinLearnInstance() {
  // A plain pointer, created on the first call and never deleted.
  static WinLearn* instance = nullptr;
  if (!instance) instance = new WinLearn();
  return instance;
}
