// SPDX-License-Identifier: MIT
// The old fonts asked for by name, mapped to metric-close free fonts at the same pixel height.
#pragma once

#include <QFont>

namespace controls {

// Maps "MS Sans Serif" and "Times New Roman" to Liberation Sans and Liberation Serif.
void InstallFontSubstitutes();

QFont SansSerifFont(int pixelSize = 11, bool bold = false);
QFont SerifFont(int pixelSize, bool bold = false);

} // namespace controls
