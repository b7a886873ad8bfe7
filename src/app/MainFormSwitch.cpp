// SPDX-License-Identifier: MIT
// Picking another hero, with the question about unsaved changes.
#include "MainForm.h"

#include "VarmisForm.h"
#include "controls/VStatusBar.h"

#include <QComboBox>

void TMainForm::SankariChange() {
    TVarmisForm* question = forms_.VarmisForm;
    if (HeroFieldsDiffer()) {
        // The selector names the hero whose changes are at stake while the question is up.
        Sankari->hide();
        PiiloSankari->show();
        question->showModal();
    }
    Sankari->show();
    PiiloSankari->hide();
    if (question->modalResult() == controls::kModalOk) {
        question->setModalResult(controls::kModalNone);
        // The save goes by PiiloSankari, the hero shown so far. Should it fail, stay on
        // that hero so its changes are not dropped with the switch.
        if (SaveHeroFields()) {
            Sankari->setCurrentIndex(PiiloSankari->currentIndex());
            return;
        }
    }
    if (LoadHeroFields()) {
        // The fields still hold the earlier hero: keep the selector on it too.
        Sankari->setCurrentIndex(PiiloSankari->currentIndex());
        ShowModifiedState();
        return;
    }
    StatusBar1->setPanelText(1, kNotModified);
    PiiloSankari->setCurrentIndex(Sankari->currentIndex());
}
