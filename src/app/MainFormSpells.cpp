// SPDX-License-Identifier: MIT
// Opening the spell book of the shown hero.
#include "MainForm.h"

#include "controls/SaveMessages.h"
#include "savefile/SaveFile.h"
#include "spells/SpellsList.h"

#include <QComboBox>

void TMainForm::onSpells() {
    const std::string path = openSavePath();
    if (!savefile::SaveKindOf(path)) return;

    std::array<int, savefile::kSpellCount> area{};
    // Goes by shownHeroList_, as the compare and the save do, so the book belongs to the hero in
    // the fields.
    const savefile::Outcome read =
        savefile::ReadSpellArea(path, shownHeroList_->currentIndex(), area);
    if (!read.ok()) {
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return;
    }
    TSpellsList* book = forms_.SpellsList;
    // The area goes in first: showModal returns only once the book is closed.
    book->ShowArea(area);
    book->showModal();
}
