// SPDX-License-Identifier: MIT
#include "VRadioButton.h"

namespace controls {

VRadioButton::VRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit chosen();
    });
}

void VRadioButton::setChosen(bool chosen) {
    if (chosen) {
        setChecked(true);
        return;
    }
    // An exclusive button cannot be unchecked directly.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

} // namespace controls
