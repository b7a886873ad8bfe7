// Build-time helper: renders one of our SVG drawings into a PNG with Qt's own SVG renderer, so
// the program shows ready pictures without rendering SVG (or loading Qt Svg) at run time, and
// the hicolor icons look exactly like the drawing.
// Usage: valmora_render_picture <input.svg> <output.png> <size | WIDTHxHEIGHT>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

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
    if (!image.save(args[2], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
