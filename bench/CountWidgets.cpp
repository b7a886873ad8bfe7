// SPDX-License-Identifier: MIT
// Prints "WIDGETS HIDDEN WIDTHxHEIGHT" for the bare window to match: the widgets of the
// editor's main window, the widgets start-up builds besides them (the windows made hidden
// before the first frame; the others are made when first opened), and the main window's size,
// all as they are at the main window's first paint. Runs the program's own start-up on Qt's
// offscreen platform in a throw-away start folder holding the shipped files, with no music.
//
//     valmora_bench_count START_FILES
#include "app/Application.h"
#include "app/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Counts at the watched window's first paint and ends the message loop.
class FirstPaintCount : public QObject {
public:
    explicit FirstPaintCount(QWidget* window) : window_(window) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !counted) {
            counted = true;
            shown = window_->findChildren<QWidget*>().size();
            hidden = QApplication::allWidgets().size() - shown - 1; // less the main window
            size = window_->size();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
        return QObject::eventFilter(watched, event);
    }

    bool counted = false;
    qsizetype shown = 0, hidden = 0;
    QSize size;

private:
    QWidget* window_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s START_FILES\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication qapp(qtArgc, argv);
    QTemporaryDir start;
    const QDir shipped(QString::fromLocal8Bit(argv[1]));
    for (const char* name : {"music1.mid", "music2.mid", "music3.mid", "Click.wav", "Readme.txt"})
        QFile::copy(shipped.filePath(QLatin1String(name)), start.filePath(QLatin1String(name)));
    // Sounds off, no background music: nothing to play while counting.
    QFile setup(start.filePath(QStringLiteral("Setup.Tuv")));
    if (!setup.open(QIODevice::WriteOnly) ||
        setup.write(QByteArray("\x00\x00\x00\x00\x00\x01\xFF", 7)) != 7)
        return 1;
    setup.close();
    QDir::setCurrent(start.path());
    Application::InitialiseApplication();
    Application application;
    // Started as the program starts: sized, placed and shown, then its message loop.
    FirstPaintCount count(application.forms().MainForm);
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::quit(); });
    application.run();
    if (!count.counted) {
        std::fprintf(stderr, "valmora_bench_count: the main window was never painted\n");
        return 1;
    }
    std::printf("%lld %lld %dx%d\n", static_cast<long long>(count.shown),
                static_cast<long long>(count.hidden), count.size.width(), count.size.height());
    application.destroyWindows();
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
