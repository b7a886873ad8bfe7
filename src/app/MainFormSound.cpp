// SPDX-License-Identifier: MIT
// The spinners' click. Whether it sounds is the settings dialog's to decide.
#include "MainForm.h"

#include "sound/Settings.h"

void TMainForm::onSpinnerClick() {
    if (forms_.Settings) forms_.Settings->PlayClick();
}
