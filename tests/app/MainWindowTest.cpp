#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "TestBundle.h"
#include "TestSounds.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "app/SoundQueue.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "i18n/SoundDictionaries.h"
#include "platform/AudioOutput.h"

namespace {

struct HoverRow {
  const char* name;
  void (MW::*handler)();
  bool stopsSpeechFirst;
  QString* queued;  // null: silence only
  Qt::CursorShape cursor;
};

void PrintTo(const HoverRow& row, std::ostream* os) { *os << row.name; }

const HoverRow kHover[] = {
    {"StartEnter", &MW::BBStart_MouseEnter, true, &StrClicToStart, Qt::PointingHandCursor},
    {"QuitEnter", &MW::CnvsQuit_MouseEnter, false, &StrClicToQuit, Qt::PointingHandCursor},
    {"BagEnter", &MW::CSPaquet_MouseEnter, false, &StrSacVal, Qt::ArrowCursor},
    {"StartExit", &MW::BBStart_MouseExit, true, nullptr, Qt::ArrowCursor},
    {"QuitExit", &MW::CnvsQuit_MouseExit, true, nullptr, Qt::ArrowCursor},
    {"BagExit", &MW::CSPaquet_MouseExit, true, nullptr, Qt::ArrowCursor},
};

class MainWindowHover : public ::testing::TestWithParam<HoverRow> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bundle_.CopyAllBuiltResources());
    CreateApp();
    LangageIndex = 0;
    SetGameLangage();
    SoundThread = new ThreadSound;
  }
  void TearDown() override { StopSounds(); }
  testing_support::TestBundle bundle_;
};

}  // namespace

TEST_P(MainWindowHover, StopsAndQueuesAsDesigned) {
  const HoverRow& row = GetParam();
  QTemporaryDir dir;
  // Something already speaking: the welcome, say.
  platform::Sound speaking = testing_support::MakeTone(dir.path(), "long.wav", 2000);
  SoundThread->Sons = {speaking};
  SoundThread->Run();
  ASSERT_TRUE(speaking->IsPlaying());

  MW* window = MWInstance();
  (window->*row.handler)();
  EXPECT_EQ(speaking->IsPlaying(), !row.stopsSpeechFirst);
  if (row.queued) {
    EXPECT_EQ(SoundThread->Sons, QVector<platform::Sound>{SoundOfText(*row.queued)});
  } else {
    EXPECT_TRUE(SoundThread->Sons.isEmpty());
    EXPECT_FALSE(SoundThread->IsPlaying());
  }
  EXPECT_EQ(window->cursor().shape(), row.cursor);
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowHover, ::testing::ValuesIn(kHover),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the left button presses the quit picture: another button neither stops the speech nor
// says goodbye nor quits.
TEST_F(MainWindowHover, OnlyTheLeftButtonPressesTheQuitPicture) {
  // A device that mixes nothing: the speech goes on until something stops it, however slowly
  // the clicks come.
  platform::AudioOutput& out = platform::AudioOutput::Instance();
  out.SetStartDelayForTests(-1);
  out.SetIdleSuspendDelay(50);
  ASSERT_TRUE(testing_support::WaitUntil([&] { return !out.IsRunning(); }));
  out.SetIdleSuspendDelay(3000);
  QTemporaryDir dir;
  platform::Sound speaking = testing_support::MakeTone(dir.path(), "long.wav", 2000);
  SoundThread->Sons = {speaking};
  SoundThread->Run();
  ASSERT_TRUE(speaking->IsPlaying());
  MW* window = MWInstance();
  window->resize(1017, 710 + window->MenuBar()->sizeHint().height());
  window->InitMW();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QPoint at = window->CnvsQuit->mapTo(window, window->CnvsQuit->rect().center());
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(window->windowHandle(), button, {}, at);
    EXPECT_TRUE(speaking->IsPlaying()) << int(button);
    EXPECT_FALSE(GetApp()->ExitRequested()) << int(button);
  }
  // The goodbye cannot end on that device either: the wait for it gives up after its stall limit.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(speaking->IsPlaying());
  EXPECT_TRUE(GetApp()->ExitRequested());
  out.SetStartDelayForTests(0);
}

TEST(MainWindow, InitMWPlacesTheControlsForTheWindowWidth) {
  MW* window = MWInstance();
  window->resize(1017, 710 + window->MenuBar()->sizeHint().height());
  window->InitMW();
  EXPECT_EQ(window->LabelBienvue->geometry().left(), 58);
  EXPECT_EQ(window->LabelBienvue->width(), 900);
  EXPECT_EQ(window->BBStart->geometry(), QRect(431, 20, 154, 120));
  EXPECT_EQ(window->CnvsQuit->pos(), QPoint(869, 14));
  EXPECT_EQ(window->CSPaquet->pos(), QPoint(20, 152));
  EXPECT_FALSE(window->CSPaquet->isVisibleTo(window));
  EXPECT_EQ(window->Backdrop().size(), QSize(1017, 710));
  // Truncation toward zero: (899 - 900) / 2 gives 0, not -1.
  window->resize(899, 710 + window->MenuBar()->sizeHint().height());
  window->InitMW();
  EXPECT_EQ(window->LabelBienvue->geometry().left(), 0);
}

// The two welcome lines fit inside the label in every language, descenders included, and the
// label stays centred where its design height centres it.
class MainWindowWelcome : public MainWindowHover {};

TEST_F(MainWindowWelcome, TheTwoLinesFitInEveryLanguage) {
  MW* window = MWInstance();
  window->resize(1017, 710 + window->MenuBar()->sizeHint().height());
  for (int language : {0, 1, 2}) {
    LangageIndex = language;
    SetGameLangage();
    window->InitMW();
    const QLabel* label = window->LabelBienvue;
    const QRect text = QFontMetrics(label->font())
                           .boundingRect(label->contentsRect(),
                                         int(label->alignment()) | Qt::TextWordWrap, label->text());
    ASSERT_GE(text.height(), 2 * QFontMetrics(label->font()).height()) << language;
    EXPECT_TRUE(label->rect().contains(text)) << language;
    // Centred as the design's 107 pixels centre it: top (710 - 107) / 2 = 301, middle 354.5.
    EXPECT_NEAR(label->geometry().top() + label->height() / 2.0, 354.5, 1.0) << language;
  }
}

TEST(MainWindow, ClickingTheVisibleBagHidesIt) {
  MW* window = MWInstance();
  window->CSPaquet->setVisible(true);
  window->CSPaquet_Action();
  EXPECT_FALSE(window->CSPaquet->isVisibleTo(window));
}

// The content area paints every pixel it covers itself, since the window does not fill its
// background under it: the window's colour beyond the backdrop, and all over before InitMW.
TEST(MainWindow, TheContentAreaPaintsEveryPixelItCovers) {
  MW* window = MWInstance();
  QWidget* content = window->Content();
  const QColor sentinel(255, 0, 255);
  const QRgb windowColour = content->palette().window().color().rgb();
  const auto render = [&](QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(sentinel);
    content->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
  };
  const auto sentinelPixels = [&](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == sentinel.rgb();
    return count;
  };

  window->resize(300, 200 + window->MenuBar()->sizeHint().height());
  const QImage before = render(QSize(300, 200));
  EXPECT_EQ(sentinelPixels(before), 0);
  EXPECT_EQ(before.pixel(150, 100), windowColour);

  window->resize(400, 300 + window->MenuBar()->sizeHint().height());
  window->InitMW();
  ASSERT_EQ(window->Backdrop().size(), QSize(400, 300));
  // A user's resize makes the content area larger than the backdrop.
  window->resize(460, 340 + window->MenuBar()->sizeHint().height());
  const QImage after = render(QSize(460, 340));
  EXPECT_EQ(sentinelPixels(after), 0);
  EXPECT_EQ(after.pixel(430, 100), windowColour);
  EXPECT_EQ(after.pixel(100, 320), windowColour);
  EXPECT_NE(after.pixel(0, 0), windowColour);  // the backdrop itself, white or a number
}
