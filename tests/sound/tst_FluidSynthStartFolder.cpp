// SPDX-License-Identifier: MIT
// Which SoundFont the music plays on, and the line that says so: the system's General MIDI one
// when it loads; else our own stand-in, found by the absolute path the start folder had when the
// first player was made, even after the program has moved its working folder to browse
// elsewhere. A SoundFont that fails to load shows which file was tried. A process loads its
// SoundFont once, so each row runs in a process of its own: this program, started again with
// the row's files.
#include "sound/FluidSynthBackend.h"
#include "sound/MediaPlayer.h"

#include <QtTest>

#include <cstdio>

using sound::FluidSynthBackend;
using sound::MediaPlayer;

namespace {

constexpr const char* kChildSystemFont = "VALMORA_TEST_SYSTEM_SOUNDFONT";

// The child: plays `piece` as the program does, made in `start`, started from `browsing`;
// prints whether the SoundFont loaded.
int playAsTheProgram(const QString& start, const QString& browsing, const QString& piece) {
    FluidSynthBackend::disableAudioOutput();
    static const QByteArray system = qgetenv(kChildSystemFont);
    FluidSynthBackend::useSystemSoundFont(system.constData());
    if (!QDir::setCurrent(start)) return 2;
    MediaPlayer music(QStringLiteral("music"));
    music.setFileName(piece);
    music.open();
    if (!QDir::setCurrent(browsing)) return 2;
    music.play();
    const bool loaded = FluidSynthBackend::waitUntilLoaded(30000);
    std::printf("loaded=%d\n", loaded ? 1 : 0);
    return 0;
}

} // namespace

class FluidSynthStartFolderTest : public QObject {
    Q_OBJECT
private slots:
    void soundFontPlayed_data();
    void soundFontPlayed();
};

void FluidSynthStartFolderTest::soundFontPlayed_data() {
    QTest::addColumn<QString>("system"); // "real", "missing" or "broken"
    QTest::addColumn<bool>("ownIsBroken");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("line"); // %1 the system font, %2 ours, as the program names them

    QTest::newRow("the system's font plays")
        << "real" << false << true
        << "valmora: music plays on the system's General MIDI SoundFont %1";
    QTest::newRow("ours stands in, by the start folder's path")
        << "missing" << false << true
        << "valmora: music plays on Valmora's own stand-in SoundFont %2: no General MIDI "
           "SoundFont could be read at %1 (a package that provides sf2-soundfont-gm, such as "
           "fluid-soundfont-gm, brings real instruments)";
    QTest::newRow("a broken system font: ours stands in")
        << "broken" << false << true
        << "valmora: music plays on Valmora's own stand-in SoundFont %2";
    QTest::newRow("no font loads: ours is named")
        << "missing" << true << false << "valmora: music is off: cannot load the SoundFont %2";
}

void FluidSynthStartFolderTest::soundFontPlayed() {
    QFETCH(QString, system);
    QFETCH(bool, ownIsBroken);
    QFETCH(bool, loads);
    QFETCH(QString, line);

    const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
    const QDir assets(QDir(QString::fromLocal8Bit(source)).filePath("assets"));
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir root(scratch.path());
    QVERIFY(root.mkpath("start") && root.mkpath("browsing"));
    // Not a SoundFont at all: FluidSynth refuses it.
    auto writeBroken = [](const QString& path) {
        QFile broken(path);
        return broken.open(QIODevice::WriteOnly) && broken.write("RIFF\x04\0\0\0sfbk", 12) == 12;
    };
    const QString own = root.filePath("start/Valmora.sf2");
    QVERIFY(ownIsBroken ? writeBroken(own) : QFile::copy(assets.filePath("Valmora.sf2"), own));
    QString systemFont = root.filePath("no-such-GM.sf2");
    if (system == "real") {
        systemFont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
        if (!QFileInfo(systemFont).isFile()) QSKIP("no system General MIDI SoundFont installed");
    } else if (system == "broken") {
        systemFont = root.filePath("broken-GM.sf2");
        QVERIFY(writeBroken(systemFont));
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildSystemFont, systemFont);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--child", root.filePath("start"), root.filePath("browsing"),
                 assets.filePath("music1.mid")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (errors.contains("cannot load FluidSynth")) QSKIP("FluidSynth is not installed");
    QVERIFY2(out.contains(loads ? "loaded=1" : "loaded=0"), qPrintable(out + errors));
    // The system's font by the file Debian's link leads to; ours by its absolute path.
    const QString shownSystem =
        system == "real" ? QFileInfo(systemFont).canonicalFilePath() : systemFont;
    const QString expected =
        QString(line).replace("%1", shownSystem).replace("%2", QFileInfo(own).absoluteFilePath());
    QVERIFY2(errors.contains(expected), qPrintable(errors));
}

int main(int argc, char** argv) {
    if (argc == 5 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        return playAsTheProgram(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    FluidSynthStartFolderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FluidSynthStartFolder.moc"
