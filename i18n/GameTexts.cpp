/*
 * Holds every game sentence as a global string and fills them from one of three built-in tables,
 * chosen by LangageIndex (0 English, 1 French, 2 German). SetGameLangage copies the chosen entry
 * into the globals through SetTexts and defers the rebuilding of both sound dictionaries to the
 * first shown frame. It always refreshes the main window's welcome label from StrWelcome1 and
 * StrWelcome2. Spoken sentences double as dictionary keys, as in the bag hint's lookup of
 * StrSacVal, so the texts must be set before the dictionaries are built.
 */
#include "i18n/GameTexts.h"

#include <QLabel>

#include "app/MainWindow.h"
#include "i18n/Langage.h"
#include "i18n/SoundDictionaries.h"
#include "platform/AfterFirstFrame.h"
#include "platform/Errors.h"

// Empty until SetGameLangage first runs with an index from 0 to 2, like the strings below; an
// index outside that range keeps the previous language.
QString StrRestartLangage;
QString StrHello, StrWelcome1, StrWelcome2, StrClicToStart, StrSacVal, StrByeBye, StrClicToQuit,
    StrSelectVoice, StrClicIci, StrLearn20, StrLearn100, StrRead20, StrRead100, StrAdd20, StrAdd100,
    StrGameChoice, StrThisTheNumber, StrGoToNextNumber, StrBravoGoodNumber, StrErrorBadNumber,
    StrNumberToWrite, StrWriteThisNum, StrEgalWhat, StrBravoGoodSum, StrErrorBadSum, StrPlus,
    StrRepeat;

namespace {

// One language's sentences as UTF-8 C strings, in the order of each kGameLanguages initialiser and
// of the assignments in SetTexts.
struct GameLanguage {
  const char *restartLangage, *hello, *welcome1, *welcome2, *clicToStart, *sacVal, *byeBye,
      *clicToQuit, *selectVoice, *clicIci, *learn20, *learn100, *read20, *read100, *add20, *add100,
      *gameChoice, *thisTheNumber, *goToNextNumber, *bravoGoodNumber, *errorBadNumber,
      *numberToWrite, *writeThisNum, *egalWhat, *bravoGoodSum, *errorBadSum, *plus, *repeat;
};

// Indexed by LangageIndex in the same order as the application table. The empty selectVoice
// entries leave StrSelectVoice empty in those two languages.
const GameLanguage kGameLanguages[3] = {
    {
        "Restart the application to use this change of language",
        "Hello Pimlo !",
        "Welcome to this game",
        "to learn to count !",
        "Click this button to start the game",
        "A bag is 10 sticks",
        "Goodbye, see you soon",
        "Click this button to quit the game",
        "",  // no such clip in English
        "Click here to ",
        "Learn numbers (up to 20)",
        "Learn numbers (up to 100)",
        "Read numbers (up to 20)",
        "Read numbers (up to 100)",
        "Add numbers (up to 20)",
        "Add numbers (up to 100)",
        "Choose your game",
        "Here is the number ",
        " Click on the number to go next.",
        "Bravo, good result. This is the number ",
        "Error. You were wrong. It is not the number ",
        "The number to be written is ",
        " You have to write this number...",
        " how equal ?",
        "Bravo, good result. The sum is the number ",
        "Error. You were wrong. This is not the correct number.",
        " + ",
        "Click this button to repeat the question.",
    },
    {
        "Redémarrer l'application pour utiliser ce changement de langage.",
        "Bonjour Pimlo !",
        "Bienvenue dans ce jeu",
        "pour apprendre à compter !",
        "Clique sur ce bouton pour démarrer le jeu",
        "Un sac représente 10 batons",
        "Au revoir, à bientôt",
        "Clique sur ce bouton pour quitter le jeu",
        "Clique sur ce bouton pour sélectionner la voix",
        "Clique ici pour ",
        "Apprendre les nombres (jusqu'à 20)",
        "Apprendre les nombres (jusqu'à 100)",
        "Lire les nombres (jusqu'à 20)",
        "Lire les nombres (jusqu'à 100)",
        "Additionner les nombres (jusqu'à 20)",
        "Additionner les nombres (jusqu'à 100)",
        "Choisi ton jeu",
        "Voici le nombre ",
        " Clic sur ce nombre pour passer au suivant.",
        "Bravo, bon résultat. C'est bien le nombre ",
        "Erreur. Tu t'es trompé. Ce n'est pas le nombre ",
        "Le nombre à écrire est ",
        " À toi d'écrire ce nombre...",
        " égal combien ?",
        "Bravo, bon résultat. La somme est bien le nombre ",
        "Erreur. Tu t'es trompé. Ce n'est pas le nombre correct.",
        " + ",
        "Clique sur ce bouton pour répéter la question.",
    },
    {
        "Starten Sie die Anwendung, um diese Änderung der Sprache zu benutzen",
        "Hallo Pimlo !",
        "Willkommen auf diesem Spiel",
        "zu lernen, zu zählen !",
        "Klicken Sie auf diese Schaltfläche, um das Spiel zu starten",
        "Eine Sack ist 10 Schlagstöcken",
        "Auf Wiedersehen, schon auf euer Kommen",
        "Klicken Sie auf diese Schaltfläche, um das Spiel zu beenden",
        "",  // no such clip in German
        "Klicken Sie hier, um ",
        "Erfahren Nummern (bis zu 20)",
        "Erfahren Nummern (bis zu 100)",
        "Lesen Nummern (bis zu 20)",
        "Lesen Nummern (bis zu 100)",
        "Addieren Nummern (bis zu 20)",
        "Addieren Nummern (bis zu 100)",
        "Wählen Sie Ihr Spiel",
        "Hier wird die Nummer",
        " Klicken Sie auf die Nummer zur nächsten.",
        "Bravo, gutes Ergebnis. Dies ist die gute Anzahl ",
        "Fehler. Sie waren falsch. Es ist nicht die Anzahl ",
        "Die Zahl zu schreiben ist ",
        " Wie Sie diese Nummer schreiben...",
        " wie gleich ?",
        "Bravo, gutes Ergebnis. Die Summe ist die Anzahl ",
        "Fehler. Sie waren falsch. Dies ist nicht die richtige Nummer.",
        " + ",
        "Klicken Sie auf diese Taste, um die Frage zu wiederholen.",
    },
};

// Overwrites every game global from the entry, converting each field from UTF-8.
void SetTexts(const GameLanguage& g) {
  StrRestartLangage = QString::fromUtf8(g.restartLangage);
  StrHello = QString::fromUtf8(g.hello);
  StrWelcome1 = QString::fromUtf8(g.welcome1);
  StrWelcome2 = QString::fromUtf8(g.welcome2);
  StrClicToStart = QString::fromUtf8(g.clicToStart);
  StrSacVal = QString::fromUtf8(g.sacVal);
  StrByeBye = QString::fromUtf8(g.byeBye);
  StrClicToQuit = QString::fromUtf8(g.clicToQuit);
  StrSelectVoice = QString::fromUtf8(g.selectVoice);
  StrClicIci = QString::fromUtf8(g.clicIci);
  StrLearn20 = QString::fromUtf8(g.learn20);
  StrLearn100 = QString::fromUtf8(g.learn100);
  StrRead20 = QString::fromUtf8(g.read20);
  StrRead100 = QString::fromUtf8(g.read100);
  StrAdd20 = QString::fromUtf8(g.add20);
  StrAdd100 = QString::fromUtf8(g.add100);
  StrGameChoice = QString::fromUtf8(g.gameChoice);
  StrThisTheNumber = QString::fromUtf8(g.thisTheNumber);
  StrGoToNextNumber = QString::fromUtf8(g.goToNextNumber);
  StrBravoGoodNumber = QString::fromUtf8(g.bravoGoodNumber);
  StrErrorBadNumber = QString::fromUtf8(g.errorBadNumber);
  StrNumberToWrite = QString::fromUtf8(g.numberToWrite);
  StrWriteThisNum = QString::fromUtf8(g.writeThisNum);
  StrEgalWhat = QString::fromUtf8(g.egalWhat);
  StrBravoGoodSum = QString::fromUtf8(g.bravoGoodSum);
  StrErrorBadSum = QString::fromUtf8(g.errorBadSum);
  StrPlus = QString::fromUtf8(g.plus);
  StrRepeat = QString::fromUtf8(g.repeat);
}

}  // namespace

// An index outside 0 to 2 skips both the texts and the dictionaries, yet the welcome label is
// still set from whatever the welcome strings held before, which is empty on a first call.
void SetGameLangage() {
  if (LangageIndex >= 0 && LangageIndex <= 2) {
    // Texts first: they are the keys the dictionaries are built under.
    SetTexts(kGameLanguages[LangageIndex]);
    // The clips are not seen: they may wait for the first frame.
    platform::WhenFirstFrameShown([index = LangageIndex] {
      // The index was copied when the callback was made, so both dictionaries match the texts just
      // set even if LangageIndex changes before the first frame.
      BuildSoundsByText(index);
      BuildSoundsByNumber(index);
    });
  }
  // The two welcome lines are joined by a line break, StrWelcome1 + "\n" + StrWelcome2. The label
  // must exist, which platform::Need checks.
  platform::Need(MWInstance()->LabelBienvue, "welcome label missing")
      ->setText(StrWelcome1 + "\n" + StrWelcome2);
}
