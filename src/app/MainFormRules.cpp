// SPDX-License-Identifier: MIT
// The rules that run while the number boxes and creature lists are edited.
#include "MainForm.h"

#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "savefile/Creatures.h"

#include <QComboBox>

namespace {
// Matches one to four zeros; empty text and five zeros do not match, so callers test for empty
// text themselves.
bool IsAllZeros(const QString& text) {
    return text == QLatin1String("0") || text == QLatin1String("00") ||
           text == QLatin1String("000") || text == QLatin1String("0000");
}
} // namespace

void TMainForm::showModified(Modified state) {
    statusLine_->setPanelText(1, state == Modified::NoFile ? QString()
                                 : state == Modified::Yes  ? kModified
                                                           : kNotModified);
}

// Reads the save again on each call, so the fields are compared with the file as it stands, not
// with the values last loaded.
void TMainForm::showModifiedState() {
    showModified(heroFieldsDiffer() ? Modified::Yes : Modified::No);
}

void TMainForm::digitTest(controls::VEdit* edit) {
    if (controls::ClearUnlessDigits(edit)) ShowMessage(controls::kOnlyNumbers);
}

void TMainForm::onSkillChange(int skill) {
    digitTest(skills_[skill].edit);
    showModifiedState();
}

// "00" must not stay: heroFieldsDiffer wants the exact decimal and would count it as a change from
// a stored 0.
void TMainForm::onSkillExit(int skill) {
    controls::VEdit* edit = skills_[skill].edit;
    if (edit->text().isEmpty() || edit->text() == QLatin1String("00"))
        edit->setText(QStringLiteral("0"));
}

// Each step reads the text afresh: the nested runs of the earlier steps may have changed it.
void TMainForm::onCountChange(int slot) {
    controls::VEdit* count = army_[slot].count;
    QComboBox* list = army_[slot].list;
    digitTest(count);
    if (count->text() == QLatin1String("0")) list->setCurrentIndex(savefile::kNoCreatureRow);
    // heroFieldsDiffer takes "0" as equal to a stored 65535, so this rewrite alone does not mark
    // the hero as modified.
    if (count->text() == QLatin1String("65535")) count->setText(QStringLiteral("0"));
    const QString text = count->text();
    // A count needs a creature: typing 12 beside the no-creature row picks the archer row, while
    // "00" leaves the list alone.
    if (!text.isEmpty() && !IsAllZeros(text) && list->currentIndex() == savefile::kNoCreatureRow)
        list->setCurrentIndex(savefile::kArcherRow);
    showModifiedState();
}

void TMainForm::onCountExit(int slot) {
    controls::VEdit* count = army_[slot].count;
    if (count->text().isEmpty() || IsAllZeros(count->text())) count->setText(QStringLiteral("0"));
}

// The same pairing from the list's side: no creature forces the count to 0, and a creature raises
// "0" to 1 but keeps a 12.
void TMainForm::onCreatureChange(int slot) {
    controls::VEdit* count = army_[slot].count;
    if (army_[slot].list->currentIndex() == savefile::kNoCreatureRow)
        count->setText(QStringLiteral("0"));
    else if (count->text() == QLatin1String("0"))
        count->setText(QStringLiteral("1"));
    showModifiedState();
}
