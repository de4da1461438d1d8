#pragma once
// What the numeric entry field accepts as the user types or pastes: the character acceptors of
// a whole and of a real number, the pass that removes refused characters, and the one reader
// of the field's text.
#include <QLocale>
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

// The locale's own minus sign and decimal mark (U+2212 in Swedish, U+066B in Arabic), which
// the field takes as "-" and "." besides the plain ones.
struct LocaleMarks {
  QChar minus = u'-';
  QChar decimal = u'.';
};
LocaleMarks MarksOf(const QLocale& locale);
// c as the acceptors know it: the locale's minus sign as "-", every decimal mark as ".".
QChar PlainMark(QChar c, const LocaleMarks& marks);

// The field's number: its leading number, with "." and "," and the locale's decimal mark all
// read as the decimal mark, and the locale's minus sign as "-"; a text without a number
// reads 0.
double ReadEntryNumber(QStringView text, const QLocale& locale = QLocale());

struct CleanedEntry {
  QString text;
  // Where the first refused character stood; -1 when none was refused.
  qsizetype firstRemoved = -1;
};

// Walks the text once and drops every character the acceptor refuses, and every character
// that would make the number too large to hold (1e999).
CleanedEntry CleanEntry(QStringView text, EntryKind kind, const QLocale& locale = QLocale());

}  // namespace controls
