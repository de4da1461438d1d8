#pragma once
// Random input, one event at a time, sent to whichever window of the program is in front the
// way the window system delivers it: through the window, so that shortcuts, modality and the
// program's holding of input during speech all take their normal route.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <random>

class QWidget;

namespace randomplay {

class RandomInput {
 public:
  explicit RandomInput(std::uint64_t seed) : rng_(seed) {}

  // Sends one random event to front, first noting it in the log as event number. Commands that
  // end the program are sent only when quitting is true; otherwise they are steered clear of.
  void SendOne(int number, QWidget* front, bool quitting);

  int Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  std::uint64_t Next() { return rng_(); }

 private:
  void Click(QWidget* front);
  void DoubleClick(QWidget* front);
  void Press(QWidget* front, bool twice);
  void Move(QWidget* front);
  void Key(QWidget* front);
  void Paste(QWidget* front);
  void MenuShortcut(QWidget* front);
  void CloseRequest(QWidget* front);
  void Quit(QWidget* front);
  // A point of front, anywhere or on one of its controls, that does not end the program.
  bool PickPoint(QWidget* front, QPoint* at, QString* what);
  QString RandomText();
  void Note(const QString& what);

  std::mt19937_64 rng_;
  int number_ = 0;
};

// The window input goes to: an open popup, else the modal window, else the active window,
// else the last visible window of the program; null before the program shows any.
QWidget* FrontWindow();

// Whether a press at pos in front would end the program (the quit picture, the quit item).
bool EndsTheProgram(QWidget* front, QPoint pos);

}  // namespace randomplay
