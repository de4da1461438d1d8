#pragma once
// Where each digit key of the keypad picture lies: the keypad maps clicks by these bands and
// the picture tool draws each key inside its band, so both read this one table.
#include <array>

struct KeyBand {
  int after;   // the first x of the band is after + 1
  int before;  // the last x of the band is before - 1
};

constexpr std::array<KeyBand, 10> kKeyBands{{{0, 52},
                                             {57, 100},
                                             {106, 156},
                                             {163, 212},
                                             {217, 275},
                                             {280, 330},
                                             {335, 385},
                                             {391, 440},
                                             {447, 496},
                                             {503, 549}}};
