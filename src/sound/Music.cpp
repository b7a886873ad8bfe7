// SPDX-License-Identifier: MIT
#include "sound/Music.h"

namespace sound {

Music::Music()
    : Taustamusiikki(std::make_unique<MediaPlayer>(QStringLiteral("Taustamusiikki"))),
      Klikkaus(std::make_unique<MediaPlayer>(QStringLiteral("Klikkaus"))),
      Playtime1(std::make_unique<controls::VTimer>()) {
    Taustamusiikki->setFileName(QStringLiteral("music1.mid"));
    Klikkaus->setFileName(QStringLiteral("Click.wav"));
}

Music::~Music() {
    close();
}

void Music::open() {
    for (MediaPlayer* player : {Taustamusiikki.get(), Klikkaus.get()}) {
        controls::RunHandler([&] { player->open(); });
        if (!player->isOpen()) SoundsFailedAtStart << player->fileName();
    }
}

void Music::close() {
    Taustamusiikki->close();
    Klikkaus->close();
}

void Music::play(const QString& fileName, int playLength) {
    MediaPlayer& player = *Taustamusiikki;
    // After a failed open (already reported) the player has no file; stopping it then would
    // only raise a second error, so the next piece simply opens.
    if (player.isOpen()) player.stop();
    player.close();
    player.setFileName(fileName);
    player.open(); // a piece that cannot be opened ends here: nothing plays, the timer keeps on
    player.play();
    Playtime1->setPeriod(playLength);
}

void Music::replay() {
    // A player whose open failed has nothing to restart; that failure was reported when it
    // happened.
    if (!Taustamusiikki->isOpen()) return;
    Taustamusiikki->rewind();
    Taustamusiikki->play();
}

void Music::silence() {
    // The player stays open with its file; only a player whose open failed is left alone.
    if (Taustamusiikki->isOpen()) Taustamusiikki->stop();
    Taustamusiikki->setFileName(QString());
    Playtime1->setPeriod(0);
}

void Music::click() {
    // A click sound that failed to open at start-up leaves the editor silent.
    if (Klikkaus->isOpen()) Klikkaus->play();
}

} // namespace sound
