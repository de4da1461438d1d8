#pragma once
// The application's own words in the current language, and the routine that sets them.
#include <QString>

// Puts the whole program into the current language: re-reads "Langage.txt", sets the menus, the
// texts below, a few dialog controls, then the update, recent-files and game texts.
void SetAppLangage();

// Fixed values, the same in every language.
extern QString StrMailTo;
extern QString StrAppName;
extern QString StrCopyright;
extern QString HelpFileName;
extern QString HelpFileURL;
extern QString ProductsPageURL;
extern QString WebFolderURL;

// About box.
extern QString StrAbout, StrVersion, StrLocalIP, StrForUpdates, StrAboutText;
// Preferences and options dialogs, language popup.
extern QString StrPreferences, StrScreenCalibration, StrRedStrokeLength, StrInMM, StrInInches,
    StrMM, StrInches, StrPaperOrientation, StrPortrait, StrLandscape, StrLangageChoice,
    StrAutomatic, StrEnglish, StrFrench, StrGerman, StrOk, StrCancel;
// Save-changes question.
extern QString StrSaveChanges, StrChangesLost, StrSave, StrDontSave;
// File errors.
extern QString StrErrDestination, StrErrFileNotFound, StrErrAccessDenied, StrErrOutOfMemory,
    StrErrFileInUse, StrErrInvalidName, StrErrReadWrite, StrErrUnknownIO, StrWarning;
// Help document fallback.
extern QString StrUnableToFindFile, StrTryOnWeb;
// Error of last resort.
extern QString StrFatalError;
// StrFatalError, or its English words while no language has been set: the report of an error
// met before the first localisation still says something.
QString FatalErrorText();

// Standard control height in pixels.
extern int ButtonHeight;
// Message-box result codes.
extern int MBOk, MBCancel, MBAbort, MBRetry, MBIgnore, MBYes, MBNo;
