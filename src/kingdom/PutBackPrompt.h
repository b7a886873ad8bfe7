// SPDX-License-Identifier: MIT
// "Put this copy back?": what putting the picked copy back will change in the save, asked
// before "Put this copy back" writes. Its first field is "Keep the save", which Escape answers.
#pragma once

#include "controls/VForm.h"

class QLabel;
class QPlainTextEdit;

class TPutBackPrompt : public controls::VForm {
    Q_OBJECT
public:
    TPutBackPrompt();

    // Shows the question for the copy made at `made`, with the changes it brings, one a line.
    void ask(const QString& made, const QStringList& changes);

    QLabel* Question;
    QPlainTextEdit* Changes;
    QPushButton* PutBackButton; // modal result kModalOk
    QPushButton* KeepButton;    // modal result kModalCancel
};
