#include "i18n/BagHint.h"

#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "i18n/GameTexts.h"
#include "i18n/SoundDictionaries.h"
#include "platform/Errors.h"

void ShowSacInfo() {
  // The picture shows whatever the lookup finds.
  platform::Need(MWInstance()->CSPaquet, "bag picture missing")->setVisible(true);
  StopSounds();
  ThreadSound* queue = platform::Need(SoundThread, "no sound queue");
  queue->Sons.clear();
  // A missing bag sentence is silence, not an error in a child's game.
  if (SoundsByText) {
    const auto found = SoundsByText->constFind(StrSacVal);
    if (found != SoundsByText->constEnd() && found.value()) queue->Sons.append(found.value());
  }
  queue->Run();
}

void HideSacInfo() {
  platform::Need(MWInstance()->CSPaquet, "bag picture missing")->setVisible(false);
  StopSounds();
}
