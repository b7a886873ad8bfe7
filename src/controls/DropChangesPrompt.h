// SPDX-License-Identifier: MIT
// "Drop changes?": asked when Escape would close a window whose edits are not saved. Its
// first field is "Keep editing", and Escape answers that too, so no key drops edits unasked.
#pragma once

#include "VForm.h"

class QLabel;

namespace controls {

class TDropChangesPrompt : public VForm {
    Q_OBJECT
public:
    TDropChangesPrompt();

    QLabel* Question;
    QPushButton* DropButton; // modal result kModalOk
    QPushButton* KeepButton; // modal result kModalCancel
};

} // namespace controls
