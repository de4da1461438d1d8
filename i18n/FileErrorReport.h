#pragma once
// The file-error warning, worded in a given language (0 English, 1 French, 2 German; any other
// index words it in English). It does not depend on SetAppLangage having run, so a file error
// met during start-up is still readable.
#include <QString>

// File error codes of the warning: 100 destination missing, 101 not found, 102 access denied,
// 103 out of memory, 104 in use, 105 invalid name; any other is an unknown I/O error.
QString FileErrorTitle(int langage);
QString FileErrorText(int langage, const QString& displayName, int code);

// Shows the warning in the language of the texts on screen (before the first localisation, in
// that of LangageIndex): a language chosen but not yet in use is not the one to speak.
void ReportFileError(const QString& displayName, int code);
