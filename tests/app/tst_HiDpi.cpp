// SPDX-License-Identifier: MIT
// At scale 2 (QT_SCALE_FACTOR=2, set by the build for this test) a picture on screen is the
// one drawn at twice the pixels, not the 1x one stretched; and either picture is shown from the
// pixels built into the program, not from a copy of them.
#include "controls/Pictures.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QResource>
#include <QtEndian>
#include <QtTest>

namespace {

// A ".pixels" file as the build wrote it, read here on its own so the test does not trust the
// program's reader.
QImage RenderedFile(const QString& file) {
    QFile in(QStringLiteral(VALMORA_PICTURES_DIR "/") + file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = in.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("VPIX")) return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int width = int(qFromLittleEndian<quint32>(data + 4));
    const int height = int(qFromLittleEndian<quint32>(data + 8));
    if (bytes.size() != 12 + qsizetype(width) * height * 4) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        qFromLittleEndian<quint32>(data + 12 + qsizetype(y) * width * 4, width, image.scanLine(y));
    return image;
}

// `picture` (device pixels) as a label of `grabbed`'s size would show it over its background.
QImage OverBackground(const QImage& picture, const QImage& grabbed, const QColor& background) {
    QImage out(grabbed.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    return out;
}

} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void pictureIsTheSharpOne_data();
    void pictureIsTheSharpOne();
    void pixelsAreReadInPlace_data();
    void pixelsAreReadInPlace();
};

void HiDpiTest::pictureIsTheSharpOne_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("whenShown");
    QTest::newRow("main window logo") << "banner1" << QSize(218, 156) << false;
    QTest::newRow("main window banner") << "banner2" << QSize(218, 150) << false;
    QTest::newRow("quit prompt, when shown") << "quit" << QSize(256, 96) << true;
    QTest::newRow("about member, when shown") << "member1" << QSize(85, 103) << true;
}

void HiDpiTest::pictureIsTheSharpOne() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, whenShown);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);

    QLabel label;
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setContentsMargins(0, 0, 0, 0);
    label.resize(size);
    if (whenShown)
        controls::PictureWhenShown(&label, name, size);
    else
        label.setPixmap(controls::Picture(name, size));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QImage grabbed = label.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(grabbed.size(), size * 2);
    grabbed.setDevicePixelRatio(1.0); // compared as device pixels

    const QImage sharp = RenderedFile(name + QStringLiteral("@2x.pixels"));
    const QImage soft = RenderedFile(name + QStringLiteral(".pixels"));
    QVERIFY(!sharp.isNull());
    QVERIFY(!soft.isNull());
    QCOMPARE(sharp.size(), size * 2);
    const QColor background = label.palette().color(label.backgroundRole());
    const QImage expected = OverBackground(sharp, grabbed, background);
    const QImage stretched =
        OverBackground(soft.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                       grabbed, background);
    // The stretched 1x picture is visibly another image, so the comparison below can tell.
    QVERIFY(stretched != expected);
    QCOMPARE(grabbed, expected);
}

void HiDpiTest::pixelsAreReadInPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("file");
    QTest::newRow("1x") << "banner1" << QSize(218, 156) << 1.0 << "banner1.pixels";
    QTest::newRow("2x") << "banner2" << QSize(218, 150) << 2.0 << "banner2@2x.pixels";
    QTest::newRow("window icon") << "valmora-32" << QSize(32, 32) << 1.0 << "valmora-32.pixels";
}

// The pixmap's pixels are the resource's own: neither the image nor the pixmap copied them.
void HiDpiTest::pixelsAreReadInPlace() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QString, file);
    const QPixmap pixmap = controls::Picture(name, size, ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    const QImage shown = pixmap.toImage();
    QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
    const QResource resource(QStringLiteral(":/pictures/") + file);
    QVERIFY(resource.isValid());
    QCOMPARE(static_cast<const void*>(shown.constBits()),
             static_cast<const void*>(resource.data() + 12));
    QImage expected = RenderedFile(file);
    expected.setDevicePixelRatio(ratio);
    QCOMPARE(shown, expected);
    // Shown and drawn in a label, the pixels stay where they are.
    QLabel label;
    label.setPixmap(pixmap);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.repaint();
    QCOMPARE(static_cast<const void*>(label.pixmap().toImage().constBits()),
             static_cast<const void*>(resource.data() + 12));
}

QTEST_MAIN(HiDpiTest)
#include "tst_HiDpi.moc"
