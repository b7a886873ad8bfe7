// SPDX-License-Identifier: MIT
// The hero details, kingdoms and towns windows, opened from the File menu.
#include "MainForm.h"

#include "VarmisForm.h"
#include "controls/VStatusBar.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"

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
