#include "games/DigitKeypad.h"

#include <QLineEdit>
#include <array>

#include "media/MediaAssets.h"

namespace {
// Each key takes the x strictly between its two bounds.
struct KeyBand {
  int after;
  int before;
};
constexpr std::array<KeyBand, 10> kBands{{{0, 52},
                                          {57, 100},
                                          {106, 156},
                                          {163, 212},
                                          {217, 275},
                                          {280, 330},
                                          {335, 385},
                                          {391, 440},
                                          {447, 496},
                                          {503, 549}}};
}  // namespace

int KeypadDigitAt(int x) {
  for (int digit = 0; digit < int(kBands.size()); ++digit) {
    if (x > kBands[digit].after && x < kBands[digit].before) return digit;
  }
  return -1;
}

void PlayKeyClick() {
  if (const platform::Sound click = MediaAssets::click()) click->Play();
}

void KeypadPress(QLineEdit* field, int x) {
  PlayKeyClick();
  const int digit = KeypadDigitAt(x);
  if (digit < 0) return;
  if (field->text() == QStringLiteral("?")) field->setText(QString());
  // At the end, wherever the selection or insertion point stands.
  field->setText(field->text() + QChar(u'0' + digit));
}
