#include "controls/NumberEntry.h"

#include <cmath>

#include "platform/TextToNumber.h"

namespace controls {

namespace {
bool IsSign(QChar c) { return c == u'-' || c == u'+'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsDecimalMark(QChar c) { return c == u'.' || c == u','; }
bool IsExponentMark(QChar c) { return c == u'e' || c == u'E'; }

bool Move(int& state, int next) {
  state = next;
  return true;
}
}  // namespace

bool IntExpect(int& state, QChar c) {
  if (state == 0 && (IsSign(c) || IsDigit(c))) return Move(state, 1);
  if (state == 1 && IsDigit(c)) return true;
  return false;
}

bool RealExpect(int& state, QChar c) {
  switch (state) {
    case 0:  // start
      if (IsSign(c) || IsDigit(c)) return Move(state, 1);
      if (IsDecimalMark(c)) return Move(state, 2);
      return false;
    case 1:  // integer part
      if (IsDigit(c)) return true;
      if (IsDecimalMark(c)) return Move(state, 2);
      if (IsExponentMark(c)) return Move(state, 3);
      return false;
    case 2:  // fraction
      if (IsDigit(c)) return true;
      if (IsExponentMark(c)) return Move(state, 3);
      return false;
    case 3:  // after the exponent mark
      if (IsSign(c) || IsDigit(c)) return Move(state, 4);
      return false;
    case 4:  // exponent digits
      return IsDigit(c);
    default:
      return false;
  }
}

double ReadEntryNumber(QStringView text) {
  QString plain = text.toString();
  plain.replace(u',', u'.');
  return platform::TextToNumber(plain);
}

CleanedEntry CleanEntry(QStringView text, EntryKind kind) {
  CleanedEntry cleaned;
  int state = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    int next = state;
    const bool accepted =
        kind == EntryKind::Whole ? IntExpect(next, text[i]) : RealExpect(next, text[i]);
    if (accepted && std::isfinite(ReadEntryNumber(QString(cleaned.text + text[i])))) {
      cleaned.text += text[i];
      state = next;
    } else if (cleaned.firstRemoved < 0) {
      cleaned.firstRemoved = i;
    }
  }
  return cleaned;
}

}  // namespace controls
