// SPDX-License-Identifier: MIT
// The music's SoundFont is the start folder's own, found by the absolute path the start folder
// had when the first player was made, even after the program has moved its working folder to
// browse elsewhere; the system's SoundFont does not take its place. A SoundFont that fails to
// load shows which file was tried.
#include "sound/FluidSynthBackend.h"
#include "sound/MediaPlayer.h"

#include <QtTest>

#include <cstdio>
#include <unistd.h>

using sound::FluidSynthBackend;
using sound::MediaPlayer;

class FluidSynthStartFolderTest : public QObject {
    Q_OBJECT
private slots:
    void ownSoundFontByItsStartFolder() {
        FluidSynthBackend::disableAudioOutput();
        const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
        QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QDir root(scratch.path());
        QVERIFY(root.mkpath("start") && root.mkpath("browsing"));
        // Not a SoundFont at all: FluidSynth refuses it, where the system's would load.
        QFile broken(root.filePath("start/Valmora.sf2"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF\x04\0\0\0sfbk", 12);
        broken.close();

        std::fflush(stderr);
        const int savedStderr = dup(STDERR_FILENO);
        QVERIFY(std::freopen(QFile::encodeName(root.filePath("stderr")).constData(), "w", stderr));
        std::setvbuf(stderr, nullptr, _IONBF, 0);

        const QString startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.filePath("start")));
        MediaPlayer music(QStringLiteral("music"));
        music.setFileName(QDir(QString::fromLocal8Bit(source)).filePath("assets/music1.mid"));
        music.open();
        QVERIFY(QDir::setCurrent(root.filePath("browsing")));
        music.play();
        const bool loaded = FluidSynthBackend::waitUntilLoaded(30000);
        QDir::setCurrent(startFolder);
        dup2(savedStderr, STDERR_FILENO);

        QFile errors(root.filePath("stderr"));
        QVERIFY(errors.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(errors.readAll());
        if (text.contains("cannot load FluidSynth")) QSKIP("FluidSynth is not installed");
        QVERIFY(!loaded);
        const QString expected = QStringLiteral("valmora: music is off: cannot load the SoundFont %1")
                                     .arg(QFileInfo(broken).canonicalFilePath());
        QVERIFY2(text.contains(expected), qPrintable(text));
    }
};

QTEST_MAIN(FluidSynthStartFolderTest)
#include "tst_FluidSynthStartFolder.moc"
