// Opening the spell book of the shown hero.
#include "MainForm.h"

#include "controls/SaveMessages.h"
#include "savefile/SaveFile.h"
#include "spells/SpellTable.h"
#include "spells/SpellsList.h"

#include <QCheckBox>
#include <QComboBox>

void TMainForm::SpellsClick() {
    const std::string path = openSavePath();
    savefile::HeroTableLayout layout{};
    if (savefile::GetHeroTableLayout(path, layout)) return;

    std::array<int, savefile::kSpellCount> area{};
    const savefile::Outcome read =
        savefile::ReadSpellArea(path, PiiloSankari->currentIndex(), area);
    if (!read.ok()) {
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return;
    }
    // Every box is set, so no tick of an earlier showing survives. A byte past the end of
    // the file reads as -1, which is not 0 and so counts as in the book.
    TSpellsList* book = forms_.SpellsList;
    for (const spells::Spell& spell : spells::kSpells)
        book->box(spell.number)
            ->setCheckState(area[spells::AreaIndex(spell)] != 0 ? Qt::Checked : Qt::Unchecked);
    book->showModal();
}
