// SPDX-License-Identifier: MIT
// The program's sounds: the background music, the spinners' click and the timer that tells
// when a piece has played its length. The settings dialog decides what plays; this plays it.
#pragma once

#include "controls/VTimer.h"
#include "sound/MediaPlayer.h"

#include <QStringList>

#include <memory>

namespace sound {

class Music {
public:
    Music();
    ~Music(); // closes both players
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Opens both players' files in the working folder. A missing sound must not keep the
    // editor from starting: the error is shown once and that player stays silent.
    void open();
    void close();

    // Starts a piece afresh and gives the timer the piece's play length. Throws when the
    // piece cannot be opened; nothing plays then and the timer keeps its period.
    void play(const QString& fileName, int playLength);
    // The same piece again from its start; nothing when no piece is open.
    void replay();
    // No music: the player keeps no file and the timer stops.
    void silence();
    // The click, when its sound could be opened.
    void click();

    // Whether `fileName` failed to open in open(); that failure was reported already.
    bool failedAtStart(const QString& fileName) const {
        return SoundsFailedAtStart.contains(fileName);
    }

    std::unique_ptr<MediaPlayer> Taustamusiikki; // background music
    std::unique_ptr<MediaPlayer> Klikkaus;       // click
    std::unique_ptr<controls::VTimer> Playtime1; // the music timer: fires when a piece ends

private:
    QStringList SoundsFailedAtStart;
};

} // namespace sound
