// SPDX-License-Identifier: MIT
// Moving a hero between the save and the fields: load, compare, save, abandon.
#include "MainForm.h"

#include "controls/ErrorBox.h"
#include "controls/SaveBrowser.h"
#include "controls/SaveMessages.h"
#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "savefile/Creatures.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveFile.h"

#include <QComboBox>

namespace {
// The list row for a stored code; a code without a row leaves no row selected.
int RowForCode(int code) {
    const int row = savefile::CreatureCodeToIndex(code);
    return row >= 0 && row < savefile::kCreatureCount ? row : -1;
}

// A text matches a stored value when it is exactly its decimal, or "0" against `zeroAlias`.
bool TextMatches(const QString& text, int stored, int zeroAlias) {
    return text == QString::number(stored) || (text == QLatin1String("0") && stored == zeroAlias);
}
} // namespace

void TMainForm::showFields(const savefile::HeroFields& fields) {
    loadedFields_ = fields;
    showingFields_ = true;
    for (int i = 0; i < savefile::kArmySlotCount; ++i)
        army_[i].count->setText(QString::number(fields.counts[i]));
    for (int i = 0; i < savefile::kArmySlotCount; ++i)
        army_[i].list->setCurrentIndex(RowForCode(fields.codes[i]));
    for (int i = 0; i < savefile::kSkillCount; ++i)
        skills_[i].edit->setText(QString::number(fields.skills[i]));
    showingFields_ = false;
    startHistory(); // undo goes back as far as what was loaded
}

bool TMainForm::loadHeroFields() {
    const std::string path = openSavePath();
    if (!savefile::SaveKindOf(path)) return false;
    savefile::HeroFields fields;
    const savefile::Outcome read =
        savefile::ReadHeroFields(path, heroList_->currentIndex(), fields);
    if (!read.ok()) {
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return false;
    }
    showFields(fields);
    return true;
}

bool TMainForm::heroFieldsDiffer() {
    const std::string path = openSavePath();
    if (!savefile::SaveKindOf(path)) return false;
    savefile::HeroFields stored;
    const savefile::Outcome read =
        savefile::ReadHeroFields(path, shownHeroList_->currentIndex(), stored);
    if (!read.ok()) {
        // The fields cannot be shown to match a file that cannot be read: keep them as changes.
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return true;
    }
    bool differ = false; // every field is looked at, every time
    for (int i = 0; i < savefile::kArmySlotCount; ++i)
        if (!TextMatches(army_[i].count->text(), stored.counts[i], 65535)) differ = true;
    for (int i = 0; i < savefile::kArmySlotCount; ++i) {
        const int row = army_[i].list->currentIndex();
        if (row < 0 || row != savefile::CreatureCodeToIndex(stored.codes[i])) differ = true;
    }
    for (int i = 0; i < savefile::kSkillCount; ++i)
        if (!TextMatches(skills_[i].edit->text(), stored.skills[i], 255)) differ = true;
    return differ;
}

bool TMainForm::saveHeroFields() {
    const std::string path = openSavePath();
    if (!savefile::SaveKindOf(path)) return false;
    if (!heroFieldsDiffer()) {
        ShowMessage(tr("No changes made!"));
        return true;
    }
    // Every text is converted before the file is opened, so a bad one writes nothing.
    savefile::HeroFields values;
    for (int i = 0; i < savefile::kArmySlotCount; ++i)
        values.counts[i] = controls::StrToInt(army_[i].count->text()) & 0xFFFF;
    for (int i = 0; i < savefile::kArmySlotCount; ++i) {
        const int row = army_[i].list->currentIndex();
        // A slot showing no row holds a code we do not know: keep it rather than replace it.
        values.codes[i] =
            row < 0 ? savefile::kKeepStoredCode : savefile::CreatureIndexToCode(row) & 0xFF;
    }
    for (int i = 0; i < savefile::kSkillCount; ++i)
        values.skills[i] = controls::StrToInt(skills_[i].edit->text()) & 0xFF;

    const savefile::Outcome written = savefile::WriteHeroFields(
        path, shownHeroList_->currentIndex(), values, loadedFields_ ? &*loadedFields_ : nullptr);
    if (written.status == savefile::Status::Changed) {
        // The hero list holds the names' bytes as Latin-1; the rest of the text is ASCII.
        SayChangedByAnother(
            *this,
            tr("The save was changed by another program since %1 was read: nothing was written. "
               "Pick the hero again to see the save as it is now.")
                .arg(shownHeroList_->currentText()));
        return false;
    }
    if (!written.ok()) {
        ShowMessage(DescribeFailure(written, SaveAction::Writing));
        return false;
    }
    // What the save holds now is what the next save goes over.
    for (int i = 0; i < savefile::kArmySlotCount; ++i)
        if (values.codes[i] == savefile::kKeepStoredCode && loadedFields_)
            values.codes[i] = loadedFields_->codes[i];
    loadedFields_ = values;
    startHistory(); // and no further back than what was saved
    showModified(Modified::No);
    ShowMessage(tr("Skills and armies saved"));
    return true;
}

void TMainForm::onSaveChanges() {
    (void)saveHeroFields(); // panel 0 says how it went
}

void TMainForm::onAbandonChanges() {
    if (!savefile::SaveKindOf(openSavePath())) return;
    if (!heroFieldsDiffer()) {
        ShowMessage(tr("No changes made!"));
        return;
    }
    if (!loadHeroFields()) return;
    ShowMessage(tr("Changes Abandoned"));
    showModified(Modified::No);
}
