/*
 * Runs the game menu, built once and reached through WinGameChoiceInstance. Each activation runs
 * Init, speaks the menu title and clears IsOk. Init places the window over the main window,
 * repaints its backdrop and loads the texts of the current language. The event filter catches left
 * presses on labels, ovals and the close picture. A choice stores its row's code in ChosenGame,
 * sets IsOk and hides the window, while a close only hides it. Hover recolours labels and ovals;
 * entering an oval also speaks a prompt and then the game's name.
 */
#include "games/GameChoice.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "games/GameSpeech.h"
#include "games/PointerHover.h"
#include "i18n/GameTexts.h"
#include "media/MediaAssets.h"
#include "platform/Errors.h"

// A close without a choice leaves the previous value here.
int ChosenGame = 0;

namespace {
const QColor kBackColor(0xEF, 0xDC, 0xC0);
const QColor kOvalColor(0xFF, 0x00, 0xFF);
const QColor kHoverColor(0xFF, 0x00, 0x00);
const QColor kTextColor(0x00, 0x00, 0x00);

// Only the WindowText role changes, so the rest of the label's palette is kept.
void SetTextColor(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

bool IsMouseDown(QEvent* event) {
  // The cast is made only after the type test has found a mouse press.
  return event->type() == QEvent::MouseButtonPress &&
         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}
}  // namespace

OvalButton::OvalButton(QWidget* parent) : QWidget(parent), fill_(kOvalColor) {
  setFocusPolicy(Qt::NoFocus);
}

void OvalButton::SetFillColor(const QColor& color) {
  // The new colour shows at the next paint, which update asks for.
  fill_ = color;
  update();
}

void OvalButton::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing, true);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(fill_);
  // Half a pixel in, so that the one-pixel border lies wholly inside the control.
  g.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

WinGameChoice::WinGameChoice() : ModalWindow(false) {
  setFixedSize(kWidth, kHeight);
  // This title, like the label texts below, is replaced by the localized ones in Init.
  setWindowTitle(QStringLiteral("Choix du jeu"));
  // Opened by the start button's click, it can meet the rest of a double click too.
  SetDropsOpeningDoubleClick(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackColor);
  setPalette(palette);
  setAutoFillBackground(true);
  BuildControls();
}

WinGameChoice::~WinGameChoice() = default;

void WinGameChoice::BuildControls() {
  // Each label spans x 125..474 with its text centred. Its filter sends presses to eventFilter and
  // nothing else.
  auto makeLabel = [this](int top, const char* designText) {
    auto* label = new QLabel(QString::fromUtf8(designText), this);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setGeometry(125, top, 350, 20);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    SetTextColor(label, kTextColor);
    label->installEventFilter(this);
    return label;
  };
  LabelApprendre20 = makeLabel(86, "Apprendre les nombres (jusqu'à 20)");
  LabelApprendre100 = makeLabel(118, "Apprendre les nombres (jusqu'à 100)");
  LabelRead20 = makeLabel(150, "Lire les nombres (jusqu'à 20)");
  LabelRead100 = makeLabel(183, "Lire les nombres (jusqu'à 100)");
  LabelAdd20 = makeLabel(215, "Additionner les nombres (jusqu'à 20)");
  LabelAdd100 = makeLabel(247, "Additionner les nombres (jusqu'à 100)");

  // The ovals stand at x 487, 20 x 20, level with their labels.
  auto makeOval = [this](int top) {
    auto* oval = new OvalButton(this);
    oval->setGeometry(487, top, 20, 20);
    oval->installEventFilter(this);
    return oval;
  };
  Oval1 = makeOval(86);
  Oval2 = makeOval(118);
  Oval3 = makeOval(150);
  Oval4 = makeOval(182);  // one pixel above its label, as designed
  Oval5 = makeOval(215);
  Oval6 = makeOval(247);

  CanvasClose = new PictureCanvas(this);
  CanvasClose->setGeometry(269, 316, 62, 64);
  CanvasClose->SetBackdrop(MediaAssets::Quit_64x64());
  CanvasClose->installEventFilter(this);
  // A close request from the window runs the same steps as a press on the close picture.
  SetWayOut([this] { CanvasClose_MouseDown(); });

  // Only LabelAdd20 among the labels stops the speech before choosing.
  rows_ = {{{LabelApprendre20, Oval1, 0, false},
            {LabelApprendre100, Oval2, 1, false},
            {LabelRead20, Oval3, 3, false},
            {LabelRead100, Oval4, 4, false},
            {LabelAdd20, Oval5, 5, true},
            {LabelAdd100, Oval6, 6, false}}};

  // Labels are given to the hover watcher before the ovals.
  hover_ = std::make_unique<PointerHover>(this);
  for (const Row& row : rows_) {
    hover_->Watch(
        row.label, [this, label = row.label] { Label_MouseEnter(label); },
        [this, label = row.label] { Label_MouseExit(label); });
  }
  for (const Row& row : rows_) {
    // The handlers hold a reference into rows_, a fixed member array, so it refers to this row for
    // the window's whole life.
    hover_->Watch(
        row.oval, [this, &row] { Oval_MouseEnter(row); }, [this, &row] { Oval_MouseExit(row); });
  }
}

// The row is found by its label pointer; any label not matched earlier falls to StrAdd100.
const QString& WinGameChoice::GameName(const Row& row) const {
  if (row.label == LabelApprendre20) return StrLearn20;
  if (row.label == LabelApprendre100) return StrLearn100;
  if (row.label == LabelRead20) return StrRead20;
  if (row.label == LabelRead100) return StrRead100;
  if (row.label == LabelAdd20) return StrAdd20;
  return StrAdd100;
}

void WinGameChoice::Init() {
  // Centred vertically over the main window; a half pixel is dropped.
  const MW* mw = MWInstance();
  // For example, with the main window 601 high and the menu 400 high, (601 - 400) / 2.0 = 100.5,
  // so the top is the main window's top plus 100.
  const int top = static_cast<int>(mw->Top() + (mw->height() - height()) / 2.0);
  // Qt sets WA_Moved once the widget has been placed. On later openings only SetTop is called, so
  // the left stays where the window last was.
  if (!testAttribute(Qt::WA_Moved)) {
    // Never placed yet: left where it is, it would stand at the screen's left edge. The content
    // is placed, as at every opening, never the frame.
    setGeometry(mw->Left() + (mw->width() - width()) / 2, top, width(), height());
  }
  SetTop(top);

  // A fresh pixmap of the window's size is filled with the back colour. Until the first Init the
  // pixmap is null, and paintEvent draws nothing.
  backdrop_ = QPixmap(width(), height());
  {
    QPainter g(&backdrop_);
    g.fillRect(0, 0, width(), height(), kBackColor);
  }
  update();

  // Texts are reloaded at each opening, so a change of language shows the next time the menu
  // opens.
  LabelApprendre20->setText(StrLearn20);
  LabelApprendre100->setText(StrLearn100);
  LabelRead20->setText(StrRead20);
  LabelRead100->setText(StrRead100);
  LabelAdd20->setText(StrAdd20);
  LabelAdd100->setText(StrAdd100);
  setWindowTitle(StrGameChoice);
}

void WinGameChoice::Event_Activate() {
  Init();
  StopSounds();
  // The list is emptied before the title is added, so only the title is spoken.
  platform::Need(SoundThread)->Sons.clear();
  SoundThread->Sons.append(TextClip(StrGameChoice));
  SoundThread->Run();
  // Cleared after the sounds start, so a choice from an earlier opening is never reported again.
  IsOk = false;
}

void WinGameChoice::paintEvent(QPaintEvent*) {
  if (backdrop_.isNull()) return;
  QPainter g(this);
  g.drawPixmap(0, 0, backdrop_);
}

bool WinGameChoice::eventFilter(QObject* watched, QEvent* event) {
  // Anything but a left press goes on to the base filter.
  if (!IsMouseDown(event)) return ModalWindow::eventFilter(watched, event);
  if (watched == CanvasClose) {
    CanvasClose_MouseDown();
    // Returning true consumes the press, so the watched control does not get it.
    return true;
  }
  for (const Row& row : rows_) {
    if (watched == row.label) {
      // A label press stops the speech only for the row that asks for it; an oval press always
      // stops it.
      Choose(row.code, row.labelStopsSpeech);
      return true;
    }
    if (watched == row.oval) {
      Choose(row.code, true);
      return true;
    }
  }
  return ModalWindow::eventFilter(watched, event);
}

void WinGameChoice::Label_MouseEnter(QLabel* label) {
  SetTextColor(label, kHoverColor);
  label->setCursor(Qt::PointingHandCursor);
}

void WinGameChoice::Label_MouseExit(QLabel* label) {
  SetTextColor(label, kTextColor);
  label->setCursor(Qt::ArrowCursor);
}

void WinGameChoice::Oval_MouseEnter(const Row& row) {
  SetTextColor(row.label, kHoverColor);
  row.oval->SetFillColor(kHoverColor);
  row.oval->setCursor(Qt::PointingHandCursor);
  // Any speech under way is cut off, then StrClicIci and the game's name are spoken in that order.
  StopSounds();
  platform::Need(SoundThread)->Sons.clear();
  SoundThread->Sons.append(TextClip(StrClicIci));
  SoundThread->Sons.append(TextClip(GameName(row)));
  SoundThread->Run();
}

void WinGameChoice::Oval_MouseExit(const Row& row) {
  SetTextColor(row.label, kTextColor);
  row.oval->setCursor(Qt::ArrowCursor);
  // Leaving an oval stops the speech, while leaving a label does not.
  StopSounds();
  row.oval->SetFillColor(kOvalColor);
}

void WinGameChoice::Choose(int code, bool stopSpeechFirst) {
  if (stopSpeechFirst) StopSounds();
  ChosenGame = code;
  IsOk = true;
  hide();
}

void WinGameChoice::CanvasClose_MouseDown() {
  // Neither ChosenGame nor IsOk changes, so IsOk stays false from the activation.
  StopSounds();
  hide();
}

WinGameChoice* WinGameChoiceInstance() {
  // Created with no parent on the first call and never deleted here.
  static WinGameChoice* instance = nullptr;
  if (!instance) instance = new WinGameChoice();
  return instance;
}
