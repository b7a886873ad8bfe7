// SPDX-License-Identifier: MIT
// The click on a system without Qt Multimedia, which the package only recommends: the sound
// effect module beside the program cannot be loaded, so the click is silent, nothing throws,
// and standard error gets the one line that says why. This program is built with the lookup
// an installed program has (beside the program only), and its module is a copy of the real one
// asking for a Qt Multimedia that no system has.
#include "sound/WaveBackend.h"

#include <QtTest>

#include <cstdio>
#include <unistd.h>

using sound::SoundEffect;
using sound::WaveBackend;

class ClickWithoutMultimediaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clickIsSilentAndSaysWhy();

private:
    QString stderrText();

    QTemporaryDir scratch_;
    QString module_;
    int savedStderr_ = -1;
};

void ClickWithoutMultimediaTest::initTestCase() {
    QVERIFY(scratch_.isValid());
    QFile real(qEnvironmentVariable("VALMORA_RUN_DIR") + "/" + sound::kSoundEffectModule);
    QVERIFY2(real.open(QIODevice::ReadOnly), qPrintable(real.fileName()));
    QByteArray bytes = real.readAll();
    // Same length, so the module's tables stay as they are; only the library's name changes.
    const QByteArray wanted("libQt6Multimedia.so.6");
    QCOMPARE(bytes.count(wanted), 1);
    bytes.replace(wanted, QByteArray("libQt6Multimedia.so.0"));
    module_ = QCoreApplication::applicationDirPath() + "/" + sound::kSoundEffectModule;
    QFile doctored(module_);
    QVERIFY(doctored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(doctored.write(bytes), bytes.size());
    doctored.close();

    std::fflush(stderr);
    savedStderr_ = dup(STDERR_FILENO);
    QVERIFY(std::freopen(QFile::encodeName(scratch_.filePath("stderr")).constData(), "w", stderr));
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void ClickWithoutMultimediaTest::cleanupTestCase() {
    if (savedStderr_ >= 0) dup2(savedStderr_, STDERR_FILENO);
    if (!module_.isEmpty()) QFile::remove(module_);
}

QString ClickWithoutMultimediaTest::stderrText() {
    QFile file(scratch_.filePath("stderr"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

void ClickWithoutMultimediaTest::clickIsSilentAndSaysWhy() {
    const QString click = qEnvironmentVariable("VALMORA_SOURCE_DIR") + "/assets/Click.wav";
    for (int round = 0; round < 2; ++round) { // the second click does not try again
        WaveBackend backend;
        backend.open(click); // the file itself is still checked
        backend.play();
        backend.rewind();
        backend.stop();
        QCOMPARE(backend.status(), SoundEffect::Status::Null);
        QVERIFY_THROWS_EXCEPTION(sound::MediaError, backend.open(click + ".missing"));
    }
    const QStringList lines = stderrText().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("valmora: the click is off: cannot load valmora-soundeffect.so ("),
             qPrintable(lines[0]));
    QVERIFY2(lines[0].contains("libQt6Multimedia.so.0"), qPrintable(lines[0]));
}

QTEST_GUILESS_MAIN(ClickWithoutMultimediaTest)
#include "tst_ClickWithoutMultimedia.moc"
