#pragma once
// The framework's own texts (standard buttons, the file chooser, the page setup) in the
// language the program speaks.
#include <QString>

namespace platform {

// Installs the framework's translations for a language code ("fr", "de"); "en" or a language
// without translations removes any installed before. True when a translation is in force.
bool UseFrameworkTranslations(const QString& language);

}  // namespace platform
