// SPDX-License-Identifier: MIT
// The installed tree and its launcher: a full install into a temporary DESTDIR holds exactly
// the runtime files, the save type and desktop entry it installs are ones the desktop takes,
// and the installed bin/valmora, run from that staged (moved) prefix, fills the per-user
// start folder and starts the program there. The real program is swapped for a small script
// that records where and how it was started.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// What the launcher writes as "Setup.Tuv" on a first start: sounds on, the three pieces in the
// order 1-2-3 (the program's own defaults), then the home folder.
QByteArray firstSettings(const QString& home) {
    return QByteArray("\xff\x00\x00\x00\xff\x01\x00", 7) + QFile::encodeName(home);
}

struct Run {
    int exitCode = -1;
    QString stdErr;
    QStringList record; // the program's working folder, then its arguments in [brackets]
                        // (the caller's folder, checked, is taken out)
};

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir stage_;
    QString prefix_;           // stage_/usr
    QString shipped_;          // prefix_/share/valmora
    QStringList assets_;       // names of the files from assets/ that are shipped
    QStringList translations_; // and of the translations the build makes, valmora_LANG.qm
    QStringList shippedNames() const { return assets_ + translations_; }
    QTemporaryDir mime_; // the compiled save type

    // Runs the launcher `command` with a clean environment; XDG_DATA_HOME is left unset
    // when `xdg` is null.
    Run launch(const QString& command, const QString& home, const QString& xdg,
               const QStringList& args = {}, const QString& path = "/usr/bin:/bin") {
        Run run;
        QTemporaryDir scratch;
        const QString record = scratch.filePath("record");
        QProcessEnvironment env;
        env.insert("PATH", path);
        env.insert("HOME", home);
        env.insert("VALMORA_TEST_RECORD", record);
        if (!xdg.isNull()) env.insert("XDG_DATA_HOME", xdg);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(scratch.path());
        process.start(command, args);
        if (!process.waitForFinished(20000)) return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.stdErr = QString::fromLocal8Bit(process.readAllStandardError());
        if (QFile::exists(record))
            run.record = QString::fromLocal8Bit(readAll(record)).split('\n', Qt::SkipEmptyParts);
        // The launcher names the folder it was started from; a wrong one stays in the record.
        if (run.record.size() > 1 && run.record[1] == "caller=" + scratch.path())
            run.record.removeAt(1);
        return run;
    }

    static QStringList filesUnder(const QString& root) {
        QStringList files;
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
        files.sort();
        return files;
    }

private slots:
    void initTestCase() {
        QVERIFY(stage_.isValid());
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DESTDIR", stage_.path());
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(VALMORA_CMAKE_COMMAND, {"--install", VALMORA_BUILD_DIR, "--prefix", "/usr"});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
        prefix_ = stage_.filePath("usr");
        shipped_ = prefix_ + "/share/valmora";

        const QDir assets(qEnvironmentVariable("VALMORA_SOURCE_DIR") + "/assets");
        QVERIFY(assets.exists());
        for (const QString& name : assets.entryList(QDir::Files, QDir::Name))
            if (!name.endsWith(".svg")) assets_ << name;
        QVERIFY(assets_.contains("Readme.txt"));
        const QDir translations(qEnvironmentVariable("VALMORA_SOURCE_DIR") + "/translations");
        for (QString name : translations.entryList({"valmora_*.ts"}, QDir::Files, QDir::Name))
            translations_ << name.replace(QLatin1String(".ts"), QLatin1String(".qm"));
        QVERIFY(translations_.contains("valmora_de.qm"));

        // The installed save type, compiled as the desktop's package triggers do, into a
        // database that only this process reads (before anything here asks Qt for a type).
        const QString share = mime_.filePath("share");
        QVERIFY(QDir().mkpath(share + "/mime/packages"));
        QVERIFY(QFile::copy(prefix_ + "/share/mime/packages/valmora.xml",
                            share + "/mime/packages/valmora.xml"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(share));
        qputenv("XDG_DATA_DIRS", "/usr/share");
        QProcess update;
        update.start("update-mime-database", {share + "/mime"});
        QVERIFY2(update.waitForFinished(20000), "update-mime-database did not run");
        const QByteArray complaints = update.readAllStandardError();
        QVERIFY2(update.exitCode() == 0 && complaints.isEmpty(), complaints.constData());
    }

    // Exactly the runtime files, nothing from the tests or the build helpers.
    void installsOnlyTheRuntimeFiles() {
        QStringList expected{"usr/bin/valmora",
                             "usr/libexec/valmora/valmora",
                             "usr/libexec/valmora/valmora-soundeffect.so",
                             "usr/libexec/valmora/valmora-window",
                             "usr/share/applications/valmora.desktop",
                             "usr/share/bash-completion/completions/valmora",
                             "usr/share/doc/valmora/changelog.gz",
                             "usr/share/doc/valmora/copyright",
                             "usr/share/icons/hicolor/scalable/apps/valmora.svg",
                             "usr/share/man/man6/valmora.6.gz",
                             "usr/share/metainfo/invalid.valmora.valmora.metainfo.xml",
                             "usr/share/mime/packages/valmora.xml"};
        for (int size : kIconSizes)
            expected << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/valmora.png").arg(size);
        for (const QString& name : shippedNames())
            expected << "usr/share/valmora/" + name;
        expected.sort();
        QCOMPARE(filesUnder(stage_.path()), expected);

        for (const QString& name : assets_)
            QVERIFY2(readAll(shipped_ + "/" + name) ==
                         readAll(qEnvironmentVariable("VALMORA_SOURCE_DIR") + "/assets/" + name),
                     qPrintable(name));
        for (const QString& name : translations_)
            QVERIFY2(readAll(shipped_ + "/" + name) ==
                         readAll(QStringLiteral(VALMORA_BUILD_DIR "/run/") + name),
                     qPrintable(name));
        QVERIFY(QFileInfo(prefix_ + "/bin/valmora").isExecutable());
        for (const char* program : {"valmora", "valmora-window"}) {
            const QString path = prefix_ + "/libexec/valmora/" + QLatin1String(program);
            QVERIFY2(QFileInfo(path).isExecutable(), qPrintable(path));
            QCOMPARE(readAll(path).left(4), QByteArray("\x7f"
                                                       "ELF"));
        }
    }

    // The installed save type names every save in any letter case and nothing else; Qt reads
    // the same database a file manager does.
    void saveType_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isSave");
        for (const char* ext : {"GM1", "GM2", "GM3", "GM4", "GM5", "GM6", "GMC", "GX1", "GX2",
                                "GX3", "GX4", "GX5", "GX6", "GXC"}) {
            QTest::newRow(ext) << QStringLiteral("Save.%1").arg(ext) << true;
            QTest::newRow(qPrintable(QString(ext).toLower()))
                << QStringLiteral("save.%1").arg(QString(ext).toLower()) << true;
        }
        QTest::newRow("mixed case") << "Castle.Gx3" << true;
        QTest::newRow("GM7") << "Save.GM7" << false;
        QTest::newRow("GM") << "Save.GM" << false;
        QTest::newRow("text") << "Readme.txt" << false;
        QTest::newRow("extension inside") << "Save.GM1.txt" << false;
    }

    void saveType() {
        QFETCH(QString, name);
        QFETCH(bool, isSave);
        const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        QVERIFY2((type.name() == QLatin1String("application/x-heroes2-save")) == isSave,
                 qPrintable(type.name()));
    }

    void desktopEntryAndIcons() {
        const QString desktop = prefix_ + "/share/applications/valmora.desktop";
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate", {desktop});
        QVERIFY2(validate.waitForFinished(20000), "desktop-file-validate did not run");
        const QByteArray output = validate.readAll();
        QVERIFY2(validate.exitCode() == 0 && !output.contains("error"), output.constData());

        const QStringList lines = QString::fromUtf8(readAll(desktop)).split('\n');
        // A file manager hands the save's path over in %f.
        for (const char* line :
             {"Name=Heroes II Valmora", "Exec=valmora %f", "Icon=valmora", "Terminal=false",
              "Categories=Game;StrategyGame;", "MimeType=application/x-heroes2-save;"})
            QVERIFY2(lines.contains(QLatin1String(line)), line);

        for (int size : kIconSizes) {
            QImageReader png(
                prefix_ + QStringLiteral("/share/icons/hicolor/%1x%1/apps/valmora.png").arg(size));
            QCOMPARE(png.format(), QByteArray("png"));
            QCOMPARE(png.size(), QSize(size, size));
            // Drawn, not blank: the shield's centre is opaque.
            const QImage image = png.read();
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }

    // From here on the program is a recorder; the tree checks above saw the real one.
    void swapInRecorder() {
        writeFile(prefix_ + "/libexec/valmora/valmora",
                  "#!/bin/sh\n"
                  "{ pwd; echo \"caller=$VALMORA_CALLER_DIR\";"
                  " for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } "
                  "> \"$VALMORA_TEST_RECORD\"\n"
                  "exit 7\n");
        QVERIFY(QFile::setPermissions(prefix_ + "/libexec/valmora/valmora",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void firstRunFillsTheStartFolder_data() {
        QTest::addColumn<QString>("xdg"); // "<tmp>" stands for the test's folder; null: unset
        QTest::addColumn<QString>("startFolder");
        QTest::newRow("XDG_DATA_HOME") << "<tmp>/data"
                                       << "<tmp>/data/valmora-player";
        QTest::newRow("unset") << QString() << "<tmp>/home/.local/share/valmora-player";
        QTest::newRow("empty") << ""
                               << "<tmp>/home/.local/share/valmora-player";
        QTest::newRow("relative is ignored") << "data"
                                             << "<tmp>/home/.local/share/valmora-player";
        QTest::newRow("spaces") << "<tmp>/my data"
                                << "<tmp>/my data/valmora-player";
    }

    void firstRunFillsTheStartFolder() {
        QFETCH(QString, xdg);
        QFETCH(QString, startFolder);
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.filePath("home")));
        if (!xdg.isNull()) xdg.replace("<tmp>", tmp.path());
        startFolder.replace("<tmp>", tmp.path());

        const QStringList args{"one", "two words", "", "*", "--x=$HOME"};
        const Run run = launch(prefix_ + "/bin/valmora", tmp.filePath("home"), xdg, args);
        QVERIFY2(run.exitCode == 7, qPrintable(run.stdErr)); // the program's own exit code
        QStringList expected{QDir(startFolder).canonicalPath()};
        for (const QString& a : args)
            expected << "[" + a + "]";
        QCOMPARE(run.record, expected);

        QStringList files = shippedNames() + QStringList{"Setup.Tuv"};
        files.sort();
        QCOMPARE(QDir(startFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        QCOMPARE(readAll(startFolder + "/Setup.Tuv"), firstSettings(tmp.filePath("home")));
        for (const QString& name : shippedNames()) {
            QVERIFY2(readAll(startFolder + "/" + name) == readAll(shipped_ + "/" + name),
                     qPrintable(name));
            QCOMPARE(QFileInfo(startFolder + "/" + name).lastModified(),
                     QFileInfo(shipped_ + "/" + name).lastModified());
        }
    }

    // What a later start does with files already in the start folder. The user's settings
    // are never replaced; the program's own files follow the shipped ones when those are
    // newer (an upgrade), and a file the user put there later is kept.
    void laterRunRefreshPolicy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("userCopyIsOlder");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("readme older: refreshed") << "Readme.txt" << true << true;
        QTest::newRow("readme newer: kept") << "Readme.txt" << false << false;
        QTest::newRow("click older: refreshed") << "Click.wav" << true << true;
        QTest::newRow("settings older: kept") << "Setup.Tuv" << true << false;
        QTest::newRow("settings newer: kept") << "Setup.Tuv" << false << false;
    }

    void laterRunRefreshPolicy() {
        QFETCH(QString, name);
        QFETCH(bool, userCopyIsOlder);
        QFETCH(bool, replaced);
        QTemporaryDir tmp;
        const QString start = tmp.filePath("data/valmora-player");
        QVERIFY(QDir().mkpath(start));

        // A shipped "Setup.Tuv" would only ever seed a new start folder.
        const QString shippedFile = shipped_ + "/" + name;
        const bool addedSetup = !QFile::exists(shippedFile);
        if (addedSetup) writeFile(shippedFile, "shipped settings");
        const QDateTime shippedTime = QFileInfo(shippedFile).lastModified();
        const QString userFile = start + "/" + name;
        writeFile(userFile, "the user's own");
        setModified(userFile, shippedTime.addSecs(userCopyIsOlder ? -3600 : 3600));

        const Run run = launch(prefix_ + "/bin/valmora", tmp.path(), tmp.filePath("data"));
        const QByteArray after = readAll(userFile);
        const QByteArray shippedBytes = readAll(shippedFile);
        if (addedSetup) QFile::remove(shippedFile);
        QVERIFY2(run.exitCode == 7, qPrintable(run.stdErr));
        QCOMPARE(after, replaced ? shippedBytes : QByteArray("the user's own"));
        QVERIFY(!QFile::exists(userFile + ".new~"));
        // The other files were missing, so they are there now.
        for (const QString& other : shippedNames())
            QVERIFY(QFile::exists(start + "/" + other));
    }

    // A packager's shipped "Setup.Tuv" seeds a new start folder in place of the home folder.
    void shippedSettingsAreSeeded() {
        QTemporaryDir tmp;
        writeFile(shipped_ + "/Setup.Tuv", "shipped settings");
        const Run run = launch(prefix_ + "/bin/valmora", tmp.path(), tmp.filePath("data"));
        QFile::remove(shipped_ + "/Setup.Tuv");
        QVERIFY2(run.exitCode == 7, qPrintable(run.stdErr));
        QCOMPARE(readAll(tmp.filePath("data/valmora-player/Setup.Tuv")),
                 QByteArray("shipped settings"));
    }

    // The first start writes the home folder only when the program can read it back whole:
    // at most 255 bytes, and a folder that is there.
    void firstSettingsNeedAHomeThatReadsBack_data() {
        QTest::addColumn<int>("length"); // of the home's path; 0: the test's folder itself
        QTest::addColumn<bool>("homeExists");
        QTest::addColumn<bool>("written");
        QTest::newRow("ordinary") << 0 << true << true;
        QTest::newRow("255 bytes") << 255 << true << true;
        QTest::newRow("256 bytes") << 256 << true << false;
        QTest::newRow("no such folder") << 0 << false << false;
    }

    void firstSettingsNeedAHomeThatReadsBack() {
        QFETCH(int, length);
        QFETCH(bool, homeExists);
        QFETCH(bool, written);
        QTemporaryDir tmp;
        QString home = tmp.filePath("h");
        while (home.size() < length) // folders of at most 100 bytes, to the exact length
            home += "/" + QString(qMin<qsizetype>(100, length - home.size() - 1), QChar('x'));
        if (length) QCOMPARE(QFile::encodeName(home).size(), length);
        if (homeExists) QVERIFY(QDir().mkpath(home));

        const Run run = launch(prefix_ + "/bin/valmora", home, tmp.filePath("data"));
        QVERIFY2(run.exitCode == 7, qPrintable(run.stdErr));
        QVERIFY2(run.stdErr.isEmpty(), qPrintable(run.stdErr));
        const QString settings = tmp.filePath("data/valmora-player/Setup.Tuv");
        QCOMPARE(QFile::exists(settings), written);
        if (written) QCOMPARE(readAll(settings), firstSettings(home));
    }

    // With the prefix ~/.local the shipped files lie in ~/.local/share/valmora; the player's
    // folder beside them is another one, and the shipped folder is left as it was.
    void localInstallKeepsThePlayersFolderApart() {
        QTemporaryDir tmp;
        const QStringList before = filesUnder(shipped_);
        const Run run = launch(prefix_ + "/bin/valmora", tmp.path(), prefix_ + "/share");
        QVERIFY2(run.exitCode == 7, qPrintable(run.stdErr));
        const QString player = prefix_ + "/share/valmora-player";
        QCOMPARE(run.record, QStringList{QDir(player).canonicalPath()});
        QCOMPARE(filesUnder(shipped_), before);
        QVERIFY(QFile::exists(player + "/Setup.Tuv"));
        for (const QString& name : shippedNames())
            QVERIFY(QFile::exists(player + "/" + name));
        QVERIFY(QDir(player).removeRecursively()); // the tree checks above must not see it
    }

    // However the launcher is reached, it finds its prefix from where it really is.
    void reachedThroughLinksAndPath_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("absolute link") << "absolute";
        QTest::newRow("relative link") << "relative";
        QTest::newRow("link to a link") << "chain";
        QTest::newRow("by name on PATH") << "path";
    }

    void reachedThroughLinksAndPath() {
        QFETCH(QString, how);
        QTemporaryDir tmp;
        const QString launcher = prefix_ + "/bin/valmora";
        const QString bin = tmp.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        QString command = bin + "/valmora";
        QStringList args{"arg"};
        QString path = "/usr/bin:/bin";
        if (how == "absolute") {
            QVERIFY(QFile::link(launcher, command));
        } else if (how == "relative") {
            QVERIFY(QFile::link(QDir(bin).relativeFilePath(launcher), command));
        } else if (how == "chain") {
            QVERIFY(QFile::link(launcher, bin + "/first"));
            QVERIFY(QFile::link("first", command));
        } else {
            // The shell, not QProcess, looks the name up on the child's PATH.
            command = "/bin/sh";
            args = QStringList{"-c", "exec valmora \"$@\"", "sh", "arg"};
            path = prefix_ + "/bin:" + path;
        }
        const Run run = launch(command, tmp.path(), tmp.filePath("data"), args, path);
        QVERIFY2(run.exitCode == 7, qPrintable(run.stdErr));
        QCOMPARE(run.record,
                 QStringList({QDir(tmp.filePath("data/valmora-player")).canonicalPath(), "[arg]"}));
    }

    void startFolderThatCannotBeMade() {
        QTemporaryDir tmp;
        writeFile(tmp.filePath("file"), "not a folder");
        const Run run = launch(prefix_ + "/bin/valmora", tmp.path(), tmp.filePath("file/data"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.record.isEmpty()); // the program never started
        QVERIFY2(run.stdErr.contains("cannot create the start folder"), qPrintable(run.stdErr));
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_Install.moc"
