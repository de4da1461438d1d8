#include "app/ProgramMain.h"

#include <QTimer>
#include <exception>
#include <optional>

#include "app/App.h"
#include "app/DocFileTypes.h"
#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "i18n/SoundDictionaries.h"
#include "media/MediaAssets.h"
#include "platform/AudioOutput.h"
#include "platform/DisplayOpening.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/GuardedApplication.h"

int ProgramMain(int argc, char** argv) {
  std::optional<platform::FontConfigWarmUp> fonts(std::in_place);
  std::optional<platform::DisplayOpening> opening(std::in_place);
  platform::GuardedApplication app(argc, argv);
  opening.reset();
  fonts.reset();
  // The one closing path is App.DoClose; hiding the last window must not end the program.
  app.setQuitOnLastWindowClosed(false);
  int status = 0;
  try {
    // The audio device, and the sound libraries with it, are opened by the first clip.
    CreateDocFileTypes();
    CreateApp();
    MWInstance();  // the default window, hidden until the start-up shows it
    QTimer::singleShot(0, &app, [] { platform::Guarded([] { GetApp()->Event_Open(); }); });
    status = app.exec();
  } catch (const std::exception& e) {
    platform::ReportUnhandledException(&e);
  } catch (...) {
    platform::ReportUnhandledException(nullptr);
  }
  // Shut-down: the queue falls silent, then the clips are released (their caches first, then
  // the dictionaries that still hold them), all before the device closes.
  if (SoundThread) StopSounds();
  MediaAssets::ReleaseAllClips();
  SoundsByText.reset();
  SoundsByNumber.reset();
  ReleaseDocFileTypes();
  platform::AudioOutput::Instance().Close();
  return status;
}
