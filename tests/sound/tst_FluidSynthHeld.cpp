// SPDX-License-Identifier: MIT
// The program holds the synth's loading until its window is on screen: a piece that starts
// meanwhile loads nothing, and the release loads the library and starts the piece. A player
// that is only opened, as with the music off, never loads it.
#include "sound/FluidSynthBackend.h"
#include "sound/MediaPlayer.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <vector>

using sound::FluidSynthBackend;
using sound::MediaPlayer;

namespace {

bool SynthInProcess() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libfluidsynth");
}

} // namespace

class FluidSynthHeldTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        FluidSynthBackend::disableAudioOutput();
        const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
        QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
        piece_ = QDir(QString::fromLocal8Bit(source)).filePath("assets/music1.mid");
        QVERIFY(!SynthInProcess());
    }

    void openingLoadsNothing() {
        MediaPlayer music(QStringLiteral("music"));
        music.setFileName(piece_);
        music.open();
        music.stop();
        music.rewind();
        QVERIFY(music.isOpen());
        QVERIFY(!SynthInProcess());
    }

    void aHeldPlayLoadsAtTheRelease() {
        FluidSynthBackend::holdLoading();
        MediaPlayer music(QStringLiteral("music"));
        music.setFileName(piece_);
        music.open();
        music.play();
        QVERIFY(!SynthInProcess());
        FluidSynthBackend::releaseLoading();
        if (!FluidSynthBackend::waitUntilLoaded(30000))
            QSKIP("FluidSynth or its SoundFont is not installed");
        QVERIFY(SynthInProcess());
        // The piece that was started while held plays now: two seconds of it are well above
        // the dither floor (about 1) that silence renders.
        constexpr int kFrames = 2 * 44100, kBlock = 512;
        std::vector<std::int16_t> block(2 * kBlock);
        double sum = 0;
        for (int done = 0; done < kFrames; done += kBlock) {
            QVERIFY(FluidSynthBackend::render(block.data(), kBlock));
            for (std::int16_t sample : block)
                sum += double(sample) * sample;
        }
        QVERIFY2(std::sqrt(sum / (2.0 * kFrames)) > 50, "the held piece is silent");
    }

private:
    QString piece_;
};

QTEST_MAIN(FluidSynthHeldTest)
#include "tst_FluidSynthHeld.moc"
