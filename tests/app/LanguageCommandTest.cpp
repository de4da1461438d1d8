/*
 * Drives the language choice in the options dialog end to end. A helper starts the program with an
 * English system language and records every information and caution box. It waits for start-up,
 * then queues a timer that picks a popup row and presses OK. Each test then runs the preferences
 * command, which opens that dialog. It checks the language file, the language globals, the boxes
 * shown and whether an exit was requested, and clears the system-language override at the end.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QFile>
#include <QTimer>

#include <csignal>

#include "TestBundle.h"
#include "TestSounds.h"
#include "app/App.h"
#include "app/DocFileTypes.h"
#include "app/SoundQueue.h"
#include "dialogs/WWOptions.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "platform/MessageBox.h"

using testing_support::TestBundle;

namespace {

// Texts of the message boxes shown, split by icon; boxes with any other icon are not recorded.
struct Boxes {
  QStringList information, caution;
};

// Starts the program in English, then answers the options dialog with the popup row given.
App* StartInEnglishAndChoose(int row, Boxes& boxes) {
  SetSystemUiLanguagesForTesting(QStringList{"en_US"});
  // The responder captures the caller's Boxes by reference, so that object must outlive every box
  // shown during the test; it answers 0 to each box.
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    if (request.icon == platform::MessageIcon::Information) boxes.information << request.text;
    if (request.icon == platform::MessageIcon::Caution) boxes.caution << request.text;
    return 0;
  });
  CreateDocFileTypes();
  App* app = CreateApp();
  app->Event_Open();
  EXPECT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); },
                                         testing_support::kHangLimitMs));
  StopSounds();
  // Queued with zero delay, so it runs from the event loop once the dialog opened by the
  // preferences command is showing. Emitting activated as well as setting the index mimics a
  // user's pick.
  QTimer::singleShot(0, [row] {
    WWOptions* options = WWOptionsInstance();
    options->PPLangage->setCurrentIndex(row);
    emit options->PPLangage->activated(row);
    options->PBOk->click();
  });
  return app;
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(LanguageCommand, ANewLanguageIsWrittenThenTheRestartNoticeAndQuit) {
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  Boxes boxes;
  // Row 3 is written to the file as language index 2.
  App* app = StartInEnglishAndChoose(3, boxes);  // row 3: German
  app->_AidePreferences_Action();
  EXPECT_EQ(Read(bundle.ResourcesPath() + "/Langage.txt"),
            "Version = 1\nAutomatic = false\nLangage index = 2\n");
  EXPECT_EQ(LangageIndex, 2);
  EXPECT_EQ(boxes.information, QStringList{StrRestartLangage});
  EXPECT_TRUE(app->ExitRequested());
  SetSystemUiLanguagesForTesting(std::nullopt);
}

TEST(LanguageCommand, AFailingWriteChangesNothingAndDoesNotQuit) {
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  Boxes boxes;
  App* app = StartInEnglishAndChoose(2, boxes);  // row 2: French
  const QByteArray before = Read(bundle.ResourcesPath() + "/Langage.txt");
  ASSERT_FALSE(before.isEmpty());
  // A file-size limit of zero makes every write fail, even for root.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit none = old;
  none.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &none);
  app->_AidePreferences_Action();
  // The old limit is restored straight after the command, so the rest of the test run can write
  // again.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(Read(bundle.ResourcesPath() + "/Langage.txt"), before);
  // Index 0 and automatic mode are what start-up left with an English system language, so the
  // failed write changed no global.
  EXPECT_EQ(LangageIndex, 0);
  EXPECT_TRUE(LangageAutomatic);
  EXPECT_EQ(boxes.caution.size(), 1);
  EXPECT_TRUE(boxes.information.isEmpty());
  EXPECT_FALSE(app->ExitRequested());
  SetSystemUiLanguagesForTesting(std::nullopt);
}
