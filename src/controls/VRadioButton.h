// SPDX-License-Identifier: MIT
// A radio button whose choice can also be cleared from code; chosen() runs whenever it
// becomes chosen (by the user or the program), never when it is cleared or already chosen.
#pragma once

#include <QRadioButton>

namespace controls {

class VRadioButton : public QRadioButton {
    Q_OBJECT
public:
    VRadioButton(const QString& caption, QWidget* parent);
    void setChosen(bool chosen);

signals:
    void chosen();
};

} // namespace controls
