// SPDX-License-Identifier: MIT
// The MIDI back-end in a process where FluidSynth's library cannot be loaded: the players
// still open, play, stop and rewind as usual, the music is silent, and standard error gets
// one line saying why.
#include "sound/FluidSynthBackend.h"
#include "sound/MediaPlayer.h"

#include <QtTest>

#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <vector>

using sound::FluidSynthBackend;
using sound::MediaError;
using sound::MediaPlayer;

class FluidSynthMissingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playersKeepTheirRules();
    void openStillChecksTheFile();
    void oneLineOnStandardError();

private:
    QString stderrText();

    QString assets_;
    QTemporaryDir scratch_;
    int savedStderr_ = -1;
};

void FluidSynthMissingTest::initTestCase() {
    FluidSynthBackend::disableAudioOutput();
    FluidSynthBackend::useLibrary("libvalmora-no-such-synth.so.3");
    const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
    assets_ = QDir(QString::fromLocal8Bit(source)).filePath("assets");
    QVERIFY(scratch_.isValid());
    // Standard error goes into a file for the last test to read.
    std::fflush(stderr);
    savedStderr_ = dup(STDERR_FILENO);
    QVERIFY(std::freopen(QFile::encodeName(scratch_.filePath("stderr")).constData(), "w", stderr));
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void FluidSynthMissingTest::cleanupTestCase() {
    if (savedStderr_ >= 0) dup2(savedStderr_, STDERR_FILENO);
}

QString FluidSynthMissingTest::stderrText() {
    QFile file(scratch_.filePath("stderr"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

void FluidSynthMissingTest::playersKeepTheirRules() {
    MediaPlayer music(QStringLiteral("music"));
    music.setFileName(QDir(assets_).filePath("music1.mid"));
    music.open();
    music.play();
    QVERIFY(!FluidSynthBackend::waitUntilLoaded(30000));
    std::vector<std::int16_t> block(2 * 512);
    QVERIFY(!FluidSynthBackend::render(block.data(), 512));
    QVERIFY(music.isOpen());
    music.stop();
    music.play(); // after the loader gave up
    music.rewind();
    QVERIFY(music.isOpen());
    music.close();
    QVERIFY(!music.isOpen());
    music.open();
    music.play();
    QVERIFY(music.isOpen());
}

void FluidSynthMissingTest::openStillChecksTheFile() {
    QFile text(scratch_.filePath("notes.mid"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just some text\n");
    text.close();
    MediaPlayer player(QStringLiteral("music"));
    player.setFileName(text.fileName());
    QVERIFY_THROWS_EXCEPTION(MediaError, player.open());
    QVERIFY(!player.isOpen());
}

void FluidSynthMissingTest::oneLineOnStandardError() {
    // The loader tells why before it settles, so the line is there once the first test's
    // wait returned; no waiting here, which would hide a report that comes late.
    // Only our own lines: a library may print its own warnings there too.
    const QStringList lines =
        stderrText().split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^valmora: "));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("valmora: music is off: cannot load FluidSynth (") &&
                 lines[0].contains("libvalmora-no-such-synth.so.3"),
             qPrintable(lines[0]));
}

QTEST_MAIN(FluidSynthMissingTest)
#include "tst_FluidSynthMissing.moc"
