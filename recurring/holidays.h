#pragma once
// The predefined holidays offered by the holiday picker, as store lines.
#include <QStringList>

namespace orv {

// Sorted by name. Each line is the name in 120 columns followed by its formula: fixed-date
// and nth-weekday formulas padded to 10 columns, keywords unpadded (so "Easter" is 127
// characters long and "Good Friday" and "Palm Sunday" 131).
const QStringList& BuiltInHolidays();

} // namespace orv
