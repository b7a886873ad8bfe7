// SPDX-License-Identifier: MIT
// Picking another hero, with the question about unsaved changes.
#include "MainForm.h"

#include "SaveChangesPrompt.h"
#include "controls/VStatusBar.h"

#include <QComboBox>

void TMainForm::onHeroChange() {
    if (heroFieldsDiffer()) {
        // The selector names the hero whose changes are at stake while the question is up.
        heroList_->hide();
        shownHeroList_->show();
        forms_.SaveChangesPrompt->showModal();
    }
    heroList_->show();
    shownHeroList_->hide();
    // A question never asked is not made for this: it holds no answer yet.
    TSaveChangesPrompt* question = forms_.SaveChangesPrompt.made();
    if (question && question->modalResult() == controls::kModalOk) {
        question->setModalResult(controls::kModalNone);
        // The save goes by shownHeroList_, the hero shown so far. Should it fail, stay on
        // that hero so its changes are not dropped with the switch.
        if (!saveHeroFields()) {
            heroList_->setCurrentIndex(shownHeroList_->currentIndex());
            return;
        }
    }
    if (!loadHeroFields()) {
        // The fields still hold the earlier hero: keep the selector on it too.
        heroList_->setCurrentIndex(shownHeroList_->currentIndex());
        showModifiedState();
        return;
    }
    showModified(Modified::No);
    shownHeroList_->setCurrentIndex(heroList_->currentIndex());
}
