#pragma once
// The pictured row of digit keys under the answer field of the read and add windows.
class QLineEdit;

// The digit whose key holds x (whole pixels from the keypad's left edge), or -1 in a gap
// between keys or at either end.
int KeypadDigitAt(int x);

// Plays the key click directly, outside the sound queue; a click that failed to load is
// silence.
void PlayKeyClick();

// A press on the keypad at x: the click, then the digit of that key appended to the end of
// field, "?" being removed first. A press in a gap only clicks.
void KeypadPress(QLineEdit* field, int x);
