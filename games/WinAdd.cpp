/*
 * Builds the window of the add games and runs them. The constructor lays out the controls, then
 * clears the labels. Each activation renews the backdrop and the random source, then PlayAGame
 * draws a sum, blanks the bags and sticks and hands the two addends to ShowNumber, which places,
 * shows and speaks them. An answer is checked from the Return key in the field or from a press on
 * the Enter picture; a right one fills the display with the sum, is praised and leads to the next
 * sum. Hover on the addends or the field shows their value over the bags and sticks.
 */
#include "games/WinAdd.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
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

namespace {
// Designed places of the first addend, the sign and the second addend; the first ends at x 118,
// the sign spans 134 to 168, the second starts at 189.
const QRect kLabelN1Place(41, 196, 78, 72);
const QRect kLabelSignePlace(134, 196, 35, 72);
const QRect kLabelN2Place(189, 196, 75, 72);

// Pixel width of the label's current text in its own font, which PlaceAddends compares with the
// designed widths.
int TextWidth(const QLabel* label) {
  return QFontMetrics(label->font()).horizontalAdvance(label->text());
}

// Copies the palette and changes one role only, so the control's other colours stay as they were.
void SetTextColour(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(role, colour);
  control->setPalette(palette);
}
}  // namespace

// Event_Open must come after CreateControls: it clears the design texts "99", "26", "+" and "="
// that the labels are made with.
WinAdd::WinAdd() : platform::ModalWindow(/*closable=*/false) {
  answering::SetUpGameWindow(this, kWidth, kHeight);
  CreateControls();
  Event_Open();
}

WinAdd::~WinAdd() = default;

QLabel* WinAdd::MakeLabel(const QString& name, const QRect& place, const QString& text,
                          Qt::Alignment alignment) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setFont(answering::AnswerFont(64));
  // Vertical centring is always added to the horizontal alignment the caller chooses.
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setWordWrap(false);
  SetTextColour(label, QPalette::WindowText, Qt::black);
  label->setText(text);
  return label;
}

void WinAdd::CreateControls() {
  // The display makes CS and the ten bags; the design places them before the first sum.
  display_ = std::make_unique<BagsAndSticks>(this, MediaAssets::Icon64());
  display_->CS->setObjectName(QStringLiteral("CS"));
  display_->CS->move(404, 14);
  static constexpr QPoint kBagPlaces[10] = {{328, 20}, {269, 20}, {209, 20}, {149, 20}, {89, 20},
                                            {328, 90}, {267, 90}, {206, 90}, {144, 90}, {82, 90}};
  // Bag i takes kBagPlaces[i - 1], since the bags are numbered from 1.
  for (int i = 1; i <= 10; ++i) {
    CSn(i)->setObjectName(QStringLiteral("CS%1").arg(i));
    CSn(i)->move(kBagPlaces[i - 1]);
  }

  bbRepeat_ = answering::MakeRepeatButton(this, QRect(238, 402, 128, 128));
  connect(bbRepeat_, &QPushButton::clicked, this, [this] { BBRepeat_Action(); });

  labelN1_ =
      MakeLabel(QStringLiteral("LabelN1"), kLabelN1Place, QStringLiteral("99"), Qt::AlignRight);
  labelN2_ =
      MakeLabel(QStringLiteral("LabelN2"), kLabelN2Place, QStringLiteral("26"), Qt::AlignLeft);
  labelSigne_ = MakeLabel(QStringLiteral("LabelSigne"), kLabelSignePlace, QStringLiteral("+"),
                          Qt::AlignHCenter);
  labelEgal_ = MakeLabel(QStringLiteral("LabelEgal"), QRect(279, 196, 42, 72), QStringLiteral("="),
                         Qt::AlignHCenter);

  tfSomme_ = new QLineEdit(this);
  tfSomme_->setObjectName(QStringLiteral("TFSomme"));
  tfSomme_->setGeometry(333, 196, 116, 72);
  tfSomme_->setFont(answering::AnswerFont(64));
  tfSomme_->setAlignment(Qt::AlignCenter);
  tfSomme_->setFrame(false);
  tfSomme_->setPlaceholderText(QStringLiteral("?"));
  SetTextColour(tfSomme_, QPalette::Text, Qt::black);
  SetTextColour(tfSomme_, QPalette::Base, Qt::white);
  tfSomme_->setText(QStringLiteral("?"));
  tfSomme_->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  // Lets eventFilter see key presses on the field.
  tfSomme_->installEventFilter(this);

  const answering::AnswerPictures pictures = answering::MakeAnswerPictures(
      this, QRect(463, 174, 88, 117), QRect(27, 316, 550, 74), QRect(276, 542, 62, 64));
  canvasEnter_ = pictures.enter;
  cnvsKeys_ = pictures.keys;
  canvasClose_ = pictures.close;

  // Parented to the window, so it lives as long as the window.
  hover_ = new PointerHover(this);
  hover_->Watch(
      bbRepeat_, [this] { BBRepeat_MouseEnter(); }, [this] { BBRepeat_MouseExit(); });
  hover_->Watch(
      labelN1_, [this] { LabelN1_MouseEnter(); }, [this] { LabelN1_MouseExit(); });
  hover_->Watch(
      labelN2_, [this] { LabelN2_MouseEnter(); }, [this] { LabelN2_MouseExit(); });
  hover_->Watch(
      tfSomme_, [this] { TFSomme_MouseEnter(); }, [this] { TFSomme_MouseExit(); });
  hover_->Watch(
      canvasEnter_, [this] { CanvasEnter_MouseEnter(); }, [this] { CanvasEnter_MouseExit(); });

  setTabOrder(bbRepeat_, tfSomme_);
}

// The result of TFSomme_KeyDown is not used; every event still goes on to ModalWindow's filter, so
// the field also receives the key.
bool WinAdd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tfSomme_ && event->type() == QEvent::KeyPress) {
    TFSomme_KeyDown(tfSomme_, answering::KeyText(*static_cast<QKeyEvent*>(event)));
  }
  return platform::ModalWindow::eventFilter(watched, event);
}

void WinAdd::Event_Open() {
  labelN1_->clear();
  labelN2_->clear();
  labelSigne_->clear();
  labelEgal_->clear();
}

// A new random source is what lets PlayAGame run; before the first activation RR is empty and no
// sum is drawn.
void WinAdd::Event_Activate() {
  EraseSacs();
  GG = display_->NewSticksBackdrop();
  RR = platform::NewRandom();
  IsOk = false;
  labelN1_->clear();
  labelN2_->clear();
  labelSigne_->clear();
  labelEgal_->clear();
  tfSomme_->clear();
  PlayAGame();
}

void WinAdd::PlayAGame() {
  if (!RR) return;  // not activated yet: no game has started
  int sum = 0;
  int first = 0;
  // With game 5, a sum of 13 and a first addend of 5 show 5 + 8. Any other game code leaves both
  // at 0, so 0 + 0 is asked with 0 to find.
  if (ChosenGame == 5 || ChosenGame == 6) {
    // The sum first, then its split: every sum is equally likely.
    platform::Random& rr = *platform::Need(RR, "RR");
    sum = rr.InRange(0, ChosenGame == 5 ? 20 : 100);
    first = rr.InRange(0, sum);
  }
  NbrToFind = sum;
  EraseSacs();
  // Both counts at 0 leave the bags and sticks empty while the question is asked.
  display_->NbrBatons = 0;
  display_->NbrSacs = 0;
  ShowSacs();
  ShowBatons();
  CS()->update();
  repaint();
  ShowNumber(first, sum - first);
}

void WinAdd::PlaceAddends() {
  // "=" and the answer field stay by the Enter picture, so the room comes from the left.
  const int shift = std::max(0, TextWidth(labelN2_) - kLabelN2Place.width());
  labelN2_->setGeometry(kLabelN2Place.adjusted(-shift, 0, 0, 0));
  labelSigne_->setGeometry(kLabelSignePlace.translated(-shift, 0));
  QRect first = kLabelN1Place.translated(-shift, 0);
  // The first addend keeps its right edge and grows left only as far as its text needs: 100 pixels
  // of text from 21 to 98 gives a left edge of -1.
  first.setLeft(std::min(first.left(), first.right() + 1 - TextWidth(labelN1_)));
  labelN1_->setGeometry(first);
}

void WinAdd::ShowNumber(int firstAddend, int secondAddend) {
  labelN1_->setText(QString::number(firstAddend));
  labelN2_->setText(QString::number(secondAddend));
  labelSigne_->setText(QStringLiteral("+"));
  labelEgal_->setText(QStringLiteral("="));
  PlaceAddends();
  // The field goes back to "?", selected below so that the first key typed replaces it.
  tfSomme_->setText(QStringLiteral("?"));
  // The sum is drawn before DoRepeat speaks it.
  repaint();
  DoRepeat();
  tfSomme_->selectAll();
  tfSomme_->setFocus();
}

void WinAdd::DoRepeat() {
  // The addends are read back from what the child sees.
  const int first = platform::TextToInt32(labelN1_->text());
  const int second = platform::TextToInt32(labelN2_->text());
  // Four clips in order: first addend, plus, second addend, and the question of what it equals.
  answering::Speak({SoundOfNumber(first), SoundOfText(StrPlus), SoundOfNumber(second),
                    SoundOfText(StrEgalWhat)});
}

void WinAdd::CheckAnswer(const QString& answer) {
  // The typed text is compared as a number, so "13" matches a sum of 13. A wrong answer resets the
  // field to "?", says the error and reselects it for the next try.
  if (platform::TextToNumber(answer) != double(NbrToFind)) {
    tfSomme_->setText(QStringLiteral("?"));
    answering::Speak({SoundOfText(StrErrorBadSum)});
    tfSomme_->selectAll();
    tfSomme_->setFocus();
    return;
  }
  display_->NbrSacs = answering::TensOf(NbrToFind);
  // The units are what is left after NbrSacs tens: 47 with 4 bags leaves 7 sticks.
  display_->NbrBatons = NbrToFind - 10 * display_->NbrSacs;
  EraseSacs();
  ShowSacs();
  ShowBatons();
  // The sum is on screen before the praise starts.
  for (int i = 1; i <= 10; ++i) CSn(i)->repaint();
  repaint();
  answering::Speak({SoundOfText(StrBravoGoodSum), SoundOfNumber(NbrToFind)});
  // The praise is heard whole; what the child does meanwhile is handled after the next
  // question, except a second confirmation of this answer, which is dropped.
  QPointer<WinAdd> self(this);
  WaitWhileSpeaking(canvasEnter_);
  if (self) PlayAGame();
}

bool WinAdd::TFSomme_KeyDown(QLineEdit* field, const QString& key) {
  // Only the carriage return character (code 13) checks the answer; other keys only reach the
  // field.
  if (key == QString(QChar(13))) CheckAnswer(field->text());
  return false;
}

bool WinAdd::CanvasEnter_MouseDown(int, int) {
  // Same check as the Return key, with a click sound first.
  PlayKeyClick();
  CheckAnswer(tfSomme_->text());
  return false;
}

void WinAdd::ShowOverDisplay(int n) {
  display_->NbrSacs = answering::TensOf(n);
  display_->NbrBatons = n - 10 * display_->NbrSacs;
  ShowSacs();
  ShowBatons();
}

void WinAdd::ClearDisplay() {
  EraseSacs();
  // The stick count is zeroed but NbrSacs is kept; only CS is scheduled for repainting here.
  display_->NbrBatons = 0;
  CS()->update();
}

void WinAdd::LabelN1_MouseEnter() {
  // The addend is shown in red and laid over the display; its exit clears the display and turns it
  // black again.
  const int n = platform::TextToInt32(labelN1_->text());
  SetTextColour(labelN1_, QPalette::WindowText, Qt::red);
  ShowOverDisplay(n);
}

void WinAdd::LabelN1_MouseExit() {
  ClearDisplay();
  SetTextColour(labelN1_, QPalette::WindowText, Qt::black);
}

void WinAdd::LabelN2_MouseExit() {
  ClearDisplay();
  SetTextColour(labelN2_, QPalette::WindowText, Qt::black);
}

void WinAdd::LabelN2_MouseEnter() {
  const int n = platform::TextToInt32(labelN2_->text());
  SetTextColour(labelN2_, QPalette::WindowText, Qt::red);
  ShowOverDisplay(n);
}

void WinAdd::TFSomme_MouseEnter() {
  // Only a number below 101 is shown: "?" or a typed 250 leave the field black and the display as
  // it was, though its exit still clears both.
  if (!answering::IsNumericText(tfSomme_->text())) return;
  const int n = platform::TextToInt32(tfSomme_->text());
  if (n >= 101) return;
  SetTextColour(tfSomme_, QPalette::Text, Qt::red);
  ShowOverDisplay(n);
}

void WinAdd::TFSomme_MouseExit() {
  ClearDisplay();
  SetTextColour(tfSomme_, QPalette::Text, Qt::black);
}

void WinAdd::CanvasEnter_MouseEnter() {}

// Nothing is drawn on entering the Enter picture, yet leaving it clears the display.
void WinAdd::CanvasEnter_MouseExit() { ClearDisplay(); }

bool WinAdd::CnvsKeys_MouseDown(int x, int) {
  // Only the x of the press reaches KeypadPress, which acts on the answer field.
  KeypadPress(tfSomme_, x);
  return false;
}

void WinAdd::CnvsKeys_MouseMove(int, int) {}

void WinAdd::BBRepeat_Action() { DoRepeat(); }

void WinAdd::BBRepeat_MouseEnter() { bbRepeat_->setCursor(Qt::PointingHandCursor); }

void WinAdd::BBRepeat_MouseExit() {
  bbRepeat_->setCursor(Qt::ArrowCursor);
  // Only the rest of the queue is dropped: the clip being said plays to its end.
  platform::Need(SoundThread, "SoundThread")->Kill();
}

bool WinAdd::CanvasClose_MouseDown(int, int) {
  // The window is only hidden, so WinAddInstance hands the same one back for the next game.
  StopSounds();
  hide();
  return false;
}

WinAdd* WinAddInstance() {
  // Kept for the whole run, hidden between games.
  static QPointer<WinAdd> window;
  // If the window has been destroyed the QPointer is null and a new one is built.
  if (!window) window = new WinAdd;
  return window;
}
