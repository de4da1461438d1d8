#include "app/LangageChoice.h"

#include "app/App.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"

void ApplyLangageChoice(int newLangage, bool newAutomatic) {
  const int oldIndex = LangageIndex;
  const bool oldAutomatic = LangageAutomatic;
  if (newLangage == oldIndex && newAutomatic == oldAutomatic) return;
  LangageIndex = newLangage;
  LangageAutomatic = newAutomatic;
  if (!WriteLangageFile()) {
    LangageIndex = oldIndex;
    LangageAutomatic = oldAutomatic;
    return;
  }
  // The texts and voices in use are chosen at start-up: only a new language needs a restart.
  if (newLangage == oldIndex) return;
  platform::MsgBoxInformation(StrRestartLangage);
  App* app = GetApp();
  platform::Need(app, "no application object")->Quit();
}
