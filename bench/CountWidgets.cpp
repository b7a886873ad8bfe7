// SPDX-License-Identifier: MIT
// Prints "WIDGETS WIDTHxHEIGHT" of the editor's main window as start-up builds it, for the bare
// window to match. Runs on Qt's offscreen platform in a throw-away start folder holding the
// shipped files, with no music.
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
    std::printf("%lld %dx%d\n", static_cast<long long>(main->findChildren<QWidget*>().size()),
                main->width(), main->height());
    application.destroyWindows();
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
