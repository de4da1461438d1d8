#include "controls/NumberEntry.h"

#include <QHash>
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

// The decimal order of the number kept so far, followed character by character, so that only
// a number at the very edge of a double's range is read in full: reading the whole text for
// every pasted character took minutes for a long paste.
class Magnitude {
 public:
  // c was accepted, taking the acceptor to state (1 integer, 2 fraction, 4 exponent). True when
  // the number may have grown: a significant integer digit, or a larger positive exponent.
  bool Take(QChar c, int state) {
    if (!IsDigit(c)) {
      if (state == 4 && c == u'-') negativeExponent_ = true;
      return false;
    }
    if (state == 1 && (c != u'0' || integerDigits_ > 0)) {
      ++integerDigits_;
      nonZero_ = true;
      return true;
    }
    if (state == 2 && !nonZero_) {
      if (c == u'0')
        ++fractionZeros_;
      else
        nonZero_ = true;
    } else if (state == 4 && exponent_ < kFarBeyondRange) {
      const long long before = exponent_;
      exponent_ = exponent_ * 10 + (c.unicode() - u'0');
      return !negativeExponent_ && exponent_ != before;
    }
    return false;
  }

  // Whether the number is certainly finite, certainly not, or must be read to tell.
  enum class Fit { Finite, Infinite, ReadToTell };
  Fit Check() const {
    if (!nonZero_) return Fit::Finite;
    const long long mantissa = integerDigits_ > 0 ? integerDigits_ - 1 : -(fractionZeros_ + 1);
    const long long order = mantissa + (negativeExponent_ ? -exponent_ : exponent_);
    // The largest double is 1.79e308.
    if (order < 308) return Fit::Finite;
    return order > 308 ? Fit::Infinite : Fit::ReadToTell;
  }

 private:
  static constexpr long long kFarBeyondRange = 1000000000LL;
  long long integerDigits_ = 0;  // from the first non-zero one
  long long fractionZeros_ = 0;  // before the first non-zero digit, when the integer part is 0
  bool nonZero_ = false;
  bool negativeExponent_ = false;
  long long exponent_ = 0;
};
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

LocaleMarks MarksOf(const QLocale& locale) {
  // Only the visible character of a sign counts: Arabic and Persian put direction marks
  // around theirs.
  const auto visible = [](QString mark) {
    mark.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return mark;
  };
  LocaleMarks marks;
  const QString minus = visible(locale.negativeSign());
  const QString decimal = visible(locale.decimalPoint());
  if (minus.size() == 1) marks.minus = minus[0];
  if (decimal.size() == 1) marks.decimal = decimal[0];
  return marks;
}

QChar PlainMark(QChar c, const LocaleMarks& marks) {
  if (c == marks.minus) return u'-';
  if (c == marks.decimal || c == u',') return u'.';
  return c;
}

namespace {
double ReadWithMarks(QStringView text, const LocaleMarks& marks) {
  QString plain(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) plain[i] = PlainMark(text[i], marks);
  return platform::TextToNumber(plain);
}
}  // namespace

double ReadEntryNumber(QStringView text, const QLocale& locale) {
  return ReadWithMarks(text, MarksOf(locale));
}

CleanedEntry CleanEntry(QStringView text, EntryKind kind, const QLocale& locale) {
  const LocaleMarks marks = MarksOf(locale);
  CleanedEntry cleaned;
  int state = 0;
  Magnitude magnitude;
  // What a full read told of each character after the text kept so far: at the edge of the
  // range a run of refused digits would otherwise read the whole text once each.
  QHash<char16_t, bool> told;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const QChar plain = PlainMark(c, marks);
    int next = state;
    Magnitude grown = magnitude;
    bool keep = kind == EntryKind::Whole ? IntExpect(next, plain) : RealExpect(next, plain);
    if (keep) {
      // The kept text is finite: only a character that makes the number larger can end that.
      const bool grew = grown.Take(plain, next);
      const Magnitude::Fit fit = grown.Check();
      if (fit == Magnitude::Fit::Infinite) {
        keep = false;
      } else if (fit == Magnitude::Fit::ReadToTell && grew) {
        auto known = told.constFind(c.unicode());
        if (known == told.cend())
          known =
              told.insert(c.unicode(),
                          std::isfinite(ReadWithMarks(QString(cleaned.text + c), marks)));
        keep = *known;
      }
    }
    if (keep) {
      cleaned.text += c;
      state = next;
      magnitude = grown;
      told.clear();
    } else if (cleaned.firstRemoved < 0) {
      cleaned.firstRemoved = i;
    }
  }
  return cleaned;
}

}  // namespace controls
