#pragma once
// Applies a language choice confirmed in a dialog (the Preferences command's options dialog and
// the preferences dialog's OK).

// newLangage: 0 English, 1 French, 2 German; newAutomatic: follow the system language.
// When either differs from the choice in force, "Langage.txt" is written with the new choice;
// when the language itself changed, the restart notice is shown (in the language in force) and
// the program is asked to quit. A write that fails has reported itself and leaves the choice in
// force as it was.
void ApplyLangageChoice(int newLangage, bool newAutomatic);
