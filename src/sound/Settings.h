// The settings dialog: the sound options, restored from "Setup.Tuv" when the dialog is
// created and written there when it is destroyed; the music follows its option events.
#pragma once

#include "app/Forms.h"
#include "controls/VForm.h"

class TSettings : public controls::VForm {
    Q_OBJECT
public:
    explicit TSettings(AppForms& forms);
    ~TSettings() override;

    // Starts a piece: shows its name, restarts the background player with it and gives
    // the music timer the piece's play length.
    void PlayMusicFile(const QString& fileName, int playLength);
    bool soundsOn() const;

private:
    AppForms& forms_;
};
