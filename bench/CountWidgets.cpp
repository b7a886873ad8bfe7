// SPDX-License-Identifier: MIT
// Prints "WIDGETS HIDDEN WIDTHxHEIGHT" for the bare window to match: the widgets of the
// editor's main window, the widgets start-up builds besides them (the other windows, made
// hidden before the first frame), and the main window's size. Runs on Qt's offscreen platform
// in a throw-away start folder holding the shipped files, with no music.
//
//     valmora_bench_count START_FILES
#include "app/Application.h"
#include "app/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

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
    TMainForm* main = application.forms().MainForm;
    main->adjustSize();
    // What the program holds when it shows its main window: every widget made so far.
    const qsizetype shown = main->findChildren<QWidget*>().size();
    const qsizetype hidden = QApplication::allWidgets().size() - shown - 1; // less the main window
    std::printf("%lld %lld %dx%d\n", static_cast<long long>(shown), static_cast<long long>(hidden),
                main->width(), main->height());
    application.destroyWindows();
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
