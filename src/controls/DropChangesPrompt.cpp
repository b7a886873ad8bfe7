// SPDX-License-Identifier: MIT
#include "DropChangesPrompt.h"

#include "Fonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace controls {

TDropChangesPrompt::TDropChangesPrompt()
    : VForm(QCoreApplication::translate("TDropChangesPrompt", "Drop changes?"), QSize(300, 96),
            Border::DialogNoIcons) {
    setObjectName(QStringLiteral("DropChangesPrompt"));
    setFont(SansSerifFont(11));
    Question = new QLabel(QCoreApplication::translate(
                              "TDropChangesPrompt",
                              "The changes in this window are not saved.\nClose it and drop them?"),
                          this);
    Question->setGeometry(16, 12, 268, 36);
    Question->setAlignment(Qt::AlignCenter);
    DropButton =
        new QPushButton(QCoreApplication::translate("TDropChangesPrompt", "&Drop changes"), this);
    DropButton->setObjectName(QStringLiteral("Drop"));
    DropButton->setGeometry(40, 62, 100, 25);
    KeepButton =
        new QPushButton(QCoreApplication::translate("TDropChangesPrompt", "&Keep editing"), this);
    KeepButton->setObjectName(QStringLiteral("Keep"));
    KeepButton->setGeometry(160, 62, 100, 25);
    bindButton(DropButton, kModalOk);
    bindButton(KeepButton, kModalCancel);
    setEscapeButton(KeepButton);
    setTabOrder(KeepButton, DropButton);
    setFirstField(KeepButton); // every showing, whatever answered the last one
}

} // namespace controls
