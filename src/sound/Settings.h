// SPDX-License-Identifier: MIT
// The settings dialog: the sound options, restored from "Setup.Tuv" when the dialog is
// created and written there when it is destroyed. It decides what plays (its options, the order,
// the music timer's next piece, the click); sound::Music plays it.
// The controls are the only place the sound settings live while the program runs.
#pragma once

#include "controls/VForm.h"

namespace controls {
class Session;
}
namespace sound {
class Music;
}

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class VRadioButton;
}

class TSettings : public controls::VForm {
    Q_OBJECT
public:
    TSettings(controls::Session& session, sound::Music& music);
    ~TSettings() override;

    static constexpr int kClientWidth = 361;
    static constexpr int kClientHeight = 189;

    // The rows of MusicOrder: 0 "Rand", then the six fixed orders.
    static const QStringList kOrderRows;

    // The three pieces, numbered 1 to 3.
    static QString PieceFile(int piece);         // "music1.mid" ...
    static int PieceLength(int piece);           // the timer period that goes with the piece, ms
    static int PieceOf(const QString& fileName); // 0 when the name is none of the three
    // The piece a fixed order row (1 to 6) starts with, and the one it plays after `piece`.
    static int FirstPiece(int row);
    static int NextPiece(int row, int piece);
    // Seeds the generator with the calendar second, then draws: 1, 2 or 3.
    static int RandomPiece();

    // ---- controls, named as the form names them ----
    QLabel* Label2;
    QLineEdit* Edit1; // the piece that plays now, or "No music"
    QGroupBox* GroupBox1;
    controls::VRadioButton* music1Option;
    controls::VRadioButton* music2Option;
    controls::VRadioButton* music3Option;
    QLabel* Label1;
    controls::VRadioButton* ChangeOrder;
    QComboBox* MusicOrder;
    controls::VRadioButton* musicOffOption;
    QGroupBox* GroupBox2;
    controls::VRadioButton* SoundsOn;
    controls::VRadioButton* SoundsOff;
    QPushButton* Button1;

    // ---- handlers ----
    void FormCreate();  // restores the options from the settings file
    void FormDestroy(); // writes the settings file
    void onMusic1();
    void onMusic2();
    void onMusic3();
    void onMusicOff();
    void ChangeOrderClick();
    void MusicOrderChange();
    void Playtime1Timer(); // the music timer: the piece has played its length

    // Starts a piece: shows its name, restarts the background player with it and gives
    // the music timer the piece's play length.
    void PlayMusicFile(const QString& fileName, int playLength);
    void PlayPiece(int piece) { PlayMusicFile(PieceFile(piece), PieceLength(piece)); }
    bool soundsOn() const;
    // The spinners' click, when the sounds are on.
    void PlayClick();

private:
    void buildControls();
    void bindHandlers();

    controls::Session& session_;
    sound::Music& music_;
    bool restoring_ = false; // while FormCreate applies the stored options
};
