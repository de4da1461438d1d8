#pragma once
// The current language, its detection from the system, and the file "Langage.txt" that keeps the
// user's choice between runs.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/FolderItem.h"

// 0 English, 1 French, 2 German.
extern int LangageIndex;
// The language follows the system language.
extern bool LangageAutomatic;
// The unsupported-language notice is still due in this run.
extern bool WarnUnsupportedLangage;
// The index found by the last detection.
extern int AutoLangageIndex;
// "Langage.txt"; none until OpenLangageFile has run.
extern std::optional<platform::FolderItem> LangageFile;

// "0", "1" or "2" for a system language that is English, French or German; "" for any other.
QString kAutoLangage();

// The pure mapping behind kAutoLangage: the language index of one locale name ("en", "fr_CA",
// "de-AT", "C", "POSIX", ...), or -1 when it is none of the three.
int LanguageIndexForLocaleName(const QString& localeName);
// kAutoLangage's text for a list of interface languages, first one first.
QString AutoLangageForUiLanguages(const QStringList& uiLanguages);

// Tests script the system's interface languages here; none restores the real ones.
void SetSystemUiLanguagesForTesting(std::optional<QStringList> uiLanguages);

// The index of the system language (0 when unsupported); shows the unsupported-language notice
// once per run and sets LangageAutomatic.
int GetAutoLangage();

// The index of the system language (0 when unsupported), as GetAutoLangage gives it but with
// no notice and no change to the language state.
int SystemLangageIndex();

// What a row of a language popup names: row 0 the system language (automatic), then English,
// French and German; none for no row.
struct PopupLangage {
  int index = 0;
  bool automatic = false;
};
std::optional<PopupLangage> LangageOfPopupRow(int row);

// Fills the preferences dialog's language popup and selects the current choice, without running
// the popup's change handling.
void SetPopupLangage();

// Finds "Langage.txt" (the Resources folder when it can be written; else the per-user file when
// there is one, or the one in Resources), sets LangageFile, reads the file when it is a regular
// file and writes it otherwise.
platform::FolderItem OpenLangageFile();

// Sets LangageAutomatic and LangageIndex from "Langage.txt". Throws NilObjectException when
// LangageFile is not set.
void ReadLangageFile();

// The value of a line of "Langage.txt": the text between its first and second "=", or to the end
// of the line; "" without "=".
QString LangageFileField(const QString& line);
// The language a value names: its leading number (after blanks) when that is 0, 1 or 2, and 0
// when the value does not start with a number; none for a number that names no language.
std::optional<int> LangageIndexOfField(const QString& field);

// Replaces "Langage.txt" with the three lines of the current state; when the file lies in a
// folder that cannot be written, the per-user file is written instead and becomes LangageFile.
// A link in its place is written through only to a regular file; any other link is replaced.
// On failure nothing changes,
// the file error is shown in the language on screen and the result is false.
// Throws NilObjectException when LangageFile is not set.
bool WriteLangageFile();
