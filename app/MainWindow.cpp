#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/MenuItems.h"
#include "app/RecentFiles.h"
#include "app/SoundQueue.h"
#include "app/SpeechWait.h"
#include "games/GameChoice.h"
#include "games/GameSpeech.h"
#include "games/PointerHover.h"
#include "games/WinAdd.h"
#include "games/WinLearn.h"
#include "games/WinRead.h"
#include "i18n/GameTexts.h"
#include "media/MediaAssets.h"
#include "platform/Errors.h"
#include "platform/Random.h"

namespace {
// Throws the nil-object error for a null pointer; returns it otherwise.
template <typename T>
T Must(T pointer, const char* what) {
  if (!pointer) throw platform::NilObjectException(what);
  return pointer;
}
}  // namespace

namespace {

// The welcome label's design height.
constexpr int kWelcomeHeight = 107;

// Half of a value, the real quotient truncated toward zero.
int Half(int value) { return int(value / 2.0); }

QPushButton* MakePictureButton(QWidget* parent, const char* name, const platform::Picture& icon) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  if (icon) {
    button->setIcon(QIcon(*icon));
    button->setIconSize(icon->size());
  }
  return button;
}

}  // namespace

MW::MW() : platform::ModalWindow(true) {
  setObjectName(QStringLiteral("MW"));
  // Layout: the menu bar first, then the design.
  menuBar_ = MainMenuBarInstance();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("MWContent"));
  content_->installEventFilter(this);
  // The content paints every pixel of itself (the backdrop, and the window colour beyond it), so
  // the window's background need not be filled under it first: one pass less over the whole
  // picture before the first frame.
  content_->setAttribute(Qt::WA_OpaquePaintEvent);
  layout->addWidget(content_);
  resize(1017, 710);
  setMinimumSize(64, 64);
  setWindowTitle(QStringLiteral("MyScreen"));

  // The controls, in creation order.
  PBOpenRecents = new QPushButton(QStringLiteral("Sans_titre"), content_);
  PBOpenRecents->setObjectName(QStringLiteral("PBOpenRecents"));
  PBOpenRecents->setGeometry(243, 34, 204, 20);
  PBOpenRecents->setVisible(false);
  connect(PBOpenRecents, &QPushButton::clicked, this, [this] { PBOpenRecents_Action(); });

  LabelBienvue = new QLabel(content_);
  LabelBienvue->setObjectName(QStringLiteral("LabelBienvue"));
  QFont welcomeFont(QStringLiteral("Arial"));
  welcomeFont.setPixelSize(48);
  welcomeFont.setBold(true);
  welcomeFont.setItalic(true);
  LabelBienvue->setFont(welcomeFont);
  LabelBienvue->setGeometry(78, 558, 800, kWelcomeHeight);
  LabelBienvue->setText(QStringLiteral("Bienvenue dans ce jeu pour\napprendre à compter !"));
  LabelBienvue->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  LabelBienvue->setWordWrap(true);
  LabelBienvue->setAttribute(Qt::WA_TranslucentBackground);
  LabelBienvue->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette black = LabelBienvue->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  LabelBienvue->setPalette(black);

  QPushButton* bag = MakePictureButton(content_, "CSPaquet", MediaAssets::Sacpaquetde10g());
  bag->setGeometry(41, 117, 190, 180);
  bag->setVisible(false);
  CSPaquet = bag;
  connect(bag, &QPushButton::clicked, this, [this] { CSPaquet_Action(); });

  auto* quit = new QWidget(content_);
  quit->setObjectName(QStringLiteral("CnvsQuit"));
  quit->setGeometry(459, 74, 128, 128);
  quit->setAttribute(Qt::WA_TranslucentBackground);
  quit->installEventFilter(this);
  quitPicture_ = MediaAssets::Quit_128x128();
  CnvsQuit = quit;

  QPushButton* start = MakePictureButton(content_, "BBStart", MediaAssets::NewGo());
  start->setGeometry(529, 409, 154, 120);
  start->setStyleSheet(QStringLiteral("QPushButton#BBStart { background-color: #66FFFF; }"));
  BBStart = start;
  connect(start, &QPushButton::clicked, this, [this] { BBStart_Action(); });

  // Enter and exit come from pointer movement only.
  hover_ = new PointerHover(this);
  hover_->Watch(
      CSPaquet, [this] { CSPaquet_MouseEnter(); }, [this] { CSPaquet_MouseExit(); });
  hover_->Watch(
      CnvsQuit, [this] { CnvsQuit_MouseEnter(); }, [this] { CnvsQuit_MouseExit(); });
  hover_->Watch(
      BBStart, [this] { BBStart_MouseEnter(); }, [this] { BBStart_MouseExit(); });
}

MW::~MW() = default;

MW* MWInstance() {
  static MW* window = new MW;
  return window;
}

void MW::PBOpenRecents_Action() { WRecentsInstance()->ShowModal(); }

// Its own Visible property, whether or not the window is on screen.
void MW::CSPaquet_Action() { CSPaquet->setVisible(CSPaquet->isHidden()); }

namespace {
// The hover tips: T's clip replaces the queue, which then runs. A tip without a clip (no
// language was set) is silence: a box at every hover would not help anyone.
void SpeakTip(const QString& text) {
  ThreadSound* thread = Must(SoundThread, "SoundThread");
  thread->Sons.clear();
  if (platform::Sound clip = TextClip(text)) thread->Sons.append(clip);
  thread->Run();
}
}  // namespace

void MW::CSPaquet_MouseEnter() { SpeakTip(StrSacVal); }

void MW::CSPaquet_MouseExit() { StopSounds(); }

void MW::CnvsQuit_MouseEnter() {
  setCursor(Qt::PointingHandCursor);
  SpeakTip(StrClicToQuit);
}

void MW::CnvsQuit_MouseExit() {
  StopSounds();
  setCursor(Qt::ArrowCursor);
}

bool MW::CnvsQuit_MouseDown(int, int) {
  StopSounds();
  // Without a goodbye clip the program still quits.
  const platform::Sound goodbye = TextClip(StrByeBye);
  if (goodbye) {
    goodbye->Play();
    WaitForClipEnd(goodbye);
  }
  if (App* app = GetApp()) app->Quit();
  return false;
}

void MW::BBStart_MouseEnter() {
  setCursor(Qt::PointingHandCursor);
  StopSounds();
  SpeakTip(StrClicToStart);
}

void MW::BBStart_MouseExit() {
  StopSounds();
  setCursor(Qt::ArrowCursor);
}

void MW::BBStart_Action() {
  StopSounds();
  WinGameChoice* menu = WinGameChoiceInstance();
  menu->Init();
  menu->ShowModal();
  if (!menu->IsOk) return;
  platform::ModalWindow* game = nullptr;
  QLabel* label = nullptr;
  switch (ChosenGame) {
    case 0:
      game = WinLearnInstance();
      label = menu->LabelApprendre20;
      break;
    case 1:
      game = WinLearnInstance();
      label = menu->LabelApprendre100;
      break;
    case 3:
      game = WinReadInstance();
      label = menu->LabelRead20;
      break;
    case 4:
      game = WinReadInstance();
      label = menu->LabelRead100;
      break;
    case 5:
      game = WinAddInstance();
      label = menu->LabelAdd20;
      break;
    case 6:
      game = WinAddInstance();
      label = menu->LabelAdd100;
      break;
    default:
      return;
  }
  game->setWindowTitle(Must(label, "game label")->text());
  game->ShowModal();
}

QAction* MW::Item(const char* name) const {
  platform::RequireMainThread();
  if (!menuBar_) throw platform::NilObjectException("no menu bar");
  return FindMenuItem(menuBar_, QString::fromUtf8(name));
}

QAction* MW::AideMenu() const { return Item("AideMenu"); }
QAction* MW::MenuCheckUpdate() const { return Item("MenuCheckUpdate"); }
QAction* MW::AideApropos() const { return Item("AideApropos"); }
QAction* MW::UntitledSeparator0() const { return Item("UntitledSeparator0"); }
QAction* MW::AidePreferences() const { return Item("AidePreferences"); }
QAction* MW::MenuHome() const { return Item("MenuHome"); }
QAction* MW::AideHelp() const { return Item("AideHelp"); }
QAction* MW::MenuTools() const { return Item("MenuTools"); }
QAction* MW::MenuVoiceChoice() const { return Item("MenuVoiceChoice"); }
QAction* MW::MenuShowHideTools() const { return Item("MenuShowHideTools"); }
QAction* MW::EditMenu() const { return Item("EditMenu"); }
QAction* MW::EditSelectAll() const { return Item("EditSelectAll"); }
QAction* MW::UntitledMenu0() const { return Item("UntitledMenu0"); }
QAction* MW::EditEffacer() const { return Item("EditEffacer"); }
QAction* MW::EditPaste() const { return Item("EditPaste"); }
QAction* MW::EditCopy() const { return Item("EditCopy"); }
QAction* MW::EditCut() const { return Item("EditCut"); }
QAction* MW::UntitledMenu1() const { return Item("UntitledMenu1"); }
QAction* MW::EditUndo() const { return Item("EditUndo"); }
QAction* MW::FichierMenu() const { return Item("FichierMenu"); }
QAction* MW::FileQuit() const { return Item("FileQuit"); }
QAction* MW::FilePrtOptions() const { return Item("FilePrtOptions"); }
QAction* MW::MenuRecent() const { return Item("MenuRecent"); }
QAction* MW::MenuOpen() const { return Item("MenuOpen"); }

bool MW::Event_CancelClose() {
  App* app = Must(GetApp(), "App");
  return app->DoClose();
}

void MW::Event_Restore() { DoResize(); }

void MW::DoResize() {
  QScreen* screen = Must(QGuiApplication::primaryScreen(), "no screen");
  const QRect available = screen->availableGeometry();
  resize(available.width(), available.height());
}

void MW::InitMW() {
  // The content area's size: the window less the menu bar.
  const int W = width();
  const int H = height() - (menuBar_ ? menuBar_->sizeHint().height() : 0);
  content_->resize(W, H);
  // Placement.
  CnvsQuit->move(W - 20 - CnvsQuit->width(), 14);
  CSPaquet->move(20, CnvsQuit->y() + CnvsQuit->height() + 10);
  LabelBienvue->setVisible(true);
  LabelBienvue->setText(StrWelcome1 + "\n" + StrWelcome2);
  // The design height cuts the descenders of a second line of 48-pixel text: the label is as
  // tall as its lines need, centred in the window as designed.
  const int welcomeHeight = std::max(kWelcomeHeight, LabelBienvue->heightForWidth(900));
  LabelBienvue->setGeometry(Half(W - 900), Half(H - welcomeHeight), 900, welcomeHeight);
  BBStart->resize(154, 120);
  BBStart->move(Half(W - BBStart->width()), 20);

  // Background: 150 light, rotated numbers, drawn once and painted where the window needs them.
  const std::unique_ptr<platform::Random> random = platform::NewRandom();
  backdrop_ = BackdropNumbers::Make(QSize(W, H), *random);
  content_->update();
}

bool MW::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::Paint) {
    QPainter painter(content_);
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    // Beyond the backdrop (all of it before InitMW), the window's own colour.
    for (const QRect& rect : region.subtracted(QRect(QPoint(0, 0), backdrop_.size())))
      painter.fillRect(rect, content_->palette().window());
    backdrop_.Paint(painter, region);
    return false;
  }
  if (watched == CnvsQuit) {
    if (event->type() == QEvent::Paint) {
      QPainter painter(CnvsQuit);
      if (quitPicture_) painter.drawPixmap(0, 0, *quitPicture_);
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Only the left button acts, as on every picture of the program.
      if (mouse->button() == Qt::LeftButton) {
        CnvsQuit_MouseDown(int(mouse->position().x()), int(mouse->position().y()));
      }
      return true;
    }
  }
  return platform::ModalWindow::eventFilter(watched, event);
}

void MW::closeEvent(QCloseEvent* event) {
  App* app = GetApp();
  if (!app || app->ExitRequested()) {
    event->accept();
    return;
  }
  // The close box goes through the application's one closing path.
  if (Event_CancelClose()) {
    event->ignore();
  } else {
    event->accept();
  }
}

void MW::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const bool minimized = windowState().testFlag(Qt::WindowMinimized);
    if (wasMinimized_ && !minimized) Event_Restore();
    wasMinimized_ = minimized;
  }
  platform::ModalWindow::changeEvent(event);
}
