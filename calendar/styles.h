#pragma once
#include "core/font.h"

namespace orv {

// Two fonts look the same: name, style set and colour are compared, the size is not.
bool SameFont(const TFont& a, const TFont& b);

} // namespace orv
