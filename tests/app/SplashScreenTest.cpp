#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTimer>

#include "TestBundle.h"
#include "TestSounds.h"
#include "app/App.h"
#include "app/DocFileTypes.h"
#include "app/SplashScreen.h"
#include "i18n/Langage.h"
#include "platform/MessageBox.h"

namespace {

// Counts every showing of a splash window, whoever asks for it.
class SplashShows : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<SplashScreen*>(watched)) ++count;
    return false;
  }
};

int SplashWindows() {
  int windows = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<SplashScreen*>(widget)) ++windows;
  return windows;
}

}  // namespace

TEST(Splash, StaysHiddenThroughStartUpAndItsTimerFiresOnce) {
  testing_support::TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  SetSystemUiLanguagesForTesting(QStringList{"en_US"});
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest&) { return 0; });
  SplashShows shows;
  qApp->installEventFilter(&shows);

  // Made first, so that its timer is watched from its start; start-up finds this same window.
  SplashScreen* splash = SplashScreenInstance();
  QSignalSpy fired(splash->TimerSplash, &QTimer::timeout);
  EXPECT_TRUE(splash->TimerSplash->isSingleShot());
  EXPECT_EQ(splash->TimerSplash->interval(), 3000);
  EXPECT_TRUE(splash->TimerSplash->isActive());

  CreateDocFileTypes();
  App* app = CreateApp();
  app->Event_Open();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return app->StartUpFinished(); }));
  EXPECT_EQ(SplashScreenInstance(), splash);
  EXPECT_EQ(SplashWindows(), 1);
  EXPECT_FALSE(splash->isVisible());

  // However late a busy machine lets it fire, it fires once and is then done.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return !splash->TimerSplash->isActive(); }));
  EXPECT_EQ(fired.count(), 1);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(shows.count, 0);
  qApp->removeEventFilter(&shows);
  SetSystemUiLanguagesForTesting(std::nullopt);
}
