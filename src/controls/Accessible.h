// SPDX-License-Identifier: MIT
// What a screen reader is told about our controls beyond what Qt tells it. On Linux Qt names a
// drop-down list by the entry it shows, so "Army slot 2 creature" would be read as "Boar";
// a VList (or any other class of ours derived from QComboBox) given an accessible name is told
// by that name, its entry as its value. Qt's own interface answers for a plain QComboBox first.
#pragma once

#include <QComboBox>

namespace controls {

// Once, before the first window is shown.
void InstallAccessibleNames();

// A drop-down list that a screen reader tells by its accessible name.
class VList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

} // namespace controls
