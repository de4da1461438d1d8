#pragma once
// Where the labelled numeric entry puts its label, field and arrows, and how large it becomes:
// a pure function of the layout codes, the margin and the three parts' sizes.
#include <QSize>
#include <optional>

namespace controls {

// The label's place: 0 above the field, 1 left of it, 2 right of it, 3 below it.
// The arrows' side, read only with the label above or below: 0 right of the field, 1 left.
struct ArrangementInput {
  int dispoLeg = 0;
  int dispoArrow = 0;
  int margin = 0;
  QSize label;
  QSize field;
  QSize arrows;
};

// What an arrangement sets; what it leaves alone stays empty.
struct Arrangement {
  std::optional<int> labelLeft, labelTop;
  std::optional<int> fieldLeft, fieldTop;
  std::optional<int> arrowsLeft, arrowsTop;
  std::optional<int> width, height;
  bool operator==(const Arrangement&) const = default;
};

Arrangement Arrange(const ArrangementInput& input);

}  // namespace controls
