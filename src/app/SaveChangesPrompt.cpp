// SPDX-License-Identifier: MIT
#include "SaveChangesPrompt.h"

#include "controls/Fonts.h"
#include "controls/VPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

TSaveChangesPrompt::TSaveChangesPrompt()
    : VForm(QCoreApplication::translate("TSaveChangesPrompt", "Save changes?"), QSize(256, 96),
            Border::DialogNoIcons) {
    setObjectName(QStringLiteral("VarmisForm"));
    setFont(controls::SansSerifFont(11));
    Panel1 = new controls::VPanel(this, controls::Bevel::Raised);
    Panel1->setGeometry(20, 11, 217, 41);
    Label1 = new QLabel(QCoreApplication::translate("TSaveChangesPrompt",
                                                    "You didn't save your modifications, do you"),
                        Panel1);
    Label1->setGeometry(9, 6, 198, 13);
    Label2 = new QLabel(QCoreApplication::translate("TSaveChangesPrompt", "want to save them now?"),
                        Panel1);
    Label2->setGeometry(51, 22, 116, 13);
    // The free font runs wider than the old one: each line takes its text's width and stays
    // centred in the panel, as the two lines stood.
    for (QLabel* label : {Label1, Label2}) {
        const int width = std::max(label->width(), label->sizeHint().width());
        label->setGeometry((Panel1->width() - width) / 2, label->y(), width, label->height());
    }
    Button1 = new QPushButton(QCoreApplication::translate("TSaveChangesPrompt", "Save"), this);
    Button1->setGeometry(32, 65, 75, 25);
    Button2 =
        new QPushButton(QCoreApplication::translate("TSaveChangesPrompt", "Don't save"), this);
    Button2->setGeometry(150, 65, 75, 25);
    bindButton(Button1, 1);
    bindButton(Button2, 2);
    // No escape button: "Don't save" drops the changes, so Escape must not answer for the user.
    setTabOrder(Button1, Button2);
    setFirstField(Button1); // "Save" every time, whatever answered the last question
}
