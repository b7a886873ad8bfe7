// SPDX-License-Identifier: MIT
// The rules that run while the number boxes and creature lists are edited.
#include "MainForm.h"

#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "savefile/Creatures.h"

#include <QComboBox>

namespace {
bool IsAllZeros(const QString& text) {
    return text == QLatin1String("0") || text == QLatin1String("00") ||
           text == QLatin1String("000") || text == QLatin1String("0000");
}
} // namespace

void TMainForm::ShowModifiedState() {
    StatusBar1->setPanelText(1, HeroFieldsDiffer() ? kModified : kNotModified);
}

void TMainForm::DigitTest(controls::VEdit* edit) {
    if (controls::ClearUnlessDigits(edit)) ShowMessage(controls::kOnlyNumbers);
}

void TMainForm::SkillChange(int skill) {
    DigitTest(skills[skill].edit);
    ShowModifiedState();
}

void TMainForm::SkillExit(int skill) {
    controls::VEdit* edit = skills[skill].edit;
    if (edit->text().isEmpty() || edit->text() == QLatin1String("00"))
        edit->setText(QStringLiteral("0"));
}

// Each step reads the text afresh: the nested runs of the earlier steps may have changed it.
void TMainForm::CountChange(int slot) {
    controls::VEdit* count = army[slot].count;
    QComboBox* list = army[slot].list;
    DigitTest(count);
    if (count->text() == QLatin1String("0")) list->setCurrentIndex(savefile::kNoCreatureRow);
    if (count->text() == QLatin1String("65535")) count->setText(QStringLiteral("0"));
    const QString text = count->text();
    if (!text.isEmpty() && !IsAllZeros(text) && list->currentIndex() == savefile::kNoCreatureRow)
        list->setCurrentIndex(savefile::kArcherRow);
    ShowModifiedState();
}

void TMainForm::CountExit(int slot) {
    controls::VEdit* count = army[slot].count;
    if (count->text().isEmpty() || IsAllZeros(count->text())) count->setText(QStringLiteral("0"));
}

void TMainForm::CreatureChange(int slot) {
    controls::VEdit* count = army[slot].count;
    if (army[slot].list->currentIndex() == savefile::kNoCreatureRow)
        count->setText(QStringLiteral("0"));
    else if (count->text() == QLatin1String("0"))
        count->setText(QStringLiteral("1"));
    ShowModifiedState();
}
