// SPDX-License-Identifier: MIT
// "Save changes?": asked when another hero is picked while the shown one has changes.
#pragma once

#include "controls/VForm.h"

class QLabel;
class QPushButton;
namespace controls {
class VPanel;
}

class TSaveChangesPrompt : public controls::VForm {
    Q_OBJECT
public:
    TSaveChangesPrompt();

    controls::VPanel* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1; // "Save", modal result 1
    QPushButton* Button2; // "Don't save", modal result 2
};
