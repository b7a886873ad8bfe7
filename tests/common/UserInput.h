// SPDX-License-Identifier: MIT
// A user's hand on a window's controls, as the app tests drive them.
#pragma once

#include "controls/VEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QTest>

namespace testfixture {

// The user clicks into an edit, selects what is there and types over it; to type nothing,
// presses Backspace.
inline void TypeInto(controls::VEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// The user picks an entry of a drop-down list by typing the start of its text (no space:
// that opens the list).
inline void PickByTyping(QComboBox* list, const QString& start) {
    list->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(list, start);
    QCOMPARE(list->currentText().left(start.size()), start);
}

// The user tabs to a check box and presses Space.
inline void Toggle(QCheckBox* box) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
}

} // namespace testfixture
