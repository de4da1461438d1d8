/*
 * Builds the splash window: a frameless 500×162 window that paints a media-asset picture as its
 * backdrop, a bold italic title label with an info label nested inside it, a 128-pixel icon, and a
 * single-shot three-second timer. The timer's timeout and a mouse press both lead to
 * CacheSplashScreen through the header's handlers. SplashScreenInstance makes the one window on
 * its first call and returns that same window after.
 */
#include "app/SplashScreen.h"

#include <QMouseEvent>
#include <QPainter>

#include "media/MediaAssets.h"

SplashScreen::SplashScreen() : platform::ModalWindow(true) {
  setObjectName(QStringLiteral("SplashScreen"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // When the asset is null, backdrop_ stays a null pixmap and paintEvent draws nothing.
  if (platform::Picture dog = MediaAssets::ADog()) backdrop_ = *dog;
  setFixedSize(500, 162);
  setWindowTitle(QString());

  STSplash = new QLabel(this);
  STSplash->setObjectName(QStringLiteral("STSplash"));
  QFont splashFont(QStringLiteral("Arial"));
  splashFont.setPixelSize(18);
  splashFont.setBold(true);
  splashFont.setItalic(true);
  STSplash->setFont(splashFont);
  STSplash->setGeometry(160, 14, 320, 126);
  STSplash->setText(QStringLiteral("Bienvenue dans \nCountlark !"));
  STSplash->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  STSplash->setWordWrap(true);

  STInfos = new QLabel(STSplash);
  STInfos->setObjectName(QStringLiteral("STInfos"));
  STInfos->setGeometry(0, 106, 320, 20);  // its design place, 160,120 on the window
  STInfos->setAlignment(Qt::AlignHCenter);

  ImageWell1 = new QLabel(this);
  ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
  ImageWell1->setGeometry(20, 14, 128, 128);
  ImageWell1->setAlignment(Qt::AlignCenter);
  if (platform::Picture icon = MediaAssets::Icon128()) ImageWell1->setPixmap(*icon);

  TimerSplash = new QTimer(this);
  TimerSplash->setObjectName(QStringLiteral("TimerSplash"));
  TimerSplash->setSingleShot(true);
  TimerSplash->setInterval(3000);
  // The timer starts here, so the timeout comes 3000 ms after construction whether or not the
  // window is ever shown.
  connect(TimerSplash, &QTimer::timeout, this, [this] { TimerSplash_Action(); });
  TimerSplash->start();
}

void SplashScreen::paintEvent(QPaintEvent*) {
  if (backdrop_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, backdrop_);
}

void SplashScreen::mousePressEvent(QMouseEvent* event) {
  // Window-local coordinates, truncated to whole pixels.
  Event_MouseDown(int(event->position().x()), int(event->position().y()));
}

SplashScreen* SplashScreenInstance() {
  // A function-local static is made once, on the first call, and is never deleted.
  static SplashScreen* window = new SplashScreen;
  return window;
}
