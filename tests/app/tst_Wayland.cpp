// SPDX-License-Identifier: MIT
// The built program in a Wayland-only session: a headless Weston of its own (kiosk shell, no
// X server anywhere in the environment), a save named on the command line. Weston's protocol
// log shows what the program asked for: its main window is mapped when the window's surface
// commits a buffer after the compositor's first configure, and its title names the save.
#include "common/SaveFixture.h"
#include "common/StartFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <set>

using testfixture::SaveFixture;

namespace {

// The titles of the xdg toplevels that are mapped, read from Weston's protocol log.
QStringList mappedTitles(const QString& log) {
    static const QRegularExpression xdgSurface(
        R"(rq xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\))");
    static const QRegularExpression toplevel(
        R"(rq xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\))");
    static const QRegularExpression title(R"re(rq xdg_toplevel@(\d+)\.set_title\("(.*)"\)$)re");
    static const QRegularExpression ack(R"(rq xdg_surface@(\d+)\.ack_configure\()");
    static const QRegularExpression attach(R"(rq wl_surface@(\d+)\.attach\(wl_buffer@)");
    static const QRegularExpression commit(R"(rq wl_surface@(\d+)\.commit\(\))");
    std::map<QString, QString> surfaceOfXdg, xdgOfToplevel, titleOf;
    std::set<QString> configured, withBuffer, mapped; // wl_surface ids
    for (const QString& line : log.split('\n')) {
        QRegularExpressionMatch m;
        if ((m = xdgSurface.match(line)).hasMatch()) {
            surfaceOfXdg[m.captured(1)] = m.captured(2);
        } else if ((m = toplevel.match(line)).hasMatch()) {
            xdgOfToplevel[m.captured(2)] = m.captured(1);
        } else if ((m = title.match(line)).hasMatch()) {
            titleOf[m.captured(1)] = m.captured(2);
        } else if ((m = ack.match(line)).hasMatch()) {
            configured.insert(surfaceOfXdg[m.captured(1)]);
        } else if ((m = attach.match(line)).hasMatch()) {
            if (configured.count(m.captured(1))) withBuffer.insert(m.captured(1));
        } else if ((m = commit.match(line)).hasMatch()) {
            if (withBuffer.count(m.captured(1))) mapped.insert(m.captured(1));
        }
    }
    QStringList titles;
    for (const auto& [id, text] : titleOf)
        if (mapped.count(surfaceOfXdg[xdgOfToplevel[id]])) titles << text;
    return titles;
}

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

    QString program_;
    QTemporaryDir start_;   // the program's files and quiet settings
    QTemporaryDir runtime_; // XDG_RUNTIME_DIR: Weston's socket, only ours
    QProcess weston_;
    QString socket_ = QStringLiteral("valmora-test");
    QString log_;

private slots:
    void initTestCase() {
        const QString run = qEnvironmentVariable("VALMORA_RUN_DIR");
        program_ = run + "/valmora";
        QVERIFY2(QFileInfo(program_).isExecutable(), qPrintable(program_));
        const QString filled = testfixture::FillQuietStartFolder(run, QDir(start_.path()));
        QVERIFY2(filled.isEmpty(), qPrintable(filled));

        const QString weston = QStandardPaths::findExecutable("weston");
        if (weston.isEmpty()) QSKIP("weston is not installed (scripts/deps.sh installs it)");
        QVERIFY(QFile::setPermissions(runtime_.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        log_ = runtime_.filePath("weston.log");
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", runtime_.path());
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        weston_.setProcessEnvironment(env);
        weston_.setProcessChannelMode(QProcess::MergedChannels);
        weston_.start(weston,
                      {"--backend=headless-backend.so", "--use-pixman", "--shell=kiosk-shell.so",
                       "--no-config", "--idle-time=0", "--socket=" + socket_,
                       "--logger-scopes=log,proto", "--log=" + log_});
        if (!weston_.waitForStarted(10000)) QSKIP("weston cannot be started");
        // Weston binds its socket once the back-end and the shell are loaded, and serves a
        // client only after that; one that gives up before means Weston cannot run here.
        const QString socket = runtime_.filePath(socket_);
        for (QDeadlineTimer deadline(20000); !QFile::exists(socket);) {
            if (weston_.state() != QProcess::Running)
                QSKIP(qPrintable("weston cannot run here: " + readAll(log_).right(600) +
                                 QString::fromLocal8Bit(weston_.readAll())));
            QVERIFY2(!deadline.hasExpired(), "weston made no socket in 20 s");
            QTest::qWait(50);
        }
    }

    void cleanupTestCase() {
        if (weston_.state() == QProcess::NotRunning) return;
        weston_.terminate();
        if (!weston_.waitForFinished(5000)) weston_.kill();
        weston_.waitForFinished(5000);
    }

    void windowMapsWithTheSave_data() {
        QTest::addColumn<QString>("extension"); // empty: no save named
        QTest::newRow("a save of the first release") << ".GM1";
        QTest::newRow("an expansion save") << ".GX2";
        QTest::newRow("no save") << "";
    }

    void windowMapsWithTheSave() {
        QFETCH(QString, extension);
        SaveFixture save(extension.isEmpty() ? ".GM1" : extension.toStdString());
        const QString path = QString::fromStdString(save.path());
        const QString expected = extension.isEmpty()
                                     ? QStringLiteral(" Heroes II Valmora (No File)")
                                     : " Heroes II Valmora (" + path + ")";
        // A Wayland-only session: no X display to fall back to, no platform chosen for Qt.
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", runtime_.path());
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("XDG_SESSION_TYPE", "wayland");
        env.insert("WAYLAND_DISPLAY", socket_);
        QProcess editor;
        editor.setProcessEnvironment(env);
        editor.setWorkingDirectory(start_.path());
        const qsizetype logStart = readAll(log_).size(); // this row's part of the log
        editor.start(program_, extension.isEmpty() ? QStringList() : QStringList{path});
        QVERIFY(editor.waitForStarted(10000));
        QStringList titles;
        for (QDeadlineTimer deadline(30000); !titles.contains(expected) && !deadline.hasExpired() &&
                                             editor.state() == QProcess::Running;) {
            QTest::qWait(100);
            titles = mappedTitles(readAll(log_).mid(logStart));
        }
        const bool running = editor.state() == QProcess::Running;
        editor.terminate();
        if (!editor.waitForFinished(5000)) editor.kill();
        editor.waitForFinished(5000);
        QVERIFY2(running, editor.readAllStandardError().constData());
        QCOMPARE(titles, QStringList{expected});
        // The app id names the desktop entry, so the desktop finds its icon and groups it.
        QVERIFY2(readAll(log_).mid(logStart).contains(R"(set_app_id("valmora"))"),
                 "the window's app id is not the desktop entry's name");
    }
};

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_Wayland.moc"
