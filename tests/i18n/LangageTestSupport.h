#pragma once
// Shared helpers of the localisation tests.
#include <QString>
#include <QStringList>

#include "i18n/Langage.h"
#include "platform/MessageBox.h"

namespace i18n_test {

// The system's interface languages as the test says, for the life of the object.
class ScriptedSystemLanguage {
 public:
  explicit ScriptedSystemLanguage(const QStringList& uiLanguages) {
    SetSystemUiLanguagesForTesting(uiLanguages);
  }
  ~ScriptedSystemLanguage() { SetSystemUiLanguagesForTesting(std::nullopt); }
};

// Answers every message box with OK and keeps what was asked.
class RecordedBoxes {
 public:
  RecordedBoxes() {
    platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& request) {
      boxes.push_back(request);
      return 0;
    });
  }
  std::vector<platform::MessageBoxRequest> boxes;
};

// The state the start-up leaves before its first detection.
inline void StartOfRun() {
  LangageIndex = 0;
  LangageAutomatic = true;
  WarnUnsupportedLangage = true;
  AutoLangageIndex = 0;
  LangageFile.reset();
}

}  // namespace i18n_test
