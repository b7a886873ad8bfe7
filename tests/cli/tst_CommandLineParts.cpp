// SPDX-License-Identifier: MIT
// The parts of the command line that the built program's test cannot reach from outside:
// which platform choices need a display, and how a relative save is found.
#include "cli/CommandLine.h"

#include <QtTest>

// Feeds rows of environment values and paths to two functions that take them as arguments, so no
// case touches the real environment, and measures the help text. In the tables a null QByteArray
// stands for a variable that is not set and an empty one for a variable set to nothing; the test
// functions turn only the null one into a null pointer. A missing display is told by a non-empty
// reason, a save not resolved by its path coming back unchanged.
class CommandLinePartsTest : public QObject {
    Q_OBJECT
private slots:
    void missingDisplay_data() {
        QTest::addColumn<QByteArray>("platform"); // null: QT_QPA_PLATFORM unset
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("missing");
        const QByteArray none;
        QTest::newRow("nothing set") << none << none << none << true;
        QTest::newRow("empty DISPLAY") << none << QByteArray("") << none << true;
        QTest::newRow("DISPLAY") << none << QByteArray(":0") << none << false;
        QTest::newRow("WAYLAND_DISPLAY") << none << none << QByteArray("wayland-0") << false;
        QTest::newRow("xcb with options") << QByteArray("xcb:nomitshm") << none << none << true;
        QTest::newRow("wayland, then xcb") << QByteArray("wayland;xcb") << none << none << true;
        QTest::newRow("wayland-egl") << QByteArray("wayland-egl") << none << none << true;
        QTest::newRow("offscreen") << QByteArray("offscreen") << none << none << false;
        // One platform of the list that needs no display is enough here: "offscreen;xcb" must give
        // no reason, while "wayland;xcb" must give one.
        QTest::newRow("offscreen, then xcb")
            << QByteArray("offscreen;xcb") << none << none << false;
        QTest::newRow("vnc") << QByteArray("vnc") << none << none << false;
    }

    void missingDisplay() {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, missing);
        // constData() of a null QByteArray points to an empty string, so without this check an
        // unset variable would arrive as one set to nothing.
        auto c = [](const QByteArray& b) { return b.isNull() ? nullptr : b.constData(); };
        const std::string reason = cmdline::MissingDisplay(c(platform), c(x11), c(wayland));
        QCOMPARE(!reason.empty(), missing);
        if (missing) QVERIFY(reason.find('\n') == std::string::npos);
    }

    // The help fits a terminal of 80 columns.
    void helpLinesFitEightyColumns() {
        const std::string usage = cmdline::UsageText(cli::kSaveCommandsUsage);
        const QStringList lines = QString::fromStdString(usage).split('\n');
        // An empty text splits into one short line, which would pass the width check below.
        QVERIFY(lines.size() > 10);
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(QString::number(line.size()) + ": " + line));
    }

    void fromCaller_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("caller"); // null: not named
        QTest::addColumn<QString>("found");
        QTest::newRow("relative") << "a/SAVE.GM1" << QByteArray("/home/p") << "/home/p/a/SAVE.GM1";
        QTest::newRow("caller ends in /") << "SAVE.GM1" << QByteArray("/") << "/SAVE.GM1";
        QTest::newRow("absolute") << "/g/SAVE.GM1" << QByteArray("/home/p") << "/g/SAVE.GM1";
        QTest::newRow("no caller") << "SAVE.GM1" << QByteArray() << "SAVE.GM1";
        // A caller folder that is not absolute is no base for the path, which stays as given.
        QTest::newRow("relative caller") << "SAVE.GM1" << QByteArray("home") << "SAVE.GM1";
    }

    void fromCaller() {
        QFETCH(QString, path);
        QFETCH(QByteArray, caller);
        QFETCH(QString, found);
        const std::string result =
            cmdline::FromCaller(path.toStdString(), caller.isNull() ? nullptr : caller.constData());
        QCOMPARE(QString::fromStdString(result), found);
    }
};

QTEST_APPLESS_MAIN(CommandLinePartsTest)
#include "tst_CommandLineParts.moc"
