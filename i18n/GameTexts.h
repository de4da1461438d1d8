#pragma once
// Every sentence the games show or speak, in the current language. Each spoken one is also its
// key in SoundsByText.
#include <QString>

// Sets the game texts, rebuilds both sound dictionaries and the main window's welcome label.
void SetGameLangage();

extern QString StrRestartLangage;  // shown, never spoken
extern QString StrHello, StrWelcome1, StrWelcome2, StrClicToStart, StrSacVal, StrByeBye,
    StrClicToQuit, StrSelectVoice, StrClicIci, StrLearn20, StrLearn100, StrRead20, StrRead100,
    StrAdd20, StrAdd100, StrGameChoice, StrThisTheNumber, StrGoToNextNumber, StrBravoGoodNumber,
    StrErrorBadNumber, StrNumberToWrite, StrWriteThisNum, StrEgalWhat, StrBravoGoodSum,
    StrErrorBadSum, StrPlus, StrRepeat;
