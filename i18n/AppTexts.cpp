/*
 * Holds the application's own words as global strings and fills them from one of three built-in
 * language tables, chosen by LangageIndex (0 English, 1 French, 2 German). SetAppLangage is the
 * single entry point. It resets the fixed values and re-reads the language file. When the index
 * names a table, it renames the menus through SetMenus, copies every string through SetTexts and
 * hands the framework its language code. Controls of windows not yet shown are set later through
 * WhenFirstFrameShown callbacks, which capture their strings by value. File-error wording is built
 * straight from the tables, so it works before any localisation, and g_shownLangage records which
 * table is actually on screen.
 */
#include "i18n/AppTexts.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "app/MenuItems.h"
#include "app/RecentFiles.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "i18n/FileErrorReport.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "i18n/Maker.h"
#include "platform/AfterFirstFrame.h"
#include "platform/Errors.h"
#include "platform/FrameworkTranslations.h"
#include "platform/MessageBox.h"
#include "update/Updater.h"

// SetAppLangage assigns these on every call, before any language-dependent text; SetTexts then
// appends the help document name to HelpFileName and HelpFileURL.
QString StrMailTo, StrAppName, StrCopyright, HelpFileName, HelpFileURL, ProductsPageURL,
    WebFolderURL;

// These language-dependent strings stay empty until a first SetAppLangage with a valid
// LangageIndex, and keep their previous language if a later call gets an index outside 0 to 2.
QString StrAbout, StrVersion, StrLocalIP, StrForUpdates, StrAboutText;
QString StrPreferences, StrScreenCalibration, StrRedStrokeLength, StrInMM, StrInInches, StrMM,
    StrInches, StrPaperOrientation, StrPortrait, StrLandscape, StrLangageChoice, StrAutomatic,
    StrEnglish, StrFrench, StrGerman, StrOk, StrCancel;
QString StrSaveChanges, StrChangesLost, StrSave, StrDontSave;
QString StrErrDestination, StrErrFileNotFound, StrErrAccessDenied, StrErrOutOfMemory,
    StrErrFileInUse, StrErrInvalidName, StrErrReadWrite, StrErrUnknownIO, StrWarning;
QString StrUnableToFindFile, StrTryOnWeb;
QString StrFatalError;

// Zero until SetAppLangage sets it to 20.
int ButtonHeight = 0;
// Message-box result codes are zero before SetAppLangage runs and 1 to 7 afterwards, in the order
// declared here.
int MBOk = 0, MBCancel = 0, MBAbort = 0, MBRetry = 0, MBIgnore = 0, MBYes = 0, MBNo = 0;

namespace {

// Line separator used to join the about lines and the parts of the file-error text.
const QString kEndOfLine = QStringLiteral("\n");

// One language's words as UTF-8 C strings; each kLanguages entry is a positional aggregate, so the
// field order here must match the initialiser order of every entry.
struct Language {
  // Menus.
  const char *fichierMenu, *menuOpen, *filePrtOptions, *editMenu, *editUndo, *editCut, *editCopy,
      *editPaste, *editEffacer, *editSelectAll, *aideMenu, *menuTools, *menuShowHideTools,
      *aidePreferences, *aideHelp, *fileQuit;
  // About box.
  const char *about, *version, *localIP, *forUpdates;
  // Four about-box lines, joined by SetTexts into StrAboutText.
  const char* aboutLines[4];
  // When true, SetTexts puts an extra blank line between the second and third about lines; only
  // the German entry sets it.
  bool emptyLineInAbout;
  // Put into the about box's STemailTo label, but only once the first frame is shown.
  const char* emailTo;
  // Dialogs and the language popup.
  const char *preferences, *screenCalibration, *redStrokeLength, *inMM, *inInches, *mm, *inches,
      *paperOrientation, *portrait, *landscape, *langageChoice, *automatic, *english, *french,
      *german, *ok, *cancel;
  // Save-changes question.
  const char *saveChanges, *changesLost, *save, *dontSave;
  // File errors, codes 100 to 105, then any other code.
  const char *errDestination, *errFileNotFound, *errAccessDenied, *errOutOfMemory, *errFileInUse,
      *errInvalidName, *errReadWrite, *errUnknownIO, *warning;
  // Help document fallback, error of last resort.
  const char *unableToFindFile, *tryOnWeb, *fatalError;
  // Language part of the help document and products page names.
  const char* documentLanguage;
  // The framework's code of the language.
  const char* frameworkLanguage;
};

// Indexed by LangageIndex: 0 English, 1 French, 2 German, the order that LanguageOf and
// FileErrorText rely on. The last two fields of each entry feed the help document name and the
// framework translations.
const Language kLanguages[3] = {
    {
        "File",
        "Open",
        "Printer options...",
        "Edit",
        "Undo",
        "Cut",
        "Copy",
        "Paste",
        "Clear",
        "Select All",
        "Help",
        "Tools",
        "Show tools",
        "Preferences...",
        "Countlark help...",
        "Quit",
        "About ",
        "Version ",
        "Local IP adress",
        "For updates, visit the site:",
        {"     Countlark is a game to learn to count (for children less than 7 years).",
         "     Type F1 for access to the help file.", "     Modification date: March 14, 2016",
         "           Creation date: July 28, 2014"},
        false,
        "Suggestions and comments, write to:",
        "Preferences",
        "Screen calibration",
        "Set the red stroke length",
        "(in mm)",
        "(in inches)",
        "mm",
        "inches",
        "Paper orientation",
        "Portrait",
        "Landscape",
        "Langage choice",
        "Automatic",
        "English",
        "French",
        "German",
        "Ok",
        "Cancel",
        "Do you want to save your changes ?",
        "If you don't save, your changes will be lost.",
        "Save",
        "Don\u2019t Save",
        "Destination does not exist.",
        "File not found.",
        "Access denied.",
        "Out of memory.",
        "File in use.",
        "Invalid name or file already exist.",
        "Error Read/Write. file: ",
        "Unknown error I/O ",
        "Warning",
        "Unable to find file ",
        "Try to locate the file on the web.",
        "You are the victim of a near fatal mistake...",
        "English",
        "en",
    },
    {
        "&Fichier",
        "Ouvrir",
        "Mise en page...",
        "Édition",
        "Annuler",
        "Couper",
        "Copier",
        "Coller",
        "Effacer",
        "Tout Sélectionner",
        "Aide",
        "Outils",
        "Montrer les outils",
        "Préférences...",
        "Aide de Countlark...",
        "Quitter",
        "À propos de ",
        "Version ",
        "Adresse IP locale",
        "Pour les mises à jour visiter le site:",
        {"     Countlark est un jeu pour apprendre à compter (pour les enfants de moins de 7 ans).",
         "     Tapez F1 fpour accéder au fichier d'aide.",
         "     Date de modification: 14 mars 2016",
         "            Date de création: 28 juillet 2014"},
        false,
        "Suggestions et remarques, écrivez à:",
        "Préférences",
        "Étalonnage de l'écran",
        "Donnez la longueur du trait rouge",
        "(en mm)",
        "(en pouces)",
        "mm",
        "pouces",
        "Orientation du papier",
        "Portrait",
        "Paysage",
        "Choix du langage",
        "Automatique",
        "Anglais",
        "Français",
        "Allemand",
        "Ok",
        "Annuler",
        "Voulez-vous enregistrer vos modifications ?",
        "Si vous n'enregistrez pas, vos modifications seront perdues.",
        "Enregistrer",
        "Ne pas enregistrer",
        "La destination n'existe pas.",
        "Fichier introuvable.",
        "Accès non autorisé.",
        "Mémoire insuffisante.",
        "Fichier en cours d'utilisation.",
        "Nom incorrect ou le fichier existe déjà.",
        "Erreur Lecture/Ecriture. Fichier: ",
        "Erreur inconnue E/S ",
        "Attention",
        "Impossible de trouver le fichier ",
        "Essai pour localiser le fichier sur le web.",
        "Vous êtes victime d'une erreur presque fatale...",
        "French",
        "fr",
    },
    {
        "Ablage",
        "Öffnen",
        "Papierformat ...",
        "Bearbeiten",
        "Widerrufen",
        "Ausschneiden",
        "Kopieren",
        "Einsetzen",
        "Löschen",
        "Alles auswählen",
        "Hilfe",
        "Werkzeuge",
        "Werkzeugepalette einblenden",
        "Einstellungen ...",
        "Hilfe Countlark...",
        "Beenden",
        "Über ",
        "Version",
        "lokale IP-Adresse",
        "Für die Aktualisierung besuchen der Website:",
        {"   Countlark ist ein Spiel zu lernen, zu zählen (für Kinder unter 7 Jahren).",
         "   Geben Sie F1 für Zugriff in der Hilfe.", "   Datum der Änderung: 14. März 2016",
         "         Erstellungsdatum: 28. Juli 2014"},
        true,
        "Anregungen und Anmerkungen schreiben Sie bitte an:",
        "Einstellungen",
        "Kalibrierung des Bildschirms",
        "Geben Sie die Länge der roten Linie",
        "(in mm)",
        "(in inches)",
        "mm",
        "inch",
        "Ausrichtung des Papiers",
        "Portrait",
        "Landschaft",
        "Auswahl der Sprache",
        "Automatik",
        "Englisch",
        "Französisch",
        "Deutsch",
        "Ok",
        "Abbrechen",
        "Sie wollen um die Änderungen zu sichern ?",
        "Wenn Sie nicht sichern, gehen Ihre Änderungen verloren.",
        "Sichern",
        "Nicht sichern",
        "Das Ziel ist nicht vorhanden.",
        "Datei nicht gefunden.",
        "Zugriff verweigert.",
        "Nicht genügend Speicher.",
        "Datei wird verwendet.",
        "Ungültiger Name oder die Datei bereits vorhanden.",
        "Fehler Lesen/Schreiben. Datei: ",
        "Unbekannter Fehler I / O",
        "Warnung",
        "Datei nicht gefunden",
        "Versuch, um die Datei auf dem Web.",
        "Sie sind das Opfer einer beinahe tödlichen Fehler...",
        "German",
        "de",
    },
};

// Maps a language index to its table entry, or nullptr for anything outside 0 to 2, e.g. -1 or 3;
// callers either skip localisation or fall back to entry 0.
const Language* LanguageOf(int langage) {
  return langage >= 0 && langage <= 2 ? &kLanguages[langage] : nullptr;
}

// The language of the texts on screen; none before the first localisation.
std::optional<int> g_shownLangage;

// Converts a table string, which is UTF-8 source text such as the accented French and German
// words, into a QString.
QString T(const char* text) { return QString::fromUtf8(text); }

QString Site() { return T(maker::kSiteAddress); }
QString ContactName() { return T(maker::kContactName); }

// Renames a menu entry that must exist; the check goes through platform::Need with the given
// message.
void SetMenuText(QAction* item, const char* text) {
  platform::Need(item, "menu item missing")->setText(T(text));
}

// Renames the menu entries in place. The print-options entry is optional and skipped when absent,
// while the others go through platform::Need. StrAbout is set here because the about entry is
// built as StrAbout + StrAppName + "...", so StrAppName must already be set, as SetAppLangage does
// first.
void SetMenus(const Language& l) {
  SetMenuText(FichierMenu(), l.fichierMenu);
  SetMenuText(MenuOpen(), l.menuOpen);
  if (QAction* item = FilePrtOptions()) item->setText(T(l.filePrtOptions));
  SetMenuText(EditMenu(), l.editMenu);
  SetMenuText(EditUndo(), l.editUndo);
  SetMenuText(EditCut(), l.editCut);
  SetMenuText(EditCopy(), l.editCopy);
  SetMenuText(EditPaste(), l.editPaste);
  SetMenuText(EditEffacer(), l.editEffacer);
  SetMenuText(EditSelectAll(), l.editSelectAll);
  SetMenuText(AideMenu(), l.aideMenu);
  StrAbout = T(l.about);
  QAction* about = AideApropos();
  platform::Need(about, "menu item missing")->setText(StrAbout + StrAppName + "...");
  SetMenuText(MenuTools(), l.menuTools);
  SetMenuText(MenuShowHideTools(), l.menuShowHideTools);
  SetMenuText(AidePreferences(), l.aidePreferences);
  SetMenuText(AideHelp(), l.aideHelp);
  // The quit entry has no accessor of its own: it is found in the bar by its name.
  if (QAction* quit = FindMenuItem(MainMenuBarInstance(), QStringLiteral("FileQuit")))
    quit->setText(T(l.fileQuit));
}

// Copies every text of the entry into the globals. It must run after the fixed values have been
// reset, because HelpFileName and HelpFileURL are appended to rather than assigned.
void SetTexts(const Language& l) {
  StrAbout = T(l.about);
  StrVersion = T(l.version);
  StrLocalIP = T(l.localIP);
  StrForUpdates = T(l.forUpdates);
  // With lines a, b, c, d and emptyLineInAbout false this gives "a\nb\nc\nd"; with it true,
  // "a\nb\n\nc\nd".
  StrAboutText = T(l.aboutLines[0]) + kEndOfLine + T(l.aboutLines[1]) + kEndOfLine +
                 (l.emptyLineInAbout ? kEndOfLine : QString()) + T(l.aboutLines[2]) + kEndOfLine +
                 T(l.aboutLines[3]);

  StrPreferences = T(l.preferences);
  StrScreenCalibration = T(l.screenCalibration);
  StrRedStrokeLength = T(l.redStrokeLength);
  StrInMM = T(l.inMM);
  StrInInches = T(l.inInches);
  StrMM = T(l.mm);
  StrInches = T(l.inches);
  StrPaperOrientation = T(l.paperOrientation);
  StrPortrait = T(l.portrait);
  StrLandscape = T(l.landscape);
  StrLangageChoice = T(l.langageChoice);
  StrAutomatic = T(l.automatic);
  StrEnglish = T(l.english);
  StrFrench = T(l.french);
  StrGerman = T(l.german);
  StrOk = T(l.ok);
  StrCancel = T(l.cancel);

  StrSaveChanges = T(l.saveChanges);
  StrChangesLost = T(l.changesLost);
  StrSave = T(l.save);
  StrDontSave = T(l.dontSave);

  StrErrDestination = T(l.errDestination);
  StrErrFileNotFound = T(l.errFileNotFound);
  StrErrAccessDenied = T(l.errAccessDenied);
  StrErrOutOfMemory = T(l.errOutOfMemory);
  StrErrFileInUse = T(l.errFileInUse);
  StrErrInvalidName = T(l.errInvalidName);
  StrErrReadWrite = T(l.errReadWrite);
  StrErrUnknownIO = T(l.errUnknownIO);
  StrWarning = T(l.warning);

  StrUnableToFindFile = T(l.unableToFindFile);
  StrTryOnWeb = T(l.tryOnWeb);
  StrFatalError = T(l.fatalError);

  // For documentLanguage "French" the document is StrAppName + "French.pdf", appended to the fixed
  // HelpFileName and to the end of HelpFileURL; ProductsPageURL is instead rebuilt whole as Site()
  // + "/Contents/ProductsFrench.html".
  const QString document = StrAppName + T(l.documentLanguage) + ".pdf";
  HelpFileName += document;
  HelpFileURL += document;
  ProductsPageURL = Site() + "/Contents/" + "Products" + T(l.documentLanguage) + ".html";
}

}  // namespace

// Title of the file-error warning: the entry's warning word plus " !", in English when the index
// names no language.
QString FileErrorTitle(int langage) {
  const Language* l = LanguageOf(langage);
  return T((l ? l : &kLanguages[0])->warning) + " !";
}

// Builds the warning body from the table alone, not the globals, so it reads right before SetTexts
// has run. Example: code 102 gives displayName, a line break and errAccessDenied; code 7 gives
// errReadWrite + displayName, a line break, then errUnknownIO + " (7).".
QString FileErrorText(int langage, const QString& displayName, int code) {
  const Language& l = *(LanguageOf(langage) ? LanguageOf(langage) : &kLanguages[0]);
  const char* known[] = {l.errDestination, l.errFileNotFound, l.errAccessDenied,
                         l.errOutOfMemory, l.errFileInUse,    l.errInvalidName};
  // Codes 100 to 105 index known[] as code - 100, so 100 is errDestination and 105 is
  // errInvalidName.
  if (code >= 100 && code <= 105) return displayName + kEndOfLine + T(known[code - 100]);
  return T(l.errReadWrite) + displayName + kEndOfLine + T(l.errUnknownIO) + " (" +
         QString::number(code) + ").";
}

// StrFatalError is empty only before a first successful SetTexts; until then the English entry's
// words are used.
QString FatalErrorText() {
  return StrFatalError.isEmpty() ? T(kLanguages[0].fatalError) : StrFatalError;
}

// Shows the box through platform::MsgBoxCaution, worded from the table alone, so it never depends
// on which globals have been filled.
void ReportFileError(const QString& displayName, int code) {
  // A choice that could not be saved is not the language the program keeps.
  const int langage = g_shownLangage.value_or(LangageIndex);
  platform::MsgBoxCaution(FileErrorTitle(langage), FileErrorText(langage, displayName, code));
}

// Requires LangageFile to have been opened, since ReadLangageFile demands it. Each call resets the
// fixed values, reads the file, then applies the chosen table. The order matters: SetMenus uses
// StrAppName, SetTexts appends to HelpFileName and HelpFileURL, and SetGameLangage reads the
// LangageIndex just read.
void SetAppLangage() {
  // Fixed values first, so that a repeated call never accumulates text.
  StrMailTo = "mailto:" + T(maker::kMailAddress);
  StrAppName = QStringLiteral("Countlark");
  HelpFileName = QStringLiteral("MacHelp");
  // The document name is still missing here; SetTexts appends it.
  HelpFileURL = Site() + "/Contents/" + StrAppName + "/MacHelp";
  WebFolderURL = Site() + "/Contents/" + StrAppName + "/";
  // The hidden windows take their texts once the first frame is on screen.
  platform::WhenFirstFrameShown([contact = ContactName()] {
    // The contact name was copied when the callback was made; the about dialog and its label are
    // looked up only when the callback runs.
    platform::Need(AboutDlgInstance()->STmailName, "about box label missing")->setText(contact);
  });
  StrCopyright = T(maker::kCopyright);

  // The file decides the language.
  ReadLangageFile();

  // An index outside 0 to 2 leaves the menus, texts, g_shownLangage and framework language as they
  // were; the calls below still run, using those old values.
  if (const Language* l = LanguageOf(LangageIndex)) {
    // Recorded so that ReportFileError follows the table now applied rather than a LangageIndex
    // changed later and not yet shown.
    g_shownLangage = LangageIndex;
    SetMenus(*l);
    SetTexts(*l);
    // The framework's own dialogs (file chooser, page setup, standard buttons) follow suit.
    platform::UseFrameworkTranslations(QString::fromLatin1(l->frameworkLanguage));
    // The captured copy keeps the address text of the language applied by this call, whatever the
    // globals hold when the callback runs.
    platform::WhenFirstFrameShown([emailTo = T(l->emailTo)] {
      platform::Need(AboutDlgInstance()->STemailTo, "about box label missing")->setText(emailTo);
    });
  }

  // Fixed codes, set again on every call.
  MBOk = 1;
  MBCancel = 2;
  MBAbort = 3;
  MBRetry = 4;
  MBIgnore = 5;
  MBYes = 6;
  MBNo = 7;

  // StrOk and StrCancel are copied at scheduling time; if no table has been applied yet they are
  // still empty.
  platform::WhenFirstFrameShown([ok = StrOk, cancel = StrCancel] {
    platform::Need(PrefsDlgInstance()->PBOk, "preferences button missing")->setText(ok);
    platform::Need(PrefsDlgInstance()->PBCancel, "preferences button missing")->setText(cancel);
  });

  ButtonHeight = 20;

  // The update texts wait for the first frame, while the recent-files and game texts are set at
  // once; the game ones come from the LangageIndex just read.
  platform::WhenFirstFrameShown(SetUpdateLangage);
  SetRecentsLangage();
  SetGameLangage();
}
