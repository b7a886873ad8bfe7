// SPDX-License-Identifier: MIT
// Build-time helper: renders one of our SVG drawings with Qt's own SVG renderer into a PNG (the
// hicolor icons) or into ready pixels (".pixels", the pictures built into the program), so the
// program shows its pictures without rendering SVG, loading Qt Svg or decoding an image.
// Usage: valmora_render_picture <input.svg> <output.png|output.pixels> <size | WIDTHxHEIGHT>
//
// A ".pixels" file: "VPIX", then width and height as 32-bit little-endian numbers, then the
// rows top to bottom, each pixel a 32-bit little-endian premultiplied ARGB value (the layout
// of QImage::Format_ARGB32_Premultiplied).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

int main(int argc, char* argv[]) {
    // No display is needed to paint into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList size = args.size() == 4 ? args[3].split(QLatin1Char('x')) : QStringList();
    bool widthOk = false, heightOk = false;
    const int width = size.value(0).toInt(&widthOk);
    const int height = size.size() == 2 ? size[1].toInt(&heightOk) : (heightOk = widthOk, width);
    if (size.size() > 2 || !widthOk || !heightOk || width <= 0 || height <= 0) {
        std::fprintf(stderr,
                     "usage: valmora_render_picture <input.svg> <output.png> <size | WxH>\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read the SVG %s\n", qPrintable(args[1]));
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    if (args[2].endsWith(QLatin1String(".pixels"))) {
        QByteArray bytes("VPIX");
        bytes.resize(12 + qsizetype(width) * height * 4);
        qToLittleEndian<quint32>(quint32(width), bytes.data() + 4);
        qToLittleEndian<quint32>(quint32(height), bytes.data() + 8);
        for (int y = 0; y < height; ++y)
            qToLittleEndian<quint32>(image.constScanLine(y), width,
                                     bytes.data() + 12 + qsizetype(y) * width * 4);
        QFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        return 0;
    }
    if (!image.save(args[2], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
