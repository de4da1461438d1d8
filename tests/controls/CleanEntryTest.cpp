// What the numeric field keeps of a paste at the edges of a double's range, and of a long one.
#include <gtest/gtest.h>

#include <QString>

#include "controls/NumberEntry.h"

using controls::CleanEntry;
using controls::EntryKind;

namespace {

// Builds the long pastes, up to 20000 characters, without writing them out.
QString Repeat(char c, int n) { return QString(n, QChar(c)); }

TEST(CleanEntry, KeepsAPasteUpToTheLargestDouble) {
  const struct {
    const char* name;
    EntryKind kind;
    QString pasted;
    QString kept;
    // Position in the pasted text of the first character dropped, or -1 when the whole paste is
    // kept; "1.8e308" keeps "1.8e30" and drops index 6, the last 8.
    qsizetype firstRemoved;
  } cases[] = {
      {"309 ones hold, the 310th does not", EntryKind::Whole, Repeat('1', 310), Repeat('1', 309),
       309},
      {"309 twos are past the largest", EntryKind::Whole, Repeat('2', 309), Repeat('2', 308), 308},
      {"a long run of zeros is zero", EntryKind::Whole, Repeat('0', 20000), Repeat('0', 20000), -1},
      {"the largest itself", EntryKind::Real, "1.7976931348623157e308", "1.7976931348623157e308",
       -1},
      {"just past it", EntryKind::Real, "1.8e308", "1.8e30", 6},
      {"a fraction never tips it over", EntryKind::Real, "1" + Repeat('0', 308) + ".99999",
       "1" + Repeat('0', 308) + ".99999", -1},
      {"a tiny mantissa with a huge exponent", EntryKind::Real,
       "0." + Repeat('0', 20000) + "1e20310", "0." + Repeat('0', 20000) + "1e2031", 20008},
      {"digits refused at the edge, one after another", EntryKind::Whole, "8" + Repeat('0', 2000),
       "8" + Repeat('0', 307), 308},
      {"exponent zeros at the edge change nothing", EntryKind::Real,
       "1" + Repeat('0', 308) + "e" + Repeat('0', 2000),
       "1" + Repeat('0', 308) + "e" + Repeat('0', 2000), -1},
      {"a negative exponent keeps any mantissa", EntryKind::Real, "9e-99999999999",
       "9e-99999999999", -1},
  };
  // A plain loop rather than a parameterized suite, so the name streamed after each check tells
  // which row failed. A double tops out near 1.797e308: 309 ones is about 1.11e308 and fits, but
  // 309 twos is about 2.22e308, so only 308 are kept.
  for (const auto& c : cases) {
    const controls::CleanedEntry cleaned = CleanEntry(c.pasted, c.kind);
    EXPECT_EQ(cleaned.text, c.kept) << c.name;
    EXPECT_EQ(cleaned.firstRemoved, c.firstRemoved) << c.name;
  }
}

}  // namespace
