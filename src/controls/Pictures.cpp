// SPDX-License-Identifier: MIT
#include "Pictures.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

namespace controls {

namespace {

// A picture made at build time as ready pixels (see tools/render_picture.cpp): no decoder
// runs, and no image plugin is looked for. The resource is stored uncompressed and lives as
// long as the program, so where its rows already lie as Qt keeps them (a little-endian
// machine, rows on 4-byte boundaries) the image reads them in place and copies nothing.
QImage ReadyPixels(const QString& path) {
    const QResource resource(path);
    constexpr qint64 kHeader = 12;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() < kHeader)
        return {};
    const uchar* data = resource.data();
    if (QByteArray::fromRawData(reinterpret_cast<const char*>(data), 4) != "VPIX") return {};
    const quint32 width = qFromLittleEndian<quint32>(data + 4);
    const quint32 height = qFromLittleEndian<quint32>(data + 8);
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        resource.size() != kHeader + qint64(width) * height * 4)
        return {};
    const uchar* pixels = data + kHeader;
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
        reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QImage(pixels, int(width), int(height), qsizetype(width) * 4, kFormat);
    QImage image(int(width), int(height), kFormat);
    for (int y = 0; y < image.height(); ++y)
        qFromLittleEndian<quint32>(pixels + qsizetype(y) * width * 4, width, image.scanLine(y));
    return image;
}

// The pixmap over the image as it is: the pixels are already in the format the raster
// painter draws, so Qt is told not to convert (and copy) them.
QPixmap PixmapOf(const QImage& image) {
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

} // namespace

QPixmap Picture(const QString& name, QSize size, qreal ratio) {
    // A screen at scale 2 or more gets the pixels drawn for scale 2; a 1x screen never reads
    // them, so it loads no more than before.
    if (ratio > 1.0) {
        QImage sharp = ReadyPixels(QStringLiteral(":/pictures/%1@2x.pixels").arg(name));
        if (!sharp.isNull()) {
            if (sharp.size() != size * 2)
                sharp = sharp.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Marked on the image: marking the pixmap would detach it, and copy the pixels.
            sharp.setDevicePixelRatio(2.0);
            return PixmapOf(sharp);
        }
    }
    QImage image = ReadyPixels(QStringLiteral(":/pictures/%1.pixels").arg(name));
    // Drawn at the size the windows ask for; another size is only scaled, never cut.
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return PixmapOf(image);
}

QPixmap Picture(const QString& name, QSize size) {
    return Picture(name, size, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QIcon WindowIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(Picture(QStringLiteral("valmora-%1").arg(size), QSize(size, size), 1.0));
    return icon;
}

namespace {
class RenderOnShow : public QObject {
public:
    RenderOnShow(QLabel* label, QString name, QSize size)
        : QObject(label), name_(std::move(name)), size_(size) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* label = static_cast<QLabel*>(watched);
            label->setPixmap(Picture(name_, size_, label->devicePixelRatioF()));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QString name_;
    QSize size_;
};
} // namespace

void PictureWhenShown(QLabel* label, const QString& name, QSize size) {
    label->installEventFilter(new RenderOnShow(label, name, size));
}

} // namespace controls
