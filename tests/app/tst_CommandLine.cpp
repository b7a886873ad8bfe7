// SPDX-License-Identifier: MIT
// The built program's command line, run as a user runs it: help, version and usage errors
// need no display; no display ends with one line; a save named on the command line opens in
// a real window (its own Xvfb), seen through the window's title.
#include "common/SaveFixture.h"
#include "common/StartFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using testfixture::SaveFixture;

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Qt's null string starts with nothing, not even the empty string.
bool StartsWith(const QString& text, const QString& start) {
    return start.isEmpty() || text.startsWith(start);
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

    QString program_;
    QProcess xvfb_;
    QString display_;
    QTemporaryDir start_; // a start folder with the program's files and quiet settings

    // The environment of a desktop-less user: no display, no platform chosen.
    static QProcessEnvironment bareEnvironment() {
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", QDir::tempPath());
        return env;
    }

    Result run(const QStringList& args, const QProcessEnvironment& env) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(start_.path());
        p.start(program_, args);
        Result r;
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    // The names of the program's windows on the display now; empty if none shows. A window
    // that goes while xdotool reads it gives no name, so callers ask again.
    QString visibleTitles() {
        QProcessEnvironment env = bareEnvironment();
        env.insert("DISPLAY", display_);
        QProcess search;
        search.setProcessEnvironment(env);
        search.start("xdotool", {"search", "--onlyvisible", "--name", "^ Heroes II Valmora",
                                 "getwindowname", "%@"});
        if (!search.waitForFinished(10000)) {
            search.kill();
            search.waitForFinished();
            return {};
        }
        // Only the line ends go: the title itself starts with a space.
        QString titles = QString::fromLocal8Bit(search.readAllStandardOutput());
        while (titles.endsWith('\n'))
            titles.chop(1);
        return titles;
    }

    // The title of the program's window once it shows; empty if none shows.
    QString windowTitle() {
        QString titles;
        for (QDeadlineTimer deadline(20000); titles.isEmpty() && !deadline.hasExpired();) {
            titles = visibleTitles();
            if (titles.isEmpty()) QTest::qWait(100);
        }
        return titles.section('\n', 0, 0);
    }

private slots:
    void initTestCase() {
        const QString run = qEnvironmentVariable("VALMORA_RUN_DIR");
        program_ = run + "/valmora";
        QVERIFY2(QFileInfo(program_).isExecutable(), qPrintable(program_));
        const QString filled = testfixture::FillQuietStartFolder(run, QDir(start_.path()));
        QVERIFY2(filled.isEmpty(), qPrintable(filled));

        // Xvfb picks a free display and writes its number on the given descriptor.
        // -noreset: the server does not start over each time its last client goes, when the next
        // row's editor would find no display to connect to.
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                             "-noreset"});
        QVERIFY2(xvfb_.waitForStarted(10000), "Xvfb did not start");
        QTRY_VERIFY_WITH_TIMEOUT(xvfb_.canReadLine(), 10000);
        display_ = ":" + QString::fromLatin1(xvfb_.readLine()).trimmed();
    }

    void cleanupTestCase() {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    void withoutAWindow_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("display"); // DISPLAY; null: unset
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // how standard output starts
        QTest::addColumn<QString>("err");  // how standard error starts
        QTest::addColumn<int>("errLines"); // -1: one line, then where help is
        const QString usage = "Usage: valmora [SAVE]\n";
        const QString none;
        QTest::newRow("--help") << QStringList{"--help"} << none << 0 << usage << "" << 0;
        QTest::newRow("-h after a save")
            << QStringList{"x.GM1", "-h"} << none << 0 << usage << "" << 0;
        const QString version = "valmora " VALMORA_VERSION "\nCopyright (C) 2026 Valmora "
                                "developers\nLicense MIT (Expat)";
        QTest::newRow("--version") << QStringList{"--version"} << none << 0 << version << "" << 0;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << none << 2 << ""
                                        << "valmora: unknown option --frobnicate\n"
                                        << -1;
        // Qt's window options reach Qt, in either spelling: it looks for the platform named.
        const QString noPlatform =
            "valmora: cannot open a window: Could not find the Qt platform plugin \"nosuch\"";
        QTest::newRow("Qt's -platform")
            << QStringList{"-platform", "nosuch"} << none << 1 << "" << noPlatform << 1;
        QTest::newRow("Qt's --platform=, with a save")
            << QStringList{"x.GM1", "--platform=nosuch"} << none << 1 << "" << noPlatform << 1;
        QTest::newRow("a Qt option without its value") << QStringList{"-style"} << none << 2 << ""
                                                       << "valmora: option -style needs a value\n"
                                                       << -1;
        QTest::newRow("--hero without --set") << QStringList{"--hero=3"} << none << 2 << ""
                                              << "valmora: --hero is for --set\n"
                                              << -1;
        QTest::newRow("--version, abbreviated")
            << QStringList{"--vers"} << none << 0 << version << "" << 0;
        QTest::newRow("two saves") << QStringList{"a.GM1", "b.GM1"} << none << 2 << ""
                                   << "valmora: only one save can be opened\n"
                                   << -1;
        QTest::newRow("no display") << QStringList{} << none << 1 << ""
                                    << "valmora: cannot open a window: no display" << 1;
        QTest::newRow("no display, a save") << QStringList{"x.GM1"} << none << 1 << ""
                                            << "valmora: cannot open a window: no display" << 1;
        QTest::newRow("display not there")
            << QStringList{} << ":64999" << 1 << ""
            << "valmora: cannot open a window: could not connect to display :64999" << 1;
    }

    void withoutAWindow() {
        QFETCH(QStringList, args);
        QFETCH(QString, display);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(int, errLines);
        QProcessEnvironment env = bareEnvironment();
        if (!display.isNull()) env.insert("DISPLAY", display);
        const Result r = run(args, env);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(StartsWith(r.out, out), qPrintable(r.out));
        QVERIFY2(StartsWith(r.err, err), qPrintable(r.err));
        if (errLines >= 0) {
            QCOMPARE(r.err.count('\n'), errLines);
        } else {
            QCOMPARE(r.err.section('\n', 1), QStringLiteral("Try 'valmora --help'.\n"));
        }
        if (out.isEmpty()) QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        if (out == QLatin1String("Usage: valmora [SAVE]\n")) { // every command in the synopsis,
                                                               // GNU's way, as help2man reads it
            const QStringList synopsis = r.out.section(QStringLiteral("\n\n"), 0, 0).split('\n');
            QCOMPARE(synopsis.first(), QStringLiteral("Usage: valmora [SAVE]"));
            for (const QString& line : synopsis.mid(1))
                QVERIFY2(line.startsWith(QStringLiteral("  or:  valmora ")), qPrintable(line));
            for (const char* command :
                 {"--print SAVE...", "--set SAVE --hero SLOT", "--set SAVE --player INDEX|COLOUR",
                  "--set SAVE --town INDEX", "--diff SAVE_A SAVE_B", "--backups SAVE",
                  "--restore SAVE COPY", "--help | --version"})
                QVERIFY2(std::any_of(synopsis.begin(), synopsis.end(),
                                     [&](const QString& line) {
                                         return line.startsWith(QStringLiteral("  or:  valmora ") +
                                                                QLatin1String(command));
                                     }),
                         command);
        }
    }

    // Whatever it answers without a window, the command loads no library of Qt: the dynamic
    // loader's own trace lists every library it starts.
    void withoutAWindowNoQtIsLoaded_data() {
        QTest::addColumn<QStringList>("args"); // SAVE stands for a save's path
        QTest::addColumn<int>("exitCode");
        QTest::newRow("--print") << QStringList{"--print", "SAVE"} << 0;
        QTest::newRow("--print, two saves") << QStringList{"--print", "SAVE", "SAVE"} << 0;
        QTest::newRow("--set") << QStringList{"--set", "SAVE", "--hero", "3", "attack=9"} << 0;
        QTest::newRow("--set refused") << QStringList{"--set", "SAVE", "--hero", "99"} << 2;
        QTest::newRow("--backups") << QStringList{"--backups", "SAVE"} << 0;
        QTest::newRow("--help") << QStringList{"--help"} << 0;
        QTest::newRow("--version") << QStringList{"--version"} << 0;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2;
        QTest::newRow("no display") << QStringList{} << 1;
    }

    void withoutAWindowNoQtIsLoaded() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        SaveFixture save(".GM1");
        args.replaceInStrings("SAVE", Q(save.path()));
        QProcessEnvironment env = bareEnvironment();
        env.insert("LD_DEBUG", "libs");
        const Result r = run(args, env);
        QCOMPARE(r.exitCode, exitCode);
        // The trace is there (the C library is always started) and names no Qt library.
        QVERIFY2(r.err.contains("calling init: ") && r.err.contains("libc.so.6"),
                 qPrintable(r.err));
        const QStringList qt = r.err.split('\n').filter("libQt6");
        QVERIFY2(qt.isEmpty(), qPrintable(qt.mid(0, 5).join('\n')));
    }

    // The editor is the window program beside the command's own file: not one on PATH or in
    // the working folder, and found through a link to the command.
    void theEditorIsFoundBesideTheCommand() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        QDir folder(tmp.path());
        QVERIFY(folder.mkpath("alone") && folder.mkpath("decoys") && folder.mkpath("link"));
        const QString alone = tmp.filePath("alone/valmora");
        QVERIFY(QFile::copy(program_, alone));
        // Decoys on PATH and in the working folder say when they run.
        const QString marker = tmp.filePath("decoy-ran");
        for (const QString& decoy :
             {tmp.filePath("decoys/valmora-window"), tmp.filePath("valmora-window")}) {
            QFile script(decoy);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\ntouch '" + marker.toLocal8Bit() + "'\n");
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        }
        QProcessEnvironment env = bareEnvironment();
        env.insert("DISPLAY", display_);
        env.insert("PATH", tmp.filePath("decoys") + ":/usr/bin:/bin");

        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(tmp.path());
        p.start(alone, {"--", "x.GM1"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()),
                 "valmora: cannot start the editor: " + QFileInfo(alone).canonicalPath() +
                     "/valmora-window: No such file or directory\n");
        QVERIFY(!QFileInfo::exists(marker));

        // Through a link elsewhere, the window program beside the real file starts: Qt looks
        // for the platform named.
        const QString link = tmp.filePath("link/valmora");
        QVERIFY(QFile::link(program_, link));
        p.start(link, {"-platform", "nosuch"});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.startsWith("valmora: cannot open a window: Could not find the Qt platform "
                                "plugin \"nosuch\""),
                 qPrintable(err));
        QVERIFY(!QFileInfo::exists(marker));
    }

    // The launcher runs the program in its start folder and names the caller's folder: a save
    // command's relative save is found from there, as a named save in the window is.
    void aSaveCommandTakesARelativeSaveFromTheCaller_data() {
        QTest::addColumn<bool>("callerNamed");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("caller named") << true << 0;
        QTest::newRow("no caller: from the start folder") << false << 1;
    }

    void aSaveCommandTakesARelativeSaveFromTheCaller() {
        QFETCH(bool, callerNamed);
        QFETCH(int, exitCode);
        SaveFixture save(".GM1");
        QProcessEnvironment env = bareEnvironment();
        if (callerNamed) env.insert("VALMORA_CALLER_DIR", Q(save.folder().string()));
        const Result r = run({"--print", "SAVE.GM1"}, env);
        QCOMPARE(r.exitCode, exitCode);
        const QString found = Q((save.folder() / "SAVE.GM1").string());
        QCOMPARE(r.out.startsWith("{\"file\": \"" + found + "\", \"format\": 2, \"kind\": \"GM1\""),
                 callerNamed);
    }

    // A full standard output is an error, told on standard error, whatever was to be written.
    void aFullOutputFails_data() {
        QTest::addColumn<QStringList>("args"); // SAVE stands for a save's path
        QTest::newRow("--print") << QStringList{"--print", "SAVE"};
        QTest::newRow("--print, two saves") << QStringList{"--print", "--", "SAVE", "SAVE"};
        QTest::newRow("--set") << QStringList{"--set", "SAVE", "--hero", "3", "attack=9"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--version") << QStringList{"--version"};
    }

    void aFullOutputFails() {
        QFETCH(QStringList, args);
        if (!QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
        SaveFixture save(".GM1");
        args.replaceInStrings("SAVE", Q(save.path()));
        QProcess p;
        p.setProcessEnvironment(bareEnvironment());
        p.setWorkingDirectory(start_.path());
        p.setStandardOutputFile("/dev/full");
        p.start(program_, args);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.startsWith("valmora: cannot write the output: No space left on device\n"),
                 qPrintable(err));
    }

    void aNamedSaveOpensInTheWindow_data() {
        QTest::addColumn<QString>("name"); // the save's file name in its own folder
        QTest::addColumn<QString>("how");  // "absolute", "caller" (relative), "--"
        QTest::addColumn<bool>("opens");
        QTest::newRow("absolute path") << "SAVE.GM1"
                                       << "absolute" << true;
        QTest::newRow("relative to the caller") << "Castle.gx2"
                                                << "caller" << true;
        QTest::newRow("a name like an option") << "-odd.GMC"
                                               << "--" << true;
        QTest::newRow("not a save") << "notes.txt"
                                    << "absolute" << false;
    }

    void aNamedSaveOpensInTheWindow() {
        QFETCH(QString, name);
        QFETCH(QString, how);
        QFETCH(bool, opens);
        const QFileInfo info(name);
        SaveFixture save(("." + info.suffix()).toStdString(), -1,
                         info.completeBaseName().toStdString());
        const QString path = Q(save.path());
        QStringList args{path};
        QProcessEnvironment env = bareEnvironment();
        env.insert("DISPLAY", display_);
        if (how == "caller") {
            args = QStringList{name};
            env.insert("VALMORA_CALLER_DIR", Q(save.folder().string()));
        } else if (how == "--") {
            args = QStringList{"--", "./" + name};
            env.insert("VALMORA_CALLER_DIR", Q(save.folder().string()));
        }
        QProcess editor;
        editor.setProcessEnvironment(env);
        editor.setWorkingDirectory(start_.path());
        editor.start(program_, args);
        QVERIFY(editor.waitForStarted(10000));
        const QString title = windowTitle();
        const bool running = editor.state() == QProcess::Running;
        editor.kill();
        editor.waitForFinished(5000);
        // The next row must not find this window while the display takes it down.
        QTRY_VERIFY_WITH_TIMEOUT(visibleTitles().isEmpty(), 10000);
        QVERIFY2(running, editor.readAllStandardError().constData());
        const QString shown = how == "--" ? Q(save.folder().string()) + "/" + name : path;
        QCOMPARE(title, opens ? " Heroes II Valmora (" + shown + ")"
                              : QStringLiteral(" Heroes II Valmora (No File)"));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_CommandLine.moc"
