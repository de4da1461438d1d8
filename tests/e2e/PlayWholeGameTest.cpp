// Plays the whole program as a child would, through its real entry point, with the real media,
// Qt's offscreen platform and SDL's silent audio driver. What the program said is read from the
// sound layer's record of every clip it started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "TestBundle.h"
#include "app/MainWindow.h"
#include "app/ProgramMain.h"
#include "app/SoundQueue.h"
#include "games/AnswerControls.h"
#include "games/DigitKeypad.h"
#include "games/GameChoice.h"
#include "games/WinAdd.h"
#include "games/WinLearn.h"
#include "games/WinRead.h"
#include "i18n/SoundDictionaries.h"
#include "media/MediaAssets.h"
#include "platform/MessageBox.h"
#include "platform/SoundClip.h"

namespace {

using Clips = QStringList;

// One step of the child: a name used in failure messages, a condition polled until it holds, and
// the action that then runs once.
struct Step {
  QString what;
  std::function<bool()> ready;
  std::function<void()> act;
};

// Runs the steps one after another, each once its condition holds. Actions run from a timer
// of their own, because a click may open a modal window whose loop only returns later.
class Child : public QObject {
 public:
  std::vector<Step> steps;
  QStringList heard;  // every clip started, in order
  // Index into heard where the next Said starts.
  qsizetype mark = 0;
  // Set when a step times out; empty when every step ran.
  QString failure;
  // Texts of every message box the program asked for.
  QStringList boxes;

  // Polls every 10 ms; the clock measures how long the current step has waited.
  void Start() {
    connect(&poll_, &QTimer::timeout, this, &Child::Tick);
    poll_.start(10);
    stepClock_.start();
  }
  bool Finished() const { return next_ >= steps.size(); }
  QString Waiting() const { return Finished() ? QString() : steps[next_].what; }

  // What was said since the last check; the next check starts after it.
  Clips Said() {
    // For example, with five clips heard and mark at 3, this returns the last two and moves mark
    // to 5.
    Clips said = heard.mid(mark);
    mark = heard.size();
    return said;
  }
  // Clips heard but not yet returned by Said; steps wait for a count of them so that they act only
  // after a whole sentence.
  qsizetype NewClips() const { return heard.size() - mark; }

 private:
  void Tick() {
    if (Finished()) return poll_.stop();
    // Each step gets 30 seconds from the start of its wait. After that the event loop is left with
    // 99, so ProgramMain returns non-zero, and the failure text names the step and what was heard
    // since the last check.
    if (stepClock_.elapsed() > 30000) {
      failure = "nothing happened while waiting for: " + steps[next_].what +
                "; heard since the last check: " + heard.mid(mark).join(", ");
      poll_.stop();
      QCoreApplication::exit(99);
      return;
    }
    if (!steps[next_].ready()) return;
    auto act = steps[next_].act;
    // Advanced before the action is queued, so a Tick that runs inside a modal loop opened by the
    // action moves on to the next step instead of running this one again.
    ++next_;
    stepClock_.restart();
    // Queued rather than called, so this Tick returns before an action that blocks in a modal
    // window's loop.
    QTimer::singleShot(0, this, [act] { act(); });
  }

  QTimer poll_;
  QElapsedTimer stepClock_;
  size_t next_ = 0;
};

// Set by the test before ProgramMain and cleared after it; ScheduleChild reads it.
Child* g_child = nullptr;

void ScheduleChild() {
  if (g_child) QTimer::singleShot(0, [] { g_child->Start(); });
}
// Runs when the program creates its QCoreApplication; the zero timer then starts the child once
// the program's own event loop runs.
Q_COREAPP_STARTUP_FUNCTION(ScheduleChild)

bool Quiet() { return SoundThread && !SoundThread->IsRunning() && !SoundThread->IsPlaying(); }

// The widget's centre in its window's coordinates, which QTest::mouseMove on a QWindow needs.
QPoint CentreIn(QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

// Hovering is what makes the start picture, the quit picture and the menu's ovals speak in the
// steps below.
void MoveOnto(QWidget* w) { QTest::mouseMove(w->window()->windowHandle(), CentreIn(w)); }

void Click(QWidget* w, QPoint at = {}) {
  // A null point means the widget's centre.
  if (at.isNull()) at = w->rect().center();
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

// File names of the English number and phrase clips, as the sound layer reports them.
QString Number(int n) { return QStringLiteral("enSD_%1.mp3").arg(n); }
QString Phrase(const char* key) { return QStringLiteral("enSDStr%1.mp3").arg(key); }

// The number in the last number clip said, as a child hears it.
int LastNumberSaid(const QStringList& heard) {
  // Scans from the end and returns -1 if no number clip was heard.
  static const QRegularExpression number(QStringLiteral("^enSD_(\\d+)\\.mp3$"));
  for (qsizetype i = heard.size() - 1; i >= 0; --i) {
    const auto m = number.match(heard[i]);
    if (m.hasMatch()) return m.captured(1).toInt();
  }
  return -1;
}

// Finds the digit's key by asking KeypadDigitAt about every column, then clicks midway between the
// first and last column; if the digit covered columns 40 to 59, the click would land at 49. The
// ASSERT ends only this function, not the test.
void PressKeypad(AnswerCanvas* keys, int digit) {
  int first = -1, last = -1;
  for (int x = 0; x < keys->width(); ++x) {
    if (KeypadDigitAt(x) != digit) continue;
    if (first < 0) first = x;
    last = x;
  }
  ASSERT_GE(first, 0) << "no key for " << digit;
  Click(keys, QPoint((first + last) / 2, keys->height() / 2));
}

// The function pointers, filled by captureless lambdas, fetch the menu's widgets only when a step
// runs, after the program has created them.
struct Game {
  const char* name;
  QLabel* (*label)();
  OvalButton* (*oval)();
  QString nameClip;
};

// Appends the steps of one whole visit of the menu and one game.
void AddGameVisit(Child& c, const Game& game, const std::function<void(Child&)>& play) {
  // Every visit starts on the menu, which must have said its title alone; hovering the game's oval
  // then makes it speak.
  c.steps.push_back({QString("the menu says its title (%1)").arg(game.name),
                     [] { return WinGameChoiceInstance()->isVisible() && Quiet(); },
                     [&c, game] {
                       EXPECT_EQ(c.Said(), Clips{Phrase("GameChoice")}) << game.name;
                       MoveOnto(game.oval());
                     }});
  c.steps.push_back(
      {QString("the oval of %1 says its game").arg(game.name),
       [&c] { return Quiet() && c.NewClips() >= 2; },
       [&c, game] {
         // Hovering says the click-here clip, then the game's name.
         EXPECT_EQ(c.Said(), (Clips{QStringLiteral("enSDStClicIci.mp3"), game.nameClip}));
         Click(game.label());
       }});
  play(c);
}

// top is the game's largest number; each sentence is three clips: a phrase, the number and a
// phrase.
void AddLearnGame(Child& c, int top) {
  auto numberShown = [] { return WinLearnInstance()->LabelNumber->text().toInt(); };
  auto sentence = [](int n) {
    return Clips{Phrase("ThisTheNumber"), Number(n), Phrase("GoToNextNumber")};
  };
  c.steps.push_back(
      {"the learn game says its first number",
       [&c] { return WinLearnInstance()->isVisible() && Quiet() && c.NewClips() >= 3; },
       [&c, numberShown, sentence, top] {
         const int n = numberShown();
         EXPECT_GE(n, 0);
         EXPECT_LE(n, top);
         EXPECT_EQ(c.Said(), sentence(n));
         // A click on the number moves to the next one, which the next step hears.
         Click(WinLearnInstance()->LabelNumber);
       }});
  c.steps.push_back({"a click on the number says the next one",
                     [&c] { return Quiet() && c.NewClips() >= 3; },
                     [&c, numberShown, sentence] {
                       EXPECT_EQ(c.Said(), sentence(numberShown()));
                       Click(WinLearnInstance()->BBRepeat);
                     }});
  c.steps.push_back({"the repeat button says it again",
                     [&c] { return Quiet() && c.NewClips() >= 3; },
                     [&c, numberShown, sentence] {
                       EXPECT_EQ(c.Said(), sentence(numberShown()));
                       Click(WinLearnInstance()->CanvasClose);
                     }});
  // Once the game window is hidden, the start picture reopens the menu for the next visit.
  c.steps.push_back({"the close picture ends the learn game",
                     [] { return !WinLearnInstance()->isVisible(); },
                     [] { Click(MWInstance()->BBStart); }});
}

void AddReadGame(Child& c, int top) {
  auto w = [] { return WinReadInstance(); };
  auto question = [](int n) { return Clips{Phrase("NumberToWrite"), Number(n)}; };
  // Shared by the steps' lambdas, which run later, so each step sees the number the step before
  // stored.
  auto wanted = std::make_shared<int>(-1);
  c.steps.push_back({"the read game asks its first number",
                     [&c, w] { return w()->isVisible() && Quiet() && c.NewClips() >= 2; },
                     [&c, w, question, wanted, top] {
                       *wanted = LastNumberSaid(c.heard);
                       EXPECT_GE(*wanted, 0);
                       EXPECT_LE(*wanted, top);
                       EXPECT_EQ(c.Said(), question(*wanted));
                       EXPECT_EQ(w()->TFN()->text(), "?");
                       // A wrong answer typed with the keys.
                       QTest::keyClicks(w()->TFN(), QString::number(*wanted + 1));
                       QTest::keyClick(w()->TFN(), Qt::Key_Return);
                     }});
  c.steps.push_back({"a wrong answer gets the error sentence and the number",
                     [&c] { return Quiet() && c.NewClips() >= 2; },
                     [&c, w, wanted] {
                       // The wrong answer typed on the keyboard brings no click, and the field
                       // goes back to '?'.
                       EXPECT_EQ(c.Said(), (Clips{Phrase("ErrorBadNumber"), Number(*wanted)}));
                       EXPECT_EQ(w()->TFN()->text(), "?");
                       // The right answer on the keypad, then the Enter picture.
                       for (QChar digit : QString::number(*wanted))
                         PressKeypad(w()->CnvsKeys(), digit.digitValue());
                       Click(w()->CanvasEnter());
                     }});
  c.steps.push_back(
      {"a right answer is praised, then the next number is asked",
       [&c, wanted] { return Quiet() && c.NewClips() >= int(QString::number(*wanted).size()) + 5; },
       [&c, w, question, wanted] {
         // The new question's number is the last number clip heard.
         const int next = LastNumberSaid(c.heard);
         Clips expected;
         for (int i = 0; i <= int(QString::number(*wanted).size()); ++i)
           expected << QStringLiteral("click.wav");
         expected << Phrase("BravoGoodNumber") << Number(*wanted) << question(next);
         EXPECT_EQ(c.Said(), expected);
         *wanted = next;
         Click(w()->BBRepeat());
       }});
  c.steps.push_back({"the repeat button asks the number again",
                     [&c] { return Quiet() && c.NewClips() >= 2; },
                     [&c, w, question, wanted] {
                       EXPECT_EQ(c.Said(), question(*wanted));
                       Click(w()->CanvasClose());
                     }});
  c.steps.push_back({"the close picture ends the read game", [w] { return !w()->isVisible(); },
                     [] { Click(MWInstance()->BBStart); }});
}

void AddAddGame(Child& c, int top) {
  auto w = [] { return WinAddInstance(); };
  // Reads the two addends from the game window's labels.
  auto addends = [w] {
    return std::pair{w()->LabelN1()->text().toInt(), w()->LabelN2()->text().toInt()};
  };
  auto question = [](std::pair<int, int> a) {
    return Clips{Number(a.first), Phrase("Plus"), Number(a.second), Phrase("EgalWhat")};
  };
  c.steps.push_back({"the add game asks its first sum",
                     [&c, w] { return w()->isVisible() && Quiet() && c.NewClips() >= 4; },
                     [&c, w, addends, question, top] {
                       const auto a = addends();
                       EXPECT_LE(a.first + a.second, top);
                       EXPECT_EQ(c.Said(), question(a));
                       // One more than the sum is always a wrong answer.
                       QTest::keyClicks(w()->TFSomme(), QString::number(a.first + a.second + 1));
                       QTest::keyClick(w()->TFSomme(), Qt::Key_Return);
                     }});
  c.steps.push_back({"a wrong sum gets the error sentence alone",
                     [&c] { return Quiet() && c.NewClips() >= 1; },
                     [&c, w, addends] {
                       // Unlike the read game, a wrong sum is not followed by the right answer.
                       EXPECT_EQ(c.Said(), Clips{Phrase("ErrorBadSum")});
                       const auto a = addends();
                       for (QChar digit : QString::number(a.first + a.second))
                         PressKeypad(w()->CnvsKeys(), digit.digitValue());
                       Click(w()->CanvasEnter());
                     }});
  auto previous = std::make_shared<std::pair<int, int>>();
  c.steps.push_back({"a right sum is praised, then the next sum is asked",
                     [&c] { return Quiet() && c.NewClips() >= 7; },
                     [&c, w, addends, question, previous] {
                       // At least one click, the praise, the sum and a four-clip question make
                       // seven clips.
                       const Clips said = c.Said();
                       const auto next = addends();
                       ASSERT_GE(said.size(), 6);
                       // The clicks of the keypad and the Enter picture come first.
                       const Clips spoken = said.filter(QRegularExpression("^en"));
                       ASSERT_GE(spoken.size(), 6);
                       EXPECT_EQ(spoken[0], Phrase("BravoGoodSum"));
                       // The sum said is only checked to be a number clip, not compared with a
                       // value.
                       EXPECT_TRUE(spoken[1].startsWith("enSD_"));
                       EXPECT_EQ(spoken.mid(2), question(next));
                       Click(w()->BBRepeat());
                     }});
  c.steps.push_back({"the repeat button asks the sum again",
                     [&c] { return Quiet() && c.NewClips() >= 4; },
                     [&c, w, addends, question] {
                       EXPECT_EQ(c.Said(), question(addends()));
                       Click(w()->CanvasClose());
                     }});
  c.steps.push_back({"the close picture ends the add game", [w] { return !w()->isVisible(); },
                     [] { Click(MWInstance()->BBStart); }});
}

}  // namespace

TEST(EndToEnd, PlaysEveryGameAsAChildWould) {
  testing_support::TestBundle bundle;
  // The program runs from its built resources, copied into a bundle the test owns.
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  // An English locale, so the clip names are the English ones.
  qputenv("LANGUAGE", "en_US");
  qputenv("LC_ALL", "en_US.UTF-8");

  Child child;
  g_child = &child;
  // Every clip the program starts is appended to heard, in order.
  platform::SetPlayObserver([&](const platform::SoundClip& clip) { child.heard << clip.Name(); });
  // Every message box is answered at once with 0 and its text kept, so no box waits for a user.
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    child.boxes << request.text;
    return 0;
  });

  // The welcome, then the start picture's tip, then the menu.
  child.steps.push_back(
      {"the welcome is spoken",
       [&] { return MWInstance()->isVisible() && Quiet() && child.NewClips() >= 2; },
       [&] {
         EXPECT_EQ(child.Said(), (Clips{Phrase("Welcome1"), Phrase("Welcome2")}));
         MoveOnto(MWInstance()->BBStart);
       }});
  child.steps.push_back({"the start picture says its tip",
                         [&] { return Quiet() && child.NewClips() >= 1; },
                         [&] {
                           EXPECT_EQ(child.Said(), Clips{Phrase("ClicToStart")});
                           Click(MWInstance()->BBStart);
                         }});

  // Static, so the captureless lambdas below can use it and still convert to the Game function
  // pointers.
  static WinGameChoice* (*const menu)() = WinGameChoiceInstance;
  const Game games[] = {
      {"learn to 20", [] { return menu()->LabelApprendre20; }, [] { return menu()->Oval1; },
       Phrase("Learn20")},
      {"learn to 100", [] { return menu()->LabelApprendre100; }, [] { return menu()->Oval2; },
       Phrase("Learn100")},
      {"read to 20", [] { return menu()->LabelRead20; }, [] { return menu()->Oval3; },
       QStringLiteral("ensdstrread20.mp3")},
      {"read to 100", [] { return menu()->LabelRead100; }, [] { return menu()->Oval4; },
       Phrase("Read100")},
      {"add to 20", [] { return menu()->LabelAdd20; }, [] { return menu()->Oval5; },
       Phrase("Add20")},
      {"add to 100", [] { return menu()->LabelAdd100; }, [] { return menu()->Oval6; },
       Phrase("Add100")},
  };
  // The six games are visited in menu order, each one ending back on the menu.
  AddGameVisit(child, games[0], [](Child& c) { AddLearnGame(c, 20); });
  AddGameVisit(child, games[1], [](Child& c) { AddLearnGame(c, 100); });
  AddGameVisit(child, games[2], [](Child& c) { AddReadGame(c, 20); });
  AddGameVisit(child, games[3], [](Child& c) { AddReadGame(c, 100); });
  AddGameVisit(child, games[4], [](Child& c) { AddAddGame(c, 20); });
  AddGameVisit(child, games[5], [](Child& c) { AddAddGame(c, 100); });

  // Back on the main window: the menu closed without a choice, then the quit picture.
  child.steps.push_back({"the menu says its title before it is closed",
                         [&] { return WinGameChoiceInstance()->isVisible() && Quiet(); },
                         [&] {
                           EXPECT_EQ(child.Said(), Clips{Phrase("GameChoice")});
                           Click(WinGameChoiceInstance()->CanvasClose);
                         }});
  child.steps.push_back({"the menu's close picture leads back to the main window",
                         [&] { return !WinGameChoiceInstance()->isVisible(); },
                         [&] { MoveOnto(MWInstance()->CnvsQuit); }});
  child.steps.push_back({"the quit picture says its tip",
                         [&] { return Quiet() && child.NewClips() >= 1; },
                         [&] {
                           EXPECT_EQ(child.Said(), Clips{Phrase("ClicToQuit")});
                           Click(MWInstance()->CnvsQuit);
                         }});

  // argv must be writable and end with a null pointer, as a real main's does.
  char name[] = "countlark";
  char* argv[] = {name, nullptr};
  int argc = 1;
  // Runs the whole program and returns once the quit picture or the child's timeout ends the loop.
  const int status = ProgramMain(argc, argv);
  g_child = nullptr;
  // child goes out of scope at the end of the test, so no later clip may reach it.
  platform::SetPlayObserver(nullptr);

  EXPECT_TRUE(child.failure.isEmpty()) << child.failure.toStdString();
  EXPECT_TRUE(child.Finished()) << "stopped before: " << child.Waiting().toStdString();
  EXPECT_EQ(status, 0);
  // After the quit click, only the farewell was said.
  EXPECT_EQ(child.Said(), Clips{Phrase("ByeBye")});
  // The shut-down released every clip: a clip's accessor gives nothing from then on.
  EXPECT_EQ(MediaAssets::enSDStrByeBye(), nullptr);
  EXPECT_EQ(SoundsByText, nullptr);
  EXPECT_EQ(SoundsByNumber, nullptr);
}

int main(int argc, char** argv) {
  // Set before anything creates the application, so no real window or sound device is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  // The program's preferences folder goes to a place of the test's own.
  QTemporaryDir config;
  // The folder lives until main returns, which is after every test has run.
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
