// The look of the board field: its colours and the characters of a filled and an empty cell, as
// the editing screen shows them and as zokboards draws its pictures of boards.
#pragma once

#include "console/console.h"

constexpr i16 field_attr = 31;    // bright white on blue
constexpr i16 filled_char = 177;  // the medium shade
constexpr i16 empty_char = 32;
