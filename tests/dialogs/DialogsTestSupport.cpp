#include "DialogsTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "app/App.h"
#include "app/DocFileTypes.h"
#include "app/SoundQueue.h"
#include "i18n/Langage.h"
#include "platform/MessageBox.h"
#include "platform/ModalWindow.h"
#include "TestSounds.h"

namespace dialogs_test {

StartedProgram::StartedProgram(const QString& systemLanguage, const QByteArray& storedChoice) {
  if (!bundle_.CopyAllBuiltResources()) return;
  if (!storedChoice.isEmpty()) {
    QFile file(bundle_.ResourcesPath() + QStringLiteral("/Langage.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(storedChoice) != storedChoice.size()) return;
  }
  SetSystemUiLanguagesForTesting(QStringList{systemLanguage});
  platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& request) {
    if (request.icon == platform::MessageIcon::Information) {
      informationBoxes << request.text;
    } else {
      otherBoxes << request.text;
      otherTitles << request.title;
    }
    return 0;
  });
  CreateDocFileTypes();
  app = CreateApp();
  app->Event_Open();
  // What the first frame does not show (the sound queue among it) follows that frame.
  if (!testing_support::WaitUntil([this] { return app->StartUpFinished(); },
                                  testing_support::kHangLimitMs))
    return;
  StopSounds();
  // Start-up's own boxes (the updater framework is not in a test's folder) are not the test's.
  startUpBoxes = informationBoxes + otherBoxes;
  informationBoxes.clear();
  otherBoxes.clear();
  otherTitles.clear();
  started = true;
}

StartedProgram::~StartedProgram() {
  StopSounds();
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest& request) {
    ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
    return 0;
  });
  SetSystemUiLanguagesForTesting(std::nullopt);
}

QByteArray StartedProgram::LangageFileContent() const {
  if (!LangageFile) return {};
  QFile file(LangageFile->Path());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray LangageFileText(bool automatic, int index) {
  return "Version = 1\nAutomatic = " + QByteArray(automatic ? "true" : "false") +
         "\nLangage index = " + QByteArray::number(index) + "\n";
}

bool AnswerWhenActive(platform::ModalWindow* window, const std::function<void()>& act,
                      const std::function<void()>& run) {
  // The first turn of the modal loop looks at the window too: it may be up already active, or
  // (on the offscreen platform) not made active by its showing.
  bool acted = false;
  const auto actOnce = [&] {
    if (acted) return;
    acted = true;
    act();
  };
  const QMetaObject::Connection activated =
      QObject::connect(window, &platform::ModalWindow::Activated, window,
                       [&] { QTimer::singleShot(0, window, actOnce); });
  QTimer::singleShot(0, window, [&] {
    if (!window->isVisible()) return;
    if (window->isActiveWindow())
      actOnce();
    else
      QApplication::setActiveWindow(window);  // the offscreen platform activates a window
                                              // shown again only when asked
  });
  bool guardFired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, window, [&] {
    guardFired = true;
    window->hide();
  });
  guard.start(testing_support::kHangLimitMs);
  if (run)
    run();
  else
    window->ShowModal();
  QObject::disconnect(activated);
  return !guardFired;
}

}  // namespace dialogs_test
