// SPDX-License-Identifier: MIT
// The SoundFont cut to our pieces' presets: FluidSynth reads it through the view and plays our
// pieces sample for sample as on the whole font, with only the kept presets in it; files the
// view cannot cut are refused with a reason (and then loaded whole); the presets a MIDI file
// chooses are read from its program changes and bank selects.
#include "sound/SoundFontSubset.h"

#include <QtTest>

#include <fluidsynth.h>

#include <vector>

using sound::Preset;
using sound::SoundFontSubset;
using sound::SoundFontSubsetReader;

using PresetList = QList<QPair<int, int>>; // bank, program

namespace {

// Checks the cut font by rendering each piece twice, once from the whole file and once through a
// SoundFontSubsetReader, and comparing the two outputs. The wanted presets come from the pieces
// themselves: initTestCase gathers them, SoundFontSubset::make builds g_view from them, and
// FluidSynth's file callbacks wrap that view in a reader per open. g_view must therefore be set
// before a Synth is made with throughView. The other tests need no synth: they damage a copy of
// our font, or write small MIDI files byte by byte, and look at what the parser answers.
constexpr const char* kSystemFont = "/usr/share/sounds/sf2/default-GM.sf2";

// Global because FluidSynth's open callback gets a file name and nothing else. It must stay set
// while the cut synth plays, since dynamic sample loading opens the font again.
std::shared_ptr<const SoundFontSubset> g_view;

// Null tells FluidSynth that the open failed. The reader is handed the open FILE, and closeView
// deletes the reader.
void* openView(const char* name) {
    std::FILE* file = std::fopen(name, "rb");
    return file ? new SoundFontSubsetReader(g_view, file) : nullptr;
}
// The reader answers true for success but FLUID_OK is 0, so returning the bool itself would turn
// the meaning round.
int readView(void* buffer, fluid_long_long_t count, void* handle) {
    return static_cast<SoundFontSubsetReader*>(handle)->read(buffer, count) ? FLUID_OK
                                                                            : FLUID_FAILED;
}
int seekView(void* handle, fluid_long_long_t offset, int origin) {
    return static_cast<SoundFontSubsetReader*>(handle)->seek(offset, origin) ? FLUID_OK
                                                                             : FLUID_FAILED;
}
fluid_long_long_t tellView(void* handle) {
    return static_cast<SoundFontSubsetReader*>(handle)->tell();
}
int closeView(void* handle) {
    delete static_cast<SoundFontSubsetReader*>(handle);
    return FLUID_OK;
}

// A synth as the program makes it, loading `font` whole or through `g_view`.
struct Synth {
    Synth(const QByteArray& font, bool throughView) {
        settings = new_fluid_settings();
        fluid_settings_setint(settings, "synth.polyphony", 64);
        // Samples are read when a preset is selected, not at sfload, so the view is also read
        // during playback.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        synth = new_fluid_synth(settings);
        if (throughView) {
            fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
            fluid_sfloader_set_callbacks(loader, openView, readView, seekView, tellView, closeView);
            // The synth takes ownership of the loader, so the destructor doesn't free it. It has
            // to be added before sfload, which asks the loaders in turn.
            fluid_synth_add_sfloader(synth, loader);
        }
        id = fluid_synth_sfload(synth, font.constData(), 1);
    }
    // The player refers to the synth and the synth to its settings, so they go in that order. The
    // player is null unless the test made one.
    ~Synth() {
        if (player) delete_fluid_player(player);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    // Needs a loaded font: with a failed id the lookup gives null, so callers check id first.
    std::set<Preset> presets() const {
        std::set<Preset> found;
        fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth, id);
        fluid_sfont_iteration_start(sfont);
        while (fluid_preset_t* preset = fluid_sfont_iteration_next(sfont))
            found.insert({fluid_preset_get_banknum(preset), fluid_preset_get_num(preset)});
        return found;
    }
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    int id = FLUID_FAILED;
};

// Wraps raw events in a format 0 file with one track, adding the end-of-track event. The explicit
// lengths keep the zero bytes that a plain C string would stop at. MIDI lengths are big-endian: 8
// bytes of events make a 12-byte track, written 00 00 00 0C.
QByteArray midiFile(const QByteArray& events) {
    QByteArray track = events + QByteArray("\x00\xFF\x2F\x00", 4);
    QByteArray file("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk", 18);
    for (int shift : {24, 16, 8, 0})
        file += char((track.size() >> shift) & 0xFF);
    return file + track;
}

} // namespace

class SoundFontSubsetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playsAsTheWholeFont_data();
    void playsAsTheWholeFont();
    void refused_data();
    void refused();
    void presetsOfMidi_data();
    void presetsOfMidi();

private:
    QDir assets_;
    // The union over the three pieces, so one view serves whichever piece a row plays.
    std::set<Preset> piecesPresets_;
    QTemporaryDir scratch_;
};

// Qt Test runs this before the data functions, which matters because playsAsTheWholeFont_data
// builds paths from assets_.
void SoundFontSubsetTest::initTestCase() {
    const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
    assets_.setPath(QDir(QString::fromLocal8Bit(source)).filePath("assets"));
    for (const char* piece : {"music1.mid", "music2.mid", "music3.mid"}) {
        const auto found =
            sound::presetsOfMidiFile(QFile::encodeName(assets_.filePath(piece)).toStdString());
        piecesPresets_.insert(found.begin(), found.end());
    }
    QVERIFY(scratch_.isValid());
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

void SoundFontSubsetTest::playsAsTheWholeFont_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("piece");
    for (const char* piece : {"music1.mid", "music2.mid", "music3.mid"}) {
        QTest::addRow("system, %s", piece) << kSystemFont << piece;
        QTest::addRow("ours, %s", piece) << assets_.filePath("Valmora.sf2") << piece;
    }
}

void SoundFontSubsetTest::playsAsTheWholeFont() {
    QFETCH(QString, font);
    QFETCH(QString, piece);
    if (!QFileInfo(font).isFile()) QSKIP("no system General MIDI SoundFont installed");
    const QByteArray path = QFile::encodeName(font);
    std::string error;
    g_view = SoundFontSubset::make(path.toStdString(), piecesPresets_, &error);
    QVERIFY2(g_view, error.c_str());

    Synth whole(path, false), cut(path, true);
    QVERIFY(whole.id != FLUID_FAILED && cut.id != FLUID_FAILED);
    // Exactly the file's presets the pieces choose, and the fallbacks' piano and drum kit.
    std::set<Preset> expected;
    // Starting from the whole font's list leaves out a preset that a piece asks for but the font
    // lacks.
    for (const Preset& preset : whole.presets())
        if (piecesPresets_.count(preset) || preset == Preset{0, 0} || preset == Preset{128, 0})
            expected.insert(preset);
    QCOMPARE(cut.presets(), expected);
    QCOMPARE(g_view->presetsKept(), int(expected.size()));
    QCOMPARE(g_view->presetsInFile(), int(whole.presets().size()));

    const QByteArray midi = QFile::encodeName(assets_.filePath(piece));
    // By default a player's clock is the number of samples its synth has rendered, so equal writes
    // below keep the two in step.
    for (Synth* synth : {&whole, &cut}) {
        synth->player = new_fluid_player(synth->synth);
        QCOMPARE(fluid_player_add(synth->player, midi.constData()), FLUID_OK);
        fluid_player_play(synth->player);
    }
    // Forty seconds: every instrument of each piece has come in by then.
    constexpr int kBlock = 512;
    std::vector<float> a(2 * kBlock), b(2 * kBlock);
    double level = 0;
    // 40 * 44100 is 1,764,000 frames, which takes 3446 blocks of 512; the last runs 352 frames
    // past the mark.
    for (int done = 0; done < 40 * 44100; done += kBlock) {
        // Left and right share one buffer: offsets 0 and 1 with a step of 2 interleave them.
        fluid_synth_write_float(whole.synth, kBlock, a.data(), 0, 2, a.data(), 1, 2);
        fluid_synth_write_float(cut.synth, kBlock, b.data(), 0, 2, b.data(), 1, 2);
        // No tolerance: the samples must be equal. The time reported is the start of the block,
        // about 12 ms long.
        if (a != b)
            QFAIL(qPrintable(QStringLiteral("the output differs at %1 s").arg(done / 44100.0)));
        // Two silent synths would match as well, so the energy is summed to rule that out.
        for (float sample : a)
            level += double(sample) * sample;
    }
    QVERIFY(level > 1.0); // it played something
}

void SoundFontSubsetTest::refused_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("not RIFF") << "magic";
    QTest::newRow("cut short") << "truncate";
    QTest::newRow("no sample headers") << "shdr";
    QTest::newRow("zones past their list") << "zones";
    QTest::newRow("an instrument past its list") << "instrument";
}

void SoundFontSubsetTest::refused() {
    QFETCH(QString, change);
    QFile ours(assets_.filePath("Valmora.sf2"));
    QVERIFY(ours.open(QIODevice::ReadOnly));
    QByteArray bytes = ours.readAll();
    // Searched from the end because the sample data comes earlier in the file and could hold these
    // four bytes by chance.
    const qsizetype pdta = bytes.lastIndexOf("pdta");
    QVERIFY(pdta > 0);
    // Skips the 4-byte id and the 4-byte size.
    auto list = [&](const char* id) { return bytes.indexOf(id, pdta) + 8; }; // its first record
    auto put16 = [&](qsizetype at, int value) {
        bytes[at] = char(value & 0xFF);
        bytes[at + 1] = char(value >> 8);
    };
    if (change == "magic") {
        bytes.replace(8, 4, "WAVE");
    } else if (change == "truncate") {
        bytes.truncate(pdta + 100);
    } else if (change == "shdr") {
        // Same length, so the sizes and offsets around it still hold and just the id is missing.
        bytes.replace(bytes.indexOf("shdr", pdta), 4, "xhdr");
    } else if (change == "zones") {
        // A preset header starts with a 20-byte name, then program and bank, 2 bytes each, which
        // puts its zone index at 24.
        put16(list("phdr") + 24, 0x7FFF); // the first preset's zones
    } else {
        // The first preset generator naming an instrument names one far beyond.
        for (qsizetype at = list("pgen");; at += 4) {
            QVERIFY(at < list("inst"));
            if (quint8(bytes[at]) == 41 && bytes[at + 1] == 0) {
                put16(at + 2, 0x7FFF);
                break;
            }
        }
    }
    const QString path = scratch_.filePath(change + ".sf2");
    QFile changed(path);
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write(bytes);
    // Closed first so that make() finds the whole content on disk.
    changed.close();
    std::string error;
    QVERIFY(!SoundFontSubset::make(QFile::encodeName(path).toStdString(), piecesPresets_, &error));
    QVERIFY(!error.empty());
}

void SoundFontSubsetTest::presetsOfMidi_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PresetList>("expected");
    using List = PresetList;

    // The second program change leaves out its status byte: 00 45 reuses C0, giving 0x45 on
    // channel 0.
    QTest::newRow("programs on two channels, running status")
        << midiFile(QByteArray("\x00\xC0\x30\x00\x45\x00\xC3\x49", 8))
        << List{{0, 0x30}, {0, 0x45}, {0, 0x49}};
    QTest::newRow("a bank select")
        << midiFile(QByteArray("\x00\xB1\x00\x08\x00\xC1\x10", 7)) << List{{8, 0x10}};
    // Channel 9 gives bank 128 even after a bank select of 8, and the note-on adds no preset.
    QTest::newRow("the drum channel")
        << midiFile(QByteArray("\x00\xB9\x00\x08\x00\xC9\x19\x00\x99\x24\x64", 11))
        << List{{128, 0x19}};
    // Both events carry a length that must be skipped exactly, or the C2 38 behind them is
    // misread.
    QTest::newRow("past a meta event and a system exclusive")
        << midiFile(QByteArray("\x00\xFF\x03\x02hi\x00\xF0\x02\x7E\xF7\x00\xC2\x38", 14))
        << List{{0, 0x38}};
    QTest::newRow("not MIDI") << QByteArray("RIFF\x04\0\0\0WAVE", 12) << List{};
}

void SoundFontSubsetTest::presetsOfMidi() {
    QFETCH(QByteArray, file);
    QFETCH(PresetList, expected);
    QFile midi(scratch_.filePath("piece.mid"));
    QVERIFY(midi.open(QIODevice::WriteOnly | QIODevice::Truncate));
    midi.write(file);
    midi.close();
    std::set<Preset> wanted;
    for (const auto& [bank, program] : expected)
        wanted.insert({bank, program});
    QCOMPARE(sound::presetsOfMidiFile(QFile::encodeName(midi.fileName()).toStdString()), wanted);
}

QTEST_GUILESS_MAIN(SoundFontSubsetTest)
#include "tst_SoundFontSubset.moc"
