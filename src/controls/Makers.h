// SPDX-License-Identifier: MIT
// The little makers the windows built from tables share: a caption, a drop-down list and the
// plain text of a save-layer table, each as every window makes it.
#pragma once

#include <QString>

#include <string_view>

class QComboBox;
class QLabel;
class QWidget;

namespace controls {

// A text of the save layer's tables as it is written there (a key, a name), untranslated.
QString Text(std::string_view text);

// A one-line caption at x, y, w wide (a line of the window's font high).
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w);

// A drop-down list at x, y, w wide, that a screen reader tells by its accessible name and
// that shows up to 16 entries when it drops down.
QComboBox* MakeList(QWidget* parent, int x, int y, int w);

} // namespace controls
