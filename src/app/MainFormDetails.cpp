// SPDX-License-Identifier: MIT
// The hero details, kingdoms, towns, backups and world map windows, opened from the File menu.
#include "MainForm.h"

#include "SaveChangesPrompt.h"
#include "controls/VStatusBar.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"
#include "kingdom/WorldMap.h"

#include <QComboBox>
#include <QListWidget>

bool TMainForm::settleEdits() {
    if (!heroFieldsDiffer()) return true;
    TSaveChangesPrompt* question = forms_.SaveChangesPrompt;
    question->showModal();
    const bool save = question->modalResult() == controls::kModalOk;
    // The hero switch acts on a "Save" it finds; it must find this one spent.
    question->setModalResult(controls::kModalNone);
    if (save) return saveHeroFields();
    // "Don't save": the fields go back to what the save holds, as after a switch.
    if (!loadHeroFields()) return false;
    showModified(Modified::No);
    return true;
}

void TMainForm::onDetails() {
    if (openSavePath().empty() || !settleEdits()) return;
    THeroDetails* details = forms_.HeroDetails;
    if (!details->loadHero()) return;
    if (details->showModal() != controls::kModalOk) return;
    // An artifact may have moved the stored skills: show what the save holds now.
    if (loadHeroFields()) showModified(Modified::No);
}

void TMainForm::onKingdoms() {
    if (openSavePath().empty()) return;
    TKingdoms* kingdoms = forms_.Kingdoms;
    if (!kingdoms->loadKingdoms()) return;
    kingdoms->showModal();
}

void TMainForm::onTowns() {
    // The main window's unsaved hero edits are settled first, as before "Hero details".
    if (openSavePath().empty() || !settleEdits()) return;
    TTowns* towns = forms_.Towns;
    if (!towns->loadTowns()) return;
    towns->showModal();
}

void TMainForm::onBackups() {
    // A copy put back replaces the whole save: the shown hero's edits are settled first.
    if (openSavePath().empty() || !settleEdits()) return;
    TBackupCopies* backups = forms_.BackupCopies;
    if (!backups->loadCopies()) return;
    if (backups->showModal() != controls::kModalOk) return;
    // The save is another file now: read it again, on the same hero.
    const int hero = heroList_->currentIndex();
    const QString said = statusLine_->panelText(0);
    reopenSave(hero);
    ShowMessage(said);
}

void TMainForm::onWorldMap() {
    // Nothing of the map is read before the player asks for it.
    if (openSavePath().empty()) return;
    TWorldMap* map = forms_.WorldMap;
    if (!map->loadMap()) return;
    map->showModal();
}

bool TMainForm::openTown(int index) {
    if (openSavePath().empty() || !settleEdits()) return false;
    TTowns* towns = forms_.Towns;
    if (!towns->loadTowns()) return false;
    for (int row = 0; row < towns->townList()->count(); ++row)
        if (towns->townList()->item(row)->data(Qt::UserRole).toInt() == index)
            towns->townList()->setCurrentRow(row);
    towns->showModal();
    return true;
}

bool TMainForm::pickHero(int slot) {
    if (openSavePath().empty() || slot < 0 || slot >= heroList_->count()) return false;
    // As a pick in the hero list: the question about the shown hero's edits comes first.
    heroList_->setCurrentIndex(slot);
    onHeroChange();
    return heroList_->currentIndex() == slot;
}
