/*
 * Opens the audio output, runs the event loop over one empty titled window, then closes the audio
 * and returns the loop's status.
 */
#include <QWidget>

#include "platform/AudioOutput.h"
#include "platform/GuardedApplication.h"

int main(int argc, char** argv) {
  platform::GuardedApplication app(argc, argv);
  platform::AudioOutput::Instance().Open();
  QWidget window;
  window.setWindowTitle(QStringLiteral("Countlark"));
  window.show();
  const int status = app.exec();
  platform::AudioOutput::Instance().Close();
  return status;
}
