// The music timer and the spinners' click. The settings they follow live in the settings
// dialog's controls; the piece that plays now is known only by the dialog's Edit1.
#include "MainForm.h"

#include "Folders.h"
#include "controls/VRadioButton.h"
#include "sound/MediaPlayer.h"
#include "sound/Settings.h"

#include <QComboBox>
#include <QLineEdit>

void TMainForm::Playtime1Timer() {
    TSettings* settings = forms_.Settings;
    if (!settings) return;
    InStartFolder inStart(StartFolder(), BrowsingFolder());

    if (settings->musa1->isChecked() || settings->musa2->isChecked() ||
        settings->musa3->isChecked()) {
        // The same piece again from its start. A player whose open failed has nothing to
        // restart; that failure was reported when it happened.
        if (Taustamusiikki->isOpen()) {
            Taustamusiikki->rewind();
            Taustamusiikki->play();
        }
    }
    if (settings->ChangeOrder->isChecked()) {
        const int row = settings->MusicOrder->currentIndex();
        if (row == 0) {
            settings->PlayPiece(TSettings::RandomPiece());
        } else if (row > 0) {
            const int current = TSettings::PieceOf(settings->Edit1->text());
            if (current != 0) settings->PlayPiece(TSettings::NextPiece(row, current));
        }
    }
}

void TMainForm::HymuuttajaClick() {
    // A click sound that failed to open at start-up leaves the editor silent.
    if (forms_.Settings && forms_.Settings->soundsOn() && Klikkaus->isOpen()) Klikkaus->play();
}
