#pragma once
// What the tests of the dialogs share: the program started in a throw-away application folder,
// and a modal window answered once it is up.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "TestBundle.h"

class App;
namespace platform {
class ModalWindow;
}

namespace dialogs_test {

// The program after its start-up (App.Event_Open) on a system whose language is systemLanguage
// ("en_US", "fr_FR", "de_DE", "it_IT", ...), with "Langage.txt" holding storedChoice when it is
// given. Message boxes are answered with their first button and recorded. The welcome speech
// is stopped. One per test: the program's single instances live as long as the process.
class StartedProgram {
 public:
  explicit StartedProgram(const QString& systemLanguage, const QByteArray& storedChoice = {});
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  App* app = nullptr;
  bool started = false;
  QStringList informationBoxes;  // texts of boxes with the information icon
  QStringList otherBoxes;        // texts of every other box
  QStringList otherTitles;       // and their titles, in the same order
  QStringList startUpBoxes;      // every box shown during start-up
  QByteArray LangageFileContent() const;

 private:
  testing_support::TestBundle bundle_;
};

// "Langage.txt" as the program writes it.
QByteArray LangageFileText(bool automatic, int index);

// Runs `run` (by default window->ShowModal()) and, once the window is active, `act`, which
// should end the modal showing. A window that is never answered is hidden after a safety net
// of minutes, and the result is then false.
bool AnswerWhenActive(platform::ModalWindow* window, const std::function<void()>& act,
                      const std::function<void()>& run = {});

}  // namespace dialogs_test
