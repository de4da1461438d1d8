#include "controls/Arrangement.h"

namespace controls {

namespace {

// Parts are centred on one another by halves with the fraction dropped.
int Centred(int start, int room, int size) { return int(start + (room - size) / 2.0); }

struct Parts {
  int M, Lw, Lh, Fw, Fh, Aw, Ah, R;
};

// The label above the row of field and arrows.
void LabelAbove(const Parts& p, Arrangement& a) {
  a.labelTop = p.M + 1;
  if (p.Fh < p.Ah) {
    a.arrowsTop = *a.labelTop + p.Lh;
    a.fieldTop = Centred(*a.labelTop + p.Lh, p.Ah, p.Fh);
    a.height = *a.arrowsTop + p.Ah + p.M + 2;
  } else {
    a.fieldTop = *a.labelTop + p.Lh;
    a.arrowsTop = Centred(*a.fieldTop, p.Fh, p.Ah);
    a.height = *a.fieldTop + p.Fh + p.M + 2;
  }
}

// The label below the row.
void LabelBelow(const Parts& p, Arrangement& a) {
  if (p.Fh < p.Ah) {
    a.arrowsTop = p.M + 1;
    a.fieldTop = Centred(p.M + 1, p.Ah, p.Fh);
    a.labelTop = *a.arrowsTop + p.Ah;
  } else {
    a.fieldTop = p.M + 1;
    a.arrowsTop = Centred(*a.fieldTop, p.Fh, p.Ah);
    a.labelTop = *a.fieldTop + p.Fh;
  }
  a.height = *a.labelTop + p.Lh + p.M + 2;
}

// The arrows touching the field's right side; the narrower of label and row is centred.
void ArrowsRight(const Parts& p, Arrangement& a) {
  if (p.Lw < p.R) {
    a.fieldLeft = p.M + 1;
    a.labelLeft = Centred(p.M + 1, p.R, p.Lw);
    a.arrowsLeft = *a.fieldLeft + p.Fw;
    a.width = *a.fieldLeft + p.R + 3 + 2 * p.M + 4;
  } else {
    a.labelLeft = p.M + 1;
    a.fieldLeft = Centred(*a.labelLeft, p.Lw, p.R);
    a.arrowsLeft = *a.fieldLeft + p.Fw;
    a.width = *a.labelLeft + p.Lw + 2 * p.M + 4;
  }
}

// The arrows, 3 pixels, then the field.
void ArrowsLeft(const Parts& p, Arrangement& a) {
  if (p.Lw < p.R) {
    a.labelLeft = Centred(p.M + 1, p.R, p.Lw);
    a.arrowsLeft = p.M + 4;
    a.fieldLeft = *a.arrowsLeft + p.Aw + 3;
    a.width = *a.arrowsLeft + p.R + 2 * p.M + 4;
  } else {
    a.labelLeft = p.M + 1;
    a.arrowsLeft = Centred(*a.labelLeft, p.Lw, p.R);
    a.fieldLeft = *a.arrowsLeft + p.Aw + 3;
    a.width = *a.labelLeft + p.Lw + 2 * p.M + 4;
  }
}

// One row centred on its tallest part; a tie goes to the label, then to the field.
void CentreRow(const Parts& p, Arrangement& a) {
  int tallest = p.Lh;
  if (p.Fh > tallest) tallest = p.Fh;
  if (p.Ah > tallest) tallest = p.Ah;
  const int top = p.M + 1;
  a.labelTop = Centred(top, tallest, p.Lh);
  a.fieldTop = Centred(top, tallest, p.Fh);
  a.arrowsTop = Centred(top, tallest, p.Ah);
  a.height = tallest + 2 + 2 * p.M;
}

}  // namespace

Arrangement Arrange(const ArrangementInput& in) {
  const Parts p{in.margin,          in.label.width(),
                in.label.height(),  in.field.width(),
                in.field.height(),  in.arrows.width(),
                in.arrows.height(), in.arrows.width() + 3 + in.field.width()};
  Arrangement a;
  switch (in.dispoLeg) {
    case 0:
    case 3:
      in.dispoLeg == 0 ? LabelAbove(p, a) : LabelBelow(p, a);
      if (in.dispoArrow == 0) ArrowsRight(p, a);
      if (in.dispoArrow == 1) ArrowsLeft(p, a);
      break;
    case 1:
      a.labelLeft = p.M + 1;
      a.fieldLeft = *a.labelLeft + p.Lw;
      a.arrowsLeft = *a.fieldLeft + p.Fw;
      a.width = *a.arrowsLeft + p.Aw + p.M + 6;
      CentreRow(p, a);
      break;
    case 2:
      a.arrowsLeft = p.M + 4;
      a.fieldLeft = *a.arrowsLeft + p.Aw + 3;
      a.labelLeft = *a.fieldLeft + p.Fw + 3;
      a.width = *a.labelLeft + p.Lw + p.M + 2;
      CentreRow(p, a);
      break;
    default:
      break;
  }
  return a;
}

}  // namespace controls
