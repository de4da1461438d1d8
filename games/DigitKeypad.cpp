/*
 * Maps an x on the keypad picture to a digit through the shared band table, and appends that digit
 * to the answer field after a click.
 */
#include "games/DigitKeypad.h"

#include <QLineEdit>
#include <array>

#include "games/KeypadBands.h"
#include "media/MediaAssets.h"

int KeypadDigitAt(int x) {
  for (int digit = 0; digit < int(kKeyBands.size()); ++digit) {
    // Both bounds are exclusive: digit 1 covers 58..99, and x 53..57 gives -1.
    if (x > kKeyBands[digit].after && x < kKeyBands[digit].before) return digit;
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
  // A field holding only "?" is cleared, so the digit replaces it.
  if (field->text() == QStringLiteral("?")) field->setText(QString());
  // At the end, wherever the selection or insertion point stands.
  field->setText(field->text() + QChar(u'0' + digit));
}
