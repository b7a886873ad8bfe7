// SPDX-License-Identifier: MIT
// The hero details, kingdoms, towns and backups windows, opened from the File menu.
#include "MainForm.h"

#include "VarmisForm.h"
#include "controls/VStatusBar.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"

#include <QComboBox>

bool TMainForm::SettleEdits() {
    if (!HeroFieldsDiffer()) return true;
    TVarmisForm* question = forms_.VarmisForm;
    question->showModal();
    const bool save = question->modalResult() == controls::kModalOk;
    // The hero switch acts on a "Save" it finds; it must find this one spent.
    question->setModalResult(controls::kModalNone);
    if (save) return !SaveHeroFields();
    // "Don't save": the fields go back to what the save holds, as after a switch.
    if (LoadHeroFields()) return false;
    StatusBar1->setPanelText(1, kNotModified);
    return true;
}

void TMainForm::DetailsItemClick() {
    if (openSavePath().empty() || !SettleEdits()) return;
    THeroDetails* details = forms_.HeroDetails;
    if (details->LoadHero()) return;
    if (details->showModal() != controls::kModalOk) return;
    // An artifact may have moved the stored skills: show what the save holds now.
    if (!LoadHeroFields()) StatusBar1->setPanelText(1, kNotModified);
}

void TMainForm::KingdomsItemClick() {
    if (openSavePath().empty()) return;
    TKingdoms* kingdoms = forms_.Kingdoms;
    if (kingdoms->LoadKingdoms()) return;
    kingdoms->showModal();
}

void TMainForm::TownsItemClick() {
    // The main window's unsaved hero edits are settled first, as before "Hero details".
    if (openSavePath().empty() || !SettleEdits()) return;
    TTowns* towns = forms_.Towns;
    if (towns->LoadTowns()) return;
    towns->showModal();
}

void TMainForm::BackupsItemClick() {
    // A copy put back replaces the whole save: the shown hero's edits are settled first.
    if (openSavePath().empty() || !SettleEdits()) return;
    TBackupCopies* backups = forms_.BackupCopies;
    if (backups->LoadCopies()) return;
    if (backups->showModal() != controls::kModalOk) return;
    // The save is another file now: read it again, on the same hero.
    const int hero = Sankari->currentIndex();
    const QString said = StatusBar1->panelText(0);
    reopenSave(hero);
    ShowMessage(said);
}
