// SPDX-License-Identifier: MIT
// The player's own rules, run against the recording back-end: what reaches the back-end, in
// which order, and which errors the caller sees.
#include "common/RecordingBackend.h"
#include "sound/FluidSynthBackend.h"
#include "sound/MediaPlayer.h"
#include "sound/WaveBackend.h"

#include <QtTest>

using sound::MediaError;
using sound::MediaPlayer;

// Drives MediaPlayer step by step and compares the back-end calls it causes, the error texts it
// throws and its final open state. QtTest calls each private slot, and a slot with a matching
// `_data` function runs once for every row that function adds. The table tests and the destructor
// test put a RecordingSound in place before they make a player, and read its log afterwards. The
// factory tests check the other side: what the real factory makes for an extension, and that it is
// in force again once a RecordingSound has gone.
class MediaPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void backendByExtension_data();
    void backendByExtension();
    void defaultFactory();
    void destructorCloses();
    void factoryIsRestored();
};

// Each row is a small script for one fresh player. The values after newRow must follow the column
// order: refused, steps, log, errors, openAfter.
void MediaPlayerTest::rules_data() {
    QTest::addColumn<QStringList>("refused"); // names whose open fails
    QTest::addColumn<QStringList>("steps");   // "file NAME", "open", "close", "play", ...
    QTest::addColumn<QStringList>("log");     // what the back-end saw
    QTest::addColumn<QStringList>("errors");  // the texts of the errors thrown, in order
    // isOpen() after the last step, while the player still exists.
    QTest::addColumn<bool>("openAfter");

    const QString notOpen = QStringLiteral("Media player not open");
    QTest::newRow("stop without a file")
        << QStringList() << QStringList{"stop"} << QStringList() << QStringList{notOpen} << false;
    QTest::newRow("play without a file")
        << QStringList() << QStringList{"play"} << QStringList() << QStringList{notOpen} << false;
    QTest::newRow("rewind without a file")
        << QStringList() << QStringList{"rewind"} << QStringList() << QStringList{notOpen} << false;
    // Unlike stop, play and rewind, close throws nothing when no file is open, whether or not a
    // name has been set.
    QTest::newRow("close with nothing open is quiet")
        << QStringList() << QStringList{"close", "file music1.mid", "close"} << QStringList()
        << QStringList() << false;
    QTest::newRow("a file name alone opens nothing")
        << QStringList() << QStringList{"file music1.mid", "play"} << QStringList()
        << QStringList{notOpen} << false;
    QTest::newRow("open, play, stop, rewind, close")
        << QStringList()
        << QStringList{"file music1.mid", "open", "play", "stop", "rewind", "close"}
        << QStringList{"open music1.mid", "play music1.mid", "stop music1.mid", "rewind music1.mid",
                       "close music1.mid"}
        << QStringList() << false;
    QTest::newRow("a stopped file stays open")
        << QStringList() << QStringList{"file music1.mid", "open", "play", "stop", "play"}
        << QStringList{"open music1.mid", "play music1.mid", "stop music1.mid", "play music1.mid"}
        << QStringList() << true;
    // The second close adds no log line, and the stop between the two throws without reaching the
    // back-end.
    QTest::newRow("closed again after close")
        << QStringList() << QStringList{"file music1.mid", "open", "close", "stop", "close"}
        << QStringList{"open music1.mid", "close music1.mid"} << QStringList{notOpen} << false;
    // setFileName leaves the open file alone, so the play after naming music2.mid still goes to
    // music1.mid.
    QTest::newRow("a new name waits for the next open")
        << QStringList() << QStringList{"file music1.mid", "open", "file music2.mid", "play"}
        << QStringList{"open music1.mid", "play music1.mid"} << QStringList() << true;
    QTest::newRow("open again closes the open file first")
        << QStringList() << QStringList{"file music1.mid", "open", "file Click.wav", "open"}
        << QStringList{"open music1.mid", "close music1.mid", "open Click.wav"} << QStringList()
        << true;
    // The old file is closed before the new one is tried, so a refused open does not fall back to
    // music1.mid. The refused attempt is itself logged as "open music2.mid", but the play and
    // rewind after it give only notOpen errors and no log lines.
    QTest::newRow("a failed open leaves the player closed")
        << QStringList{"music2.mid"}
        << QStringList{"file music1.mid", "open", "play", "file music2.mid", "open", "play",
                       "rewind"}
        << QStringList{"open music1.mid", "play music1.mid", "close music1.mid", "open music2.mid"}
        << QStringList{"Cannot open music2.mid: no such file", notOpen, notOpen} << false;
    // With no back-end for the extension there is nothing to call, so the log stays empty and the
    // error comes from open.
    QTest::newRow("no back-end for the extension")
        << QStringList() << QStringList{"file Readme.txt", "open", "play"} << QStringList()
        << QStringList{"Cannot open Readme.txt: no player for this kind of file", notOpen} << false;
    QTest::newRow("no file name") << QStringList() << QStringList{"open", "stop"} << QStringList()
                                  << QStringList{"Cannot open: no file name given", notOpen}
                                  << false;
}

// Runs one row's script. The RecordingSound is declared before the player, so it outlives it. A
// player left open closes only at the end of the slot, after the log was compared, which is why
// rows with openAfter true list no final close.
void MediaPlayerTest::rules() {
    QFETCH(QStringList, refused);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, log);
    QFETCH(QStringList, errors);
    QFETCH(bool, openAfter);

    testfixture::RecordingSound sound;
    for (const QString& name : refused)
        sound.failOpen(name);
    MediaPlayer player(QStringLiteral("MediaPlayer1"));
    QStringList seen;
    for (const QString& step : steps) {
        // The try sits inside the loop so that a throwing step does not end the script: later
        // steps show what state the error left behind.
        try {
            if (step.startsWith(QLatin1String("file ")))
                player.setFileName(step.mid(5));
            else if (step == QLatin1String("open"))
                player.open();
            else if (step == QLatin1String("close"))
                player.close();
            else if (step == QLatin1String("play"))
                player.play();
            else if (step == QLatin1String("stop"))
                player.stop();
            else if (step == QLatin1String("rewind"))
                player.rewind();
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        } catch (const MediaError& e) {
            seen << e.text();
        }
    }
    QCOMPARE(sound.log(), log);
    QCOMPARE(seen, errors);
    QCOMPARE(player.isOpen(), openAfter);
    // The error box adds the full stop.
    for (const QString& text : seen)
        QVERIFY2(!text.endsWith(QLatin1Char('.')), qPrintable(text));
}

// Extensions match whole and without regard to case, counted from the last dot: "old.wav.mid" is a
// mid, while "music1.midi" and "music1." find no back-end.
void MediaPlayerTest::backendByExtension_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension"); // empty: no back-end fits

    QTest::newRow("mid") << "music1.mid"
                         << "mid";
    QTest::newRow("upper case") << "MUSIC1.MID"
                                << "mid";
    QTest::newRow("mixed case wav") << "Click.Wav"
                                    << "wav";
    QTest::newRow("last dot counts") << "old.wav.mid"
                                     << "mid";
    QTest::newRow("in a folder") << "sub.dir/music3.mid"
                                 << "mid";
    QTest::newRow("longer extension") << "music1.midi"
                                      << "";
    QTest::newRow("no extension") << "music1"
                                  << "";
    QTest::newRow("dot only") << "music1."
                              << "";
}

// One body serves both kinds of row: a successful open must belong to a row with an extension, and
// an error to a row without one.
void MediaPlayerTest::backendByExtension() {
    QFETCH(QString, fileName);
    QFETCH(QString, extension);

    testfixture::RecordingSound sound;
    sound.recording().extensions = {"mid", "wav"};
    MediaPlayer player(QStringLiteral("MediaPlayer1"));
    player.setFileName(fileName);
    try {
        player.open();
        QVERIFY(!extension.isEmpty());
        // One back-end is made, for the extension in lower case, yet the name reaches it as given:
        // "MUSIC1.MID" asks for "mid" and logs "open MUSIC1.MID".
        QCOMPARE(sound.madeFor(), QStringList{extension});
        QCOMPARE(sound.log(), QStringList{"open " + fileName});
    } catch (const MediaError& e) {
        QVERIFY2(extension.isEmpty(), qPrintable(e.text()));
        QVERIFY(e.text().startsWith("Cannot open " + fileName + ": "));
        QVERIFY(!player.isOpen());
    }
}

// dynamic_cast gives null for the wrong class as well as for a null pointer, so these checks cover
// both. For an extension it does not know, the factory returns an empty pointer instead of
// throwing. No file is opened here.
void MediaPlayerTest::defaultFactory() {
    const sound::BackendFactory factory = MediaPlayer::defaultBackendFactory();
    QVERIFY(dynamic_cast<sound::FluidSynthBackend*>(factory("mid").get()));
    QVERIFY(dynamic_cast<sound::WaveBackend*>(factory("wav").get()));
    QVERIFY(!factory("mp3"));
    QVERIFY(!factory(""));
}

// The inner block ends the player's life before the log is read; without it the close would come
// too late to be seen.
void MediaPlayerTest::destructorCloses() {
    testfixture::RecordingSound sound;
    {
        MediaPlayer player(QStringLiteral("MediaPlayer1"));
        player.setFileName(QStringLiteral("music3.mid"));
        player.open();
        player.play();
    }
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(sound.log(), (QStringList{"open music3.mid", "play music3.mid", "close music3.mid"}));
}

void MediaPlayerTest::factoryIsRestored() {
    // Back on the real factory, a missing file is reported by the FluidSynth back-end.
    { testfixture::RecordingSound sound; }
    // The fixture above has already been destroyed when this player is made. The name is relative,
    // so no file called that may exist in the working folder.
    MediaPlayer player(QStringLiteral("MediaPlayer1"));
    player.setFileName(QStringLiteral("no-such-file-here.mid"));
    try {
        player.open();
        QFAIL("a missing file opened");
    } catch (const MediaError& e) {
        // The text has the same form as the refused open in the rules table, so callers see one
        // wording from the real back-end and the recording one.
        QCOMPARE(e.text(), QStringLiteral("Cannot open no-such-file-here.mid: no such file"));
    }
}

QTEST_MAIN(MediaPlayerTest)
#include "tst_MediaPlayer.moc"
