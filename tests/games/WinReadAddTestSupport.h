#pragma once
// What the read, add and keypad tests share: a sound queue, the English game sentences with a
// clip of their own each, one clip per number, scripted random numbers, a record of what the
// sound layer played and ended, and pointer and key input through the window system's path.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <deque>
#include <vector>

#include "TestBundle.h"
#include "TestSounds.h"
#include "app/SoundQueue.h"
#include "games/GameChoice.h"
#include "i18n/GameTexts.h"
#include "i18n/SoundDictionaries.h"
#include "platform/AudioOutput.h"
#include "platform/ModalWindow.h"
#include "platform/Random.h"
#include "platform/SoundClip.h"

namespace read_add_test {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(bundle_.CopyBuiltResource(QStringLiteral("click.wav")));
    if (!SoundThread) SoundThread = new ThreadSound();
    StrNumberToWrite = QStringLiteral("The number to be written is ");
    StrErrorBadNumber = QStringLiteral("Error. You were wrong. It is not the number ");
    StrBravoGoodNumber = QStringLiteral("Bravo, good result. This is the number ");
    StrPlus = QStringLiteral(" + ");
    StrEgalWhat = QStringLiteral(" how equal ?");
    StrBravoGoodSum = QStringLiteral("Bravo, good result. The sum is the number ");
    StrErrorBadSum = QStringLiteral("Error. You were wrong. This is not the correct number.");
    SoundsByText = std::make_shared<TextSoundMap>();
    // The question is long, so that it still plays whenever a test looks; the praise is short,
    // so that the waits after right answers are.
    AddPhrase(StrNumberToWrite, "question", 4000);
    AddPhrase(StrErrorBadNumber, "error", 4000);
    AddPhrase(StrBravoGoodNumber, "bravo", 120);
    AddPhrase(StrPlus, "plus", 4000);
    AddPhrase(StrEgalWhat, "egal", 4000);
    AddPhrase(StrBravoGoodSum, "bravosum", 120);
    AddPhrase(StrErrorBadSum, "errorsum", 4000);
    SoundsByNumber = std::make_shared<NumberSoundMap>();
    for (int n = 0; n <= 100; ++n) {
      const QString name = QStringLiteral("n%1.wav").arg(n);
      (*SoundsByNumber)[n] = testing_support::MakeTone(dir_.path(), name, 80, 200 + 5 * n);
      ASSERT_TRUE((*SoundsByNumber)[n]) << name.toStdString();
    }
    platform::SetPlayObserver([this](const platform::SoundClip& clip) {
      heard_.append(QFileInfo(clip.Name()).completeBaseName());
    });
    QObject::connect(
        &platform::AudioOutput::Instance(), &platform::AudioOutput::ClipEnded, &receiver_,
        [this](platform::SoundClip* clip) {
          heard_.append(QStringLiteral("end ") + QFileInfo(clip->Name()).completeBaseName());
        });
  }

  void TearDown() override {
    StopSounds();
    platform::SetPlayObserver(nullptr);
    platform::SetRandomFactory(nullptr);
  }

  // What started playing, in order ("end <name>" where a clip ended or was stopped).
  QStringList Heard() const { return heard_; }
  // Only the starts.
  QStringList Played() const {
    QStringList starts;
    for (const QString& entry : heard_)
      if (!entry.startsWith(u"end ")) starts.append(entry);
    return starts;
  }
  void ForgetHeard() { heard_.clear(); }
  void NoteHeard(const QString& entry) { heard_.append(entry); }
  const testing_support::TestBundle& Bundle() const { return bundle_; }

  // Random numbers from a script; each range asked for is recorded.
  void ScriptRandom(std::vector<int> values) {
    script_.assign(values.begin(), values.end());
    platform::SetRandomFactory([this] { return std::make_unique<Scripted>(this); });
  }
  std::vector<std::pair<int, int>> ranges_;

  // Shows w (not modally) and waits for its first activation.
  static bool ShowActive(platform::ModalWindow* w) {
    int activations = 0;
    auto connection =
        QObject::connect(w, &platform::ModalWindow::Activated, [&activations] { ++activations; });
    w->show();
    w->activateWindow();
    const bool ok = testing_support::WaitUntil([&] { return activations > 0; });
    QObject::disconnect(connection);
    return ok;
  }

  // Input through the window, as the window system delivers it.
  static QPoint InWindow(QWidget* control, QPoint at) {
    return control->mapTo(control->window(), at);
  }
  static void MoveOnto(QWidget* control) {
    QTest::mouseMove(control->window()->windowHandle(),
                     InWindow(control, control->rect().center()));
  }
  static void MoveOff(QWidget* control) {
    // A corner of the window that no control covers.
    QTest::mouseMove(control->window()->windowHandle(), QPoint(2, control->window()->height() - 2));
  }
  static void PressOn(QWidget* control, QPoint at) {
    QTest::mousePress(control->window()->windowHandle(), Qt::LeftButton, {}, InWindow(control, at));
    QTest::mouseRelease(control->window()->windowHandle(), Qt::LeftButton, {},
                        InWindow(control, at));
  }
  static void ClickOn(QWidget* control) { PressOn(control, control->rect().center()); }
  // The controls that Tab reaches, in tab order.
  static std::vector<QWidget*> TabStops(QWidget* window) {
    std::vector<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus) stops.push_back(w);
    return stops;
  }
  static void KeyInto(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
  }

 private:
  void AddPhrase(const QString& text, const char* name, int milliseconds) {
    static int hertz = 600;
    hertz += 30;
    (*SoundsByText)[text] = testing_support::MakeTone(
        dir_.path(), QString::fromLatin1(name) + ".wav", milliseconds, hertz);
    ASSERT_TRUE((*SoundsByText)[text]) << name;
  }

  struct Scripted : platform::Random {
    explicit Scripted(GameTest* test) : test_(test) {}
    int InRange(int a, int b) override {
      test_->ranges_.emplace_back(a, b);
      if (test_->script_.empty()) return a;
      const int v = test_->script_.front();
      test_->script_.pop_front();
      return v;
    }
    GameTest* test_;
  };

  QTemporaryDir dir_;
  testing_support::TestBundle bundle_;
  QObject receiver_;
  QStringList heard_;
  std::deque<int> script_;
};

}  // namespace read_add_test

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
