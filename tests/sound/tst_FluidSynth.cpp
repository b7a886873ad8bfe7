// SPDX-License-Identifier: MIT
// The FluidSynth back-end with the real library and SoundFont, and the three pieces we ship.
// The sound card is kept out of it: the test pulls the samples itself through render(), so it
// hears exactly what a card would and runs the same with or without one.
#include "sound/FluidSynthBackend.h"
#include "sound/MediaPlayer.h"

#include <QtTest>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

using sound::FluidSynthBackend;
using sound::MediaError;
using sound::MediaPlayer;

namespace {

constexpr int kRate = 44100; // the synth's default

// Root mean square of the next `seconds` of the shared synth's output.
double listen(double seconds) {
    // Sound comes in whole blocks of 512 frames, so the time is rounded up: 0.25 s is 11025
    // frames, which takes 22 blocks or 11264 frames. Each call also moves the synth on by that
    // much, which is why some callers ignore the result and only let time pass.
    const int frames = int(seconds * kRate);
    std::vector<std::int16_t> block(2 * 512);
    double sum = 0;
    for (int done = 0; done < frames; done += 512) {
        // No root mean square is negative, so -1 can't be mistaken for a measured level.
        if (!FluidSynthBackend::render(block.data(), 512)) return -1;
        for (std::int16_t s : block)
            sum += double(s) * s;
    }
    // Divides by the samples really summed, the rounded-up blocks times two channels, not by the
    // frames asked for.
    return std::sqrt(sum / (2.0 * ((frames + 511) / 512) * 512));
}

// MIDI's variable-length number: seven bits a byte, highest first, with the top bit set on all but
// the last. 240 becomes 81 70.
QByteArray vlq(quint32 value) {
    QByteArray out(1, char(value & 0x7F));
    while (value >>= 7)
        out.prepend(char(0x80 | (value & 0x7F)));
    return out;
}

// A one-track file at 120 beats a minute (480 ticks a beat): a loud piano note for the first
// 0.25 s, then silence up to `seconds`.
QByteArray shortPiece(double seconds) {
    // 480 ticks a beat at two beats a second make 960 ticks a second. `seconds` must be at least
    // 0.25, or `end - 240` below wraps round to a huge delay.
    const quint32 end = quint32(seconds * 960);
    QByteArray track;
    // The lengths are given because these strings hold zero bytes, where a plain literal would be
    // cut short.
    track += vlq(0) + QByteArray("\xC0\x00", 2);
    track += vlq(0) + QByteArray("\x90\x48\x7F", 3);
    // A note-on with velocity 0 is a note-off; 240 ticks after the start is 0.25 s.
    track += vlq(240) + QByteArray("\x90\x48\x00", 3);
    track += vlq(end - 240) + QByteArray("\xFF\x2F\x00", 3);
    // Header length 6, format 0, one track and 0x01E0 = 480 ticks a beat. No tempo is set, so
    // MIDI's default of 120 beats a minute holds.
    QByteArray file("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14);
    file += "MTrk";
    // The chunk length is big-endian; the one-second piece has a track of 17 bytes, written 00 00
    // 00 11.
    for (int shift : {24, 16, 8, 0})
        file += char((track.size() >> shift) & 0xFF);
    return file + track;
}

// A standard MIDI file read just far enough to check its structure and time its end.
struct MidiFacts {
    QString error; // empty when the file is well formed
    int tracks = 0;
    int notes = 0;
    // Counts program changes, not different programs.
    int programs = 0;
    double seconds = 0; // when the last track ends
    // What each note asks of a SoundFont: (bank, program) and key. Channel 10 plays the drum
    // kit, bank 128; a channel without a program change plays program 0.
    std::set<std::pair<std::pair<int, int>, int>> sounds;
};

// Walks the track chunks first, gathering notes and tempo changes by absolute tick, and turns
// ticks into seconds only at the end, since a tempo change in one track applies to all of them.
// The first fault found ends the reading with `error` set.
MidiFacts readMidi(const QByteArray& data) {
    MidiFacts facts;
    // Positions past the end read as 0, so a file cut short runs into one of the checks below.
    auto byte = [&](int at) { return at < data.size() ? quint8(data[at]) : quint8(0); };
    auto u = [&](int at, int size) {
        quint32 v = 0;
        for (int i = 0; i < size; ++i)
            v = v << 8 | byte(at + i);
        return v;
    };
    if (data.size() < 14 || !data.startsWith("MThd") || u(4, 4) != 6) {
        facts.error = "no MThd header";
        return facts;
    }
    const int division = int(u(12, 2));
    const int declared = int(u(10, 2));
    // With the top bit set the division counts ticks by time-code frames, not beats, and the sums
    // below would mean nothing; zero would be a division by zero.
    if (division <= 0 || division & 0x8000) {
        facts.error = "no ticks-per-beat division";
        return facts;
    }
    // The entry at tick 0 is the default tempo, in force until a file sets its own.
    std::vector<std::pair<quint64, quint32>> tempos{{0, 500000}}; // tick, us per beat
    quint64 lastTick = 0;
    // Our pieces give each channel its program once, at its track's start.
    int programs[16] = {};
    int pos = 14;
    // Fewer than eight bytes left can't hold a chunk header; the loop leaves them, and the size
    // check after it reports them.
    while (pos + 8 <= data.size()) {
        const quint32 length = u(pos + 4, 4);
        const int end = pos + 8 + int(length);
        if (data.mid(pos, 4) != "MTrk" || end > data.size()) {
            facts.error = "bad track chunk";
            return facts;
        }
        int p = pos + 8;
        // Tracks play side by side, so each counts its ticks from 0 and the piece lasts as long as
        // its longest track.
        quint64 tick = 0;
        int status = 0;
        bool ended = false;
        // The reverse of `vlq`: 81 70 gives 1 * 128 + 112 = 240. It stops at the end of the track
        // even if the last byte asks for more.
        auto number = [&] {
            quint32 v = 0;
            while (p < end) {
                const quint8 b = byte(p++);
                v = v << 7 | (b & 0x7F);
                if (!(b & 0x80)) break;
            }
            return v;
        };
        while (p < end && !ended) {
            tick += number();
            const quint8 b = byte(p);
            if (b == 0xFF) {
                const quint8 type = byte(p + 1);
                p += 2;
                const quint32 size = number();
                // A tempo is three bytes of microseconds a beat: 07 A1 20 is 500000. It is read
                // before `p` moves past the event's data.
                if (type == 0x51 && size == 3) tempos.push_back({tick, u(p, 3)});
                if (type == 0x2F) ended = true;
                p += int(size);
            } else if (b == 0xF0 || b == 0xF7) {
                ++p;
                p += int(number());
            } else {
                // Without a new status byte the last one still applies (running status) and `p` is
                // already on the first data byte. After this step `p` is there in both cases.
                if (b & 0x80) {
                    status = b;
                    ++p;
                }
                if (!status) {
                    facts.error = "data byte without status";
                    return facts;
                }
                const int kind = status & 0xF0;
                const int channel = status & 0x0F;
                // Velocity 0 is a note-off and must not count as a note.
                if (kind == 0x90 && byte(p + 1) > 0) {
                    ++facts.notes;
                    // Channels count from 0 here, so 9 is the drum channel. A set keeps one entry
                    // for each sound however often the piece plays it, and the program is the one
                    // in force at this note.
                    facts.sounds.insert(
                        {channel == 9 ? std::pair{128, 0} : std::pair{0, programs[channel]},
                         byte(p)});
                }
                if (kind == 0xC0) {
                    ++facts.programs;
                    programs[channel] = byte(p);
                }
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            }
        }
        // End-of-track must be the last thing in its chunk: neither bytes after it nor an event
        // running over the edge will pass.
        if (!ended || p != end) {
            facts.error =
                QStringLiteral("track %1 does not end with end-of-track").arg(facts.tracks);
            return facts;
        }
        lastTick = std::max(lastTick, tick);
        ++facts.tracks;
        pos = end;
    }
    if (facts.tracks != declared || pos != data.size()) {
        facts.error = "track count or file size does not match the header";
        return facts;
    }
    // Tempos were gathered track by track, so they need sorting by time. A stable sort leaves the
    // default first at tick 0, where a tempo the file sets at its start then replaces it after
    // zero ticks.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    quint64 at = 0;
    quint32 tempo = 500000;
    for (const auto& [tick, next] : tempos) {
        if (tick > lastTick) break;
        // Each stretch is timed at the tempo before the change. At 480 ticks a beat, 960 ticks at
        // 500000 and then 960 at 250000 give 1.0 + 0.5 = 1.5 s.
        facts.seconds += double(tick - at) * tempo / division / 1e6;
        at = tick;
        tempo = next;
    }
    facts.seconds += double(lastTick - at) * tempo / division / 1e6;
    return facts;
}

} // namespace

// The synth is shared by all tests, so sound left by one would be heard in the next. Qt Test runs
// `init` and `cleanup` around every test and data row, which puts back the working folder and lets
// the sound die away.
class FluidSynthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void musicIsAudible();
    void stopSilencesAndPlayResumes();
    void rewindStartsOver();
    void finishedFilePlaysFromStart();
    void openFails_data();
    void openFails();
    void pieces_data();
    void pieces();
    void everyNoteSounds_data() { pieces_data(); }
    void everyNoteSounds();

private:
    QString assets_;
    QTemporaryDir scratch_;
    QString startFolder_;
};

void FluidSynthTest::initTestCase() {
    // Has to come before any test opens a piece, so that only `listen` draws samples from the
    // synth.
    FluidSynthBackend::disableAudioOutput();
    const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
    assets_ = QDir(QString::fromLocal8Bit(source)).filePath("assets");
    QVERIFY(QFileInfo::exists(assets_ + "/music1.mid"));
    QVERIFY(scratch_.isValid());
    QFile piece(scratch_.filePath("short.mid"));
    QVERIFY(piece.open(QIODevice::WriteOnly));
    piece.write(shortPiece(1.0));
    piece.close();
    startFolder_ = QDir::currentPath();
}

void FluidSynthTest::init() {
    QVERIFY(QDir::setCurrent(assets_));
}

void FluidSynthTest::cleanup() {
    QDir::setCurrent(startFolder_);
    listen(3.0); // let whatever the last test left ring out
}

void FluidSynthTest::musicIsAudible() {
    MediaPlayer music(QStringLiteral("music"));
    music.setFileName(QStringLiteral("music1.mid")); // relative to the working folder
    music.open();
    music.play();
    // Here the music is started before the wait for the SoundFont; the other tests that listen to
    // a piece wait first.
    QVERIFY2(FluidSynthBackend::waitUntilLoaded(30000), "the SoundFont did not load");
    const double level = listen(1.0);
    QVERIFY2(level > 100, qPrintable(QString::number(level)));
}

void FluidSynthTest::stopSilencesAndPlayResumes() {
    QVERIFY(FluidSynthBackend::waitUntilLoaded(30000));
    MediaPlayer music(QStringLiteral("music"));
    music.setFileName(QStringLiteral("music1.mid"));
    music.open();
    music.play();
    QVERIFY(listen(2.0) > 100);
    music.stop();
    // The notes' release and the reverb go on for a while after a stop, so this time is left out
    // of the measurement.
    listen(2.0);
    const double stopped = listen(0.5);
    QVERIFY2(stopped < 5, qPrintable(QString::number(stopped)));
    QVERIFY(music.isOpen());
    music.play();
    const double resumed = listen(1.0);
    QVERIFY2(resumed > 100, qPrintable(QString::number(resumed)));
}

void FluidSynthTest::rewindStartsOver() {
    QVERIFY(FluidSynthBackend::waitUntilLoaded(30000));
    FluidSynthBackend piece;
    piece.open(scratch_.filePath("short.mid"));
    piece.play();
    QVERIFY(listen(0.25) > 100);
    listen(1.0);
    QVERIFY(listen(0.2) < 5); // past the note, still playing
    piece.rewind();           // while playing: goes on from the top
    const double playing = listen(0.25);
    QVERIFY2(playing > 100, qPrintable(QString::number(playing)));
    // Lets the replayed note fade out first, so any sound after the second rewind could only mean
    // that rewinding had started the piece.
    listen(1.0);
    piece.stop();
    piece.rewind(); // while stopped: stays stopped, at the top
    QVERIFY(listen(0.5) < 5);
    piece.play();
    const double stopped = listen(0.25);
    QVERIFY2(stopped > 100, qPrintable(QString::number(stopped)));
}

void FluidSynthTest::finishedFilePlaysFromStart() {
    QVERIFY(FluidSynthBackend::waitUntilLoaded(30000));
    MediaPlayer piece(QStringLiteral("piece"));
    piece.setFileName(scratch_.filePath("short.mid"));
    piece.open();
    piece.play();
    QVERIFY(listen(0.25) > 100);
    listen(8.0); // well past the end, ring-out included
    QVERIFY(listen(0.5) < 5);
    piece.play();
    const double again = listen(0.25);
    QVERIFY2(again > 100, qPrintable(QString::number(again)));
}

void FluidSynthTest::openFails_data() {
    QTest::addColumn<QString>("name");
    // Qt tells a null array from an empty one, so a row can ask for a folder, an empty file or no
    // file at all.
    QTest::addColumn<QByteArray>("content"); // null: make a folder; "-": make nothing
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "music9.mid" << QByteArray("-") << "no such file";
    QTest::newRow("a folder") << "folder.mid" << QByteArray() << "no such file";
    QTest::newRow("empty") << "empty.mid" << QByteArray("") << "not a MIDI file";
    QTest::newRow("text") << "notes.mid" << QByteArray("just some text\n") << "not a MIDI file";
    // The length keeps the zero bytes inside the literal: 4 + 4 + 4 + 4 = 16.
    QTest::newRow("wave") << "wave.mid" << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)
                          << "not a MIDI file";
}

void FluidSynthTest::openFails() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    // The names are relative, so both the files made here and the player's search for them depend
    // on this folder; `init` sets the assets folder again before the next row.
    QVERIFY(QDir::setCurrent(scratch_.path()));
    if (content.isNull()) {
        QVERIFY(QDir().mkpath(name));
    } else if (content != "-") {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    MediaPlayer player(QStringLiteral("music"));
    player.setFileName(name);
    try {
        player.open();
        QFAIL("the file opened");
    } catch (const MediaError& e) {
        // The whole message is compared, as in "Cannot open music9.mid: no such file".
        QCOMPARE(e.text(), QStringLiteral("Cannot open %1: %2").arg(name, reason));
    }
    QVERIFY(!player.isOpen());
}

void FluidSynthTest::pieces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("playSeconds");
    QTest::newRow("music1") << "music1.mid" << 125.0;
    QTest::newRow("music2") << "music2.mid" << 158.0;
    QTest::newRow("music3") << "music3.mid" << 165.0;
}

void FluidSynthTest::pieces() {
    QFETCH(QString, name);
    QFETCH(double, playSeconds);

    const QString path = QDir(assets_).filePath(name);
    QVERIFY(fluid_is_midifile(QFile::encodeName(path).constData()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const MidiFacts facts = readMidi(file.readAll());
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    QVERIFY(facts.tracks >= 2);
    QVERIFY(facts.programs >= 4); // several General MIDI instruments
    QVERIFY(facts.notes >= 500);
    // Three seconds either way are allowed: music1 may last from 122 to 128.
    QVERIFY2(std::abs(facts.seconds - playSeconds) <= 3.0,
             qPrintable(QStringLiteral("%1 s").arg(facts.seconds)));
}

namespace {

// The log callback is a plain function with no link to the test object, so its messages are
// gathered in a global.
QStringList g_fluidMessages;

void keepMessage(int level, const char* message, void*) {
    g_fluidMessages << QStringLiteral("%1: %2").arg(level).arg(QString::fromLocal8Bit(message));
}

} // namespace

// Every program and drum of the piece has its instrument in our SoundFont, and each note the
// piece plays sounds there, held briefly at a moderate velocity, without clipping.
void FluidSynthTest::everyNoteSounds() {
    QFETCH(QString, name);

    QFile file(QDir(assets_).filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const MidiFacts facts = readMidi(file.readAll());
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    QVERIFY(!facts.sounds.empty());

    // The shared synth installed its own log functions when it loaded; these come after.
    g_fluidMessages.clear();
    for (int level = FLUID_PANIC; level <= FLUID_WARN; ++level)
        fluid_set_log_function(level, keepMessage, nullptr);
    // A synth of its own leaves the shared one's channels alone. Reverb and chorus are off so that
    // one note's tail can't be measured as part of the next.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    const QByteArray font = QFile::encodeName(QDir(assets_).filePath("Valmora.sf2"));
    const int id = fluid_synth_sfload(synth, font.constData(), 1);
    // Failures are collected instead of checked on the spot: a failing QVERIFY returns at once,
    // which would skip the two deletes below and hide the remaining notes.
    QStringList failures;
    if (id == FLUID_FAILED) failures << "the SoundFont does not load";
    constexpr int kFrames = 4410; // a tenth of a second
    std::vector<std::int16_t> block(2 * kFrames);
    for (const auto& [preset, key] : facts.sounds) {
        if (id == FLUID_FAILED) break;
        const auto [bank, program] = preset;
        const int channel = bank == 128 ? 9 : 0;
        const QString what =
            QStringLiteral("bank %1 program %2 key %3").arg(bank).arg(program).arg(key);
        if (fluid_synth_program_select(synth, channel, id, bank, program) != FLUID_OK) {
            // Moves on without a note, since the channel could still have the preset chosen before
            // and sound with that.
            failures << what + ": no preset";
            continue;
        }
        fluid_synth_noteon(synth, channel, key, 100);
        double sum = 0;
        int top = 0;
        for (int i = 0; i < 2; ++i) {
            // Both channels go into one buffer, left from index 0 and right from 1, each in steps
            // of 2. Two rounds of 4410 frames listen to 0.2 s of the note.
            fluid_synth_write_s16(synth, kFrames, block.data(), 0, 2, block.data(), 1, 2);
            for (std::int16_t sample : block) {
                sum += double(sample) * sample;
                top = std::max(top, std::abs(int(sample)));
            }
        }
        // Two rounds of two channels make 4 * 4410 = 17640 samples.
        const double level = std::sqrt(sum / (4.0 * kFrames));
        // Silence renders the dither floor, about 1; our quietest attack stays above 20.
        if (level < 10) failures << what + QStringLiteral(": silent (%1)").arg(level);
        // 32767 is the highest 16-bit sample, so a peak that reaches it counts as cut off.
        if (top >= 32767) failures << what + ": clipped";
        fluid_synth_all_sounds_off(synth, channel);
    }
    // The synth goes first because it was built on these settings and they must outlive it.
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    // Any panic, error or warning logged since the list was cleared fails the piece too, even if
    // every note sounded.
    failures << g_fluidMessages;
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

QTEST_MAIN(FluidSynthTest)
#include "tst_FluidSynth.moc"
