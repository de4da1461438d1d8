// The baseline of the start-up figures: an empty Qt Widgets window over the same area as the
// main window, in a program that links Qt Widgets and nothing else.
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "bench/FirstFrame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstFrameReporter reporter("QWidget", [] { SayLine("quiet"); });
  app.installEventFilter(&reporter);
  QWidget window;
  window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  window.show();
  return app.exec();
}
