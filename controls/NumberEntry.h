#pragma once
// What the numeric entry field accepts as the user types or pastes: the character acceptors of
// a whole and of a real number, the pass that removes refused characters, and the one reader
// of the field's text.
#include <QString>
#include <QStringView>

namespace controls {

// The field's kinds of entry, by their codes.
enum class EntryKind { Whole = 0, Real = 2 };

// One character handed to the acceptor of a whole number (optional sign, digits) or of a real
// number (sign, digits, one decimal mark "." or ",", one exponent "e" with sign and digits).
// Accepting moves state on; refusing leaves it.
bool IntExpect(int& state, QChar c);
bool RealExpect(int& state, QChar c);

// The field's number: its leading number, with "." and "," both read as the decimal mark, so
// the same text reads the same under every locale; a text without a number reads 0.
double ReadEntryNumber(QStringView text);

struct CleanedEntry {
  QString text;
  // Where the first refused character stood; -1 when none was refused.
  qsizetype firstRemoved = -1;
};

// Walks the text once and drops every character the acceptor refuses, and every character
// that would make the number too large to hold (1e999).
CleanedEntry CleanEntry(QStringView text, EntryKind kind);

}  // namespace controls
