#pragma once
// The numeric entry field's range warnings in the three languages.
#include <QString>
#include <optional>

namespace controls {

struct RangeTemplates {
  // Each holds one ","; the entered value goes there.
  QString below;
  QString above;
};

// The templates of a language index (0 English, 1 French, 2 German); none for any other.
std::optional<RangeTemplates> RangeTemplatesFor(int langageIndex);

// The template's text before its first ",", the value, the text up to a second "," or the
// end, the bound and ")".
QString RangeWarningText(const QString& templateText, const QString& value, const QString& bound);

}  // namespace controls
