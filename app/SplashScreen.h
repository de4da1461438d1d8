/*
 * A timeout and a mouse press both end in CacheSplashScreen, which does nothing. The labels and
 * the timer are Qt children of the window, which owns them.
 */
#pragma once
// The splash window: built hidden at start-up and never shown.
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "platform/ModalWindow.h"

class SplashScreen : public platform::ModalWindow {
  Q_OBJECT
 public:
  SplashScreen();

  QLabel* STSplash = nullptr;
  QLabel* STInfos = nullptr;
  QLabel* ImageWell1 = nullptr;
  QTimer* TimerSplash = nullptr;

  void TimerSplash_Action() { CacheSplashScreen(); }
  bool Event_MouseDown(int, int) {
    CacheSplashScreen();
    return false;
  }
  void CacheSplashScreen() {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap backdrop_;
};

SplashScreen* SplashScreenInstance();
