/*
 * Brings the program from nothing to its main window in a fixed order: UI language and box answers
 * first, then the document file types, then the application and its opening.
 */
#include "ProgramAtMainWindow.h"

#include <QStringList>

#include "TestSounds.h"
#include "app/App.h"
#include "app/DocFileTypes.h"
#include "app/SoundQueue.h"
#include "i18n/Langage.h"
#include "platform/MessageBox.h"

namespace testing_support {

bool StartAtMainWindow() {
  SetSystemUiLanguagesForTesting(QStringList{"en_US"});
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest&) { return 0; });
  CreateDocFileTypes();
  App* app = CreateApp();
  app->Event_Open();
  // The wait is bounded only by WaitUntil's default hang limit; the sounds are stopped only after
  // start-up has finished.
  if (!WaitUntil([&] { return app->StartUpFinished(); })) return false;
  StopSounds();
  return true;
}

}  // namespace testing_support
