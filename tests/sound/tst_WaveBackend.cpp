// SPDX-License-Identifier: MIT
// The wave back-end with the real QSoundEffect: our click loads, and a file QSoundEffect could
// not play is refused at open rather than failing later out of sight.
#include "sound/WaveBackend.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtEndian>
#include <QtTest>

using sound::MediaError;
using sound::WaveBackend;

namespace {

// Shifted by hand into memory, lowest byte first on a host of either byte order: le16(1) gives 01
// 00.
QByteArray le16(quint16 v) {
    QByteArray out(2, 0);
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray le32(quint32 v) {
    QByteArray out(4, 0);
    qToLittleEndian(v, out.data());
    return out;
}

// The size field counts the body alone, without the pad byte that keeps the next chunk on an even
// offset. "INFOx" gets size 5 and one zero after it, 14 bytes in all.
QByteArray chunk(const QByteArray& id, const QByteArray& body) {
    QByteArray out = id + le32(quint32(body.size())) + body;
    if (body.size() % 2) out += '\0';
    return out;
}

QByteArray formatChunk(quint16 tag, quint16 channels, quint32 rate, quint16 bits) {
    // The product is taken before the division, so 2 channels of 8 bits give 2 bytes a frame. The
    // 4-bit mono row gives 4 / 8 = 0, and with it a byte rate of 0.
    const quint16 align = quint16(channels * bits / 8);
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * align) +
                             le16(align) + le16(bits));
}

// A quiet square wave in the given format, `frames` long.
QByteArray samples(quint16 channels, quint16 bits, int frames) {
    QByteArray out;
    for (int i = 0; i < frames * channels; ++i) {
        // Dividing by the channel count first gives all samples of a frame the same level; the
        // level then changes every 20 frames. With 0 channels the loop body never runs, so nothing
        // is divided by zero.
        const bool high = (i / channels / 20) % 2;
        // 8-bit WAV samples are unsigned around 128, so the wave swings 32 to either side; the
        // wider formats are signed. A bit depth without a branch here, such as 4, yields no bytes
        // at all.
        if (bits == 8) out += char(high ? 160 : 96);
        if (bits == 16) out += le16(quint16(high ? 3000 : -3000));
        if (bits == 32) out += le32(quint32(high ? 200000000 : -200000000));
    }
    return out;
}

// Qt 6.8 gives a sound effect up where no audio output exists, where Qt 6.4 loads it all the
// same: there, whether QSoundEffect could load the file cannot be seen.
bool LoadingUnseen(const WaveBackend& sound) {
    // An Error while an output exists is still a real failure to load, so both conditions must
    // hold.
    return sound.status() == sound::SoundEffect::Status::Error &&
           QMediaDevices::audioOutputs().isEmpty();
}

constexpr const char* kNoOutput = "no audio output: this Qt does not load a sound without one";

QByteArray riff(const QByteArray& chunks) {
    // The RIFF size leaves out the first 8 bytes but counts the 4 of "WAVE": chunks of 4032 bytes
    // give 4036.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray wave(quint16 tag, quint16 channels, quint32 rate, quint16 bits, int frames = 2000) {
    return riff(formatChunk(tag, channels, rate, bits) +
                chunk("data", samples(channels, bits, frames)));
}

} // namespace

// QtTest runs the private slots in the order declared, initTestCase first, and calls files once
// for each row of files_data.
class WaveBackendTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void clickLoads();
    void clickFormat();
    void files_data();
    void files();

private:
    QString assets_;
    QTemporaryDir scratch_;
};

void WaveBackendTest::initTestCase() {
    const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
    // A failure in initTestCase keeps QtTest from running the other tests, so they can rely on
    // assets_ and scratch_.
    QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
    assets_ = QDir(QString::fromLocal8Bit(source)).filePath("assets");
    QVERIFY(scratch_.isValid());
}

void WaveBackendTest::clickLoads() {
    WaveBackend click;
    click.open(QDir(assets_).filePath("Click.wav"));
    // Error ends the wait too, so a failed load is reported at once by the comparison below and
    // not after 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(click.status() == sound::SoundEffect::Status::Ready ||
                                 click.status() == sound::SoundEffect::Status::Error,
                             10000);
    // Must be asked before close, which resets the status to Null and would make the answer false.
    const bool unseen = LoadingUnseen(click);
    if (!unseen) QCOMPARE(click.status(), sound::SoundEffect::Status::Ready);
    // Whatever the sound card does, none of these may throw or block.
    click.play();
    click.play();
    click.rewind();
    click.stop();
    click.play();
    click.close();
    QCOMPARE(click.status(), sound::SoundEffect::Status::Null);
    // The skip comes last so that the calls above are exercised even without an audio output.
    if (unseen) QSKIP(kNoOutput);
}

void WaveBackendTest::clickFormat() {
    QFile file(QDir(assets_).filePath("Click.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The fixed offsets below hold only when the format chunk comes first: its name is at byte 12,
    // its size at 16 and its fields start at 20.
    QVERIFY(data.startsWith("RIFF") && data.mid(8, 8) == "WAVEfmt ");
    const char* fmt = data.constData() + 20;
    QCOMPARE(qFromLittleEndian<quint16>(fmt), quint16(1));     // PCM
    QCOMPARE(qFromLittleEndian<quint16>(fmt + 2), quint16(1)); // mono
    const quint32 rate = qFromLittleEndian<quint32>(fmt + 4);
    QVERIFY(rate == 22050 || rate == 44100);
    QCOMPARE(qFromLittleEndian<quint16>(fmt + 14), quint16(16)); // bits
    const int data_at = data.indexOf("data");
    QVERIFY(data_at > 0);
    // One mono 16-bit frame is 2 bytes, so 882 bytes at 44100 Hz are 441 frames, or 10 ms.
    const double ms =
        qFromLittleEndian<quint32>(data.constData() + data_at + 4) / 2.0 / rate * 1000;
    QVERIFY2(ms >= 5 && ms <= 50, qPrintable(QString::number(ms)));
}

// The row names also become file names in files(), so they must stay unique and usable as such.
void WaveBackendTest::files_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("reason");     // empty: opens and loads

    QTest::newRow("16-bit mono") << wave(1, 1, 22050, 16) << "";
    QTest::newRow("8-bit stereo") << wave(1, 2, 44100, 8) << "";
    QTest::newRow("32-bit mono") << wave(1, 1, 44100, 32) << "";
    // The chunk is properly padded, yet a refusal is expected; the next row differs by one letter,
    // which makes the body even, and must load.
    QTest::newRow("odd chunk before the format")
        << riff(chunk("LIST", "INFOx") + formatChunk(1, 1, 22050, 16) +
                chunk("data", samples(1, 16, 1000)))
        << "unsupported WAV layout";
    QTest::newRow("even chunk before the format")
        << riff(chunk("LIST", "INFOxy") + formatChunk(1, 1, 22050, 16) +
                chunk("data", samples(1, 16, 1000)))
        << "";
    QTest::newRow("odd chunk before the data")
        << riff(formatChunk(1, 1, 22050, 16) + chunk("LIST", "INFOx") +
                chunk("data", samples(1, 16, 1000)))
        << "unsupported WAV layout";
    QTest::newRow("even chunk before the data")
        << riff(formatChunk(1, 1, 22050, 16) + chunk("LIST", "INFOxy") +
                chunk("data", samples(1, 16, 1000)))
        << "";
    QTest::newRow("missing") << QByteArray() << "no such file";
    QTest::newRow("text") << QByteArray("click, click\n") << "not a WAV file";
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    QTest::newRow("not WAVE") << QByteArray("RIFF\x04\0\0\0AVI ", 12) << "not a WAV file";
    QTest::newRow("data before format")
        << riff(chunk("data", samples(1, 16, 100)) + formatChunk(1, 1, 22050, 16))
        << "broken WAV header";
    QTest::newRow("short format") << riff(chunk("fmt ", le16(1) + le16(1))) << "broken WAV header";
    QTest::newRow("no data chunk") << riff(formatChunk(1, 1, 22050, 16)) << "no sound in the file";
    QTest::newRow("empty data") << wave(1, 1, 22050, 16, 0) << "no sound in the file";
    // samples() has no 4-bit branch, so the data chunk is empty as well; the expected reason shows
    // that the format is judged before the missing sound. The row without channels does the same.
    QTest::newRow("ADPCM") << wave(2, 1, 22050, 4) << "unsupported WAV format";
    // samples() cannot make 24-bit sound, so 300 filler bytes stand for 100 mono frames.
    QTest::newRow("24-bit") << riff(formatChunk(1, 1, 44100, 24) +
                                    chunk("data", QByteArray(300, 1)))
                            << "unsupported WAV format";
    QTest::newRow("no channels") << wave(1, 0, 22050, 16) << "unsupported WAV format";
}

void WaveBackendTest::files() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    const QString path = scratch_.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".wav");
    // Tested for null, not for empty: only the "missing" row leaves the path without a file.
    if (!content.isNull()) {
        // The inner scope closes the file, and so flushes it, before the back-end reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    WaveBackend sound;
    try {
        sound.open(path);
        QVERIFY2(reason.isEmpty(), "opened a file it should refuse");
    } catch (const MediaError& e) {
        // The whole message is compared, so a good file that is refused fails here too, its
        // expected reason being empty.
        QCOMPARE(e.text(), QStringLiteral("Cannot open %1: %2").arg(path, reason));
        // A refused open must leave no sound loaded behind.
        QCOMPARE(sound.status(), sound::SoundEffect::Status::Null);
        return;
    }
    // What we let through, QSoundEffect must be able to load.
    QTRY_VERIFY_WITH_TIMEOUT(sound.status() == sound::SoundEffect::Status::Ready ||
                                 sound.status() == sound::SoundEffect::Status::Error,
                             10000);
    if (LoadingUnseen(sound)) QSKIP(kNoOutput);
    QCOMPARE(sound.status(), sound::SoundEffect::Status::Ready);
}

QTEST_MAIN(WaveBackendTest)
#include "tst_WaveBackend.moc"
