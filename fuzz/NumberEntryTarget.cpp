// The numeric field's pass over typed or pasted text, and its reader.
#include <QString>
#include <cmath>

#include "FuzzTargets.h"
#include "controls/NumberEntry.h"

namespace fuzzing {

void NumberEntryTarget(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The first byte picks the kind of number, the rest is the text.
  const controls::EntryKind kind =
      data[0] % 2 ? controls::EntryKind::Real : controls::EntryKind::Whole;
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const std::string shown = text.left(200).toStdString();

  const controls::CleanedEntry cleaned = controls::CleanEntry(text, kind);
  Check(cleaned.text.size() <= text.size(), "cleaning made \"" + shown + "\" longer");
  Check((cleaned.firstRemoved < 0) == (cleaned.text == text),
        "the first removed place disagrees with the text for \"" + shown + "\"");
  if (cleaned.firstRemoved >= 0)
    Check(text.left(cleaned.firstRemoved) == cleaned.text.left(cleaned.firstRemoved),
          "characters before the first refused one changed in \"" + shown + "\"");
  Check(std::isfinite(controls::ReadEntryNumber(cleaned.text)),
        "the cleaned text of \"" + shown + "\" reads as no finite number");

  // What the field keeps, it keeps when typed again.
  const controls::CleanedEntry again = controls::CleanEntry(cleaned.text, kind);
  Check(again.text == cleaned.text && again.firstRemoved < 0,
        "cleaning \"" + shown + "\" twice changed it again");
}

}  // namespace fuzzing
