// SPDX-License-Identifier: MIT
#include "PutBackPrompt.h"

#include "controls/Fonts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Asks whether to put a copy back over the save, listing what would change. The constructor builds
// the fixed parts, and ask() fills in the question and the list, so it has to run before each
// showing or the earlier texts remain. The answer is the modal result: kModalOk to put back,
// kModalCancel to keep, which is also what Escape gives. No save is read or written here.
TPutBackPrompt::TPutBackPrompt()
    : VForm(QCoreApplication::translate("TPutBackPrompt", "Put this copy back?"), QSize(440, 250),
            Border::DialogNoIcons) {
    setObjectName(QStringLiteral("PutBackPrompt"));
    setFont(controls::SansSerifFont(11));
    Question = new QLabel(this);
    Question->setObjectName(QStringLiteral("Question"));
    Question->setGeometry(12, 10, 416, 32);
    Question->setWordWrap(true);
    Changes = new QPlainTextEdit(this);
    Changes->setObjectName(QStringLiteral("Changes"));
    Changes->setGeometry(12, 46, 416, 150);
    Changes->setReadOnly(true);
    Changes->setAccessibleName(QCoreApplication::translate("TPutBackPrompt", "What will change"));
    Question->setBuddy(Changes);
    PutBackButton =
        new QPushButton(QCoreApplication::translate("TPutBackPrompt", "&Put it back"), this);
    PutBackButton->setObjectName(QStringLiteral("PutBack"));
    PutBackButton->setGeometry(92, 210, 120, 28);
    KeepButton =
        new QPushButton(QCoreApplication::translate("TPutBackPrompt", "&Keep the save"), this);
    KeepButton->setObjectName(QStringLiteral("Keep"));
    KeepButton->setGeometry(228, 210, 120, 28);
    bindButton(PutBackButton, controls::kModalOk);
    bindButton(KeepButton, controls::kModalCancel);
    setEscapeButton(KeepButton);
    // Tab goes from Keep to Put back and then to the list, although the list was created first.
    setTabOrder(KeepButton, PutBackButton);
    setTabOrder(PutBackButton, Changes);
    setFirstField(KeepButton); // every showing: the answer that writes nothing
}

// Replaces both texts whole. Each change gets its own line, and an empty list gets a sentence so
// that the box is not blank.
void TPutBackPrompt::ask(const QString& made, const QStringList& changes) {
    Question->setText(
        QCoreApplication::translate("TPutBackPrompt",
                                    "Putting back the copy of %1 changes the save as follows:")
            .arg(made));
    Changes->setPlainText(
        changes.isEmpty()
            ? QCoreApplication::translate("TPutBackPrompt", "Nothing: the save is as this copy is.")
            : changes.join(QLatin1Char('\n')));
}
