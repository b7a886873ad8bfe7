// SPDX-License-Identifier: MIT
// The settings dialog: its form, restoring the options from "Setup.Tuv" at start-up (which
// starts the music), writing the file at the end of the run, and the file format itself.
#include "common/AppHarness.h"

#include "controls/SaveBrowser.h"
#include "controls/VForm.h"
#include "sound/SetupFile.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using testfixture::AppHarness;
using testfixture::SetupBytes;

namespace {
constexpr int On = 0xFF;
const QString kSavFolder = QStringLiteral("/tmp/SAV");
} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        Application::InitialiseApplication();
        QVERIFY(QDir().mkpath(kSavFolder));
    }

    void theForm() {
        AppHarness h;
        TSettings* s = h.settings();
        QCOMPARE(s->size(), QSize(361, 189));
        QCOMPARE(s->windowTitle(), QStringLiteral("Settings"));
        QVERIFY(
            !(s->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!s->isVisible());
        // The captions' blanks are part of them.
        QCOMPARE(s->GroupBox1->title(), QStringLiteral(" Choose the background music "));
        QCOMPARE(s->GroupBox2->title(), QStringLiteral(" Sounds "));
        QCOMPARE(s->ChangeOrder->text(), QStringLiteral("Vary between bg musics "));
        QCOMPARE(s->ChangeOrder->geometry(), QRect(8, 96, 145, 25));
        QCOMPARE(s->MusicOrder->mapTo(s, QPoint()), QPoint(158, 114));
        QCOMPARE(s->SoundsOff->mapTo(s, QPoint()), QPoint(240, 104));
        QCOMPARE(s->Button1->geometry(), QRect(272, 144, 73, 25));
        QVERIFY(s->Edit1->isReadOnly());
        QVERIFY(!s->MusicOrder->isEditable());
        QStringList rows;
        for (int i = 0; i < s->MusicOrder->count(); ++i)
            rows << s->MusicOrder->itemText(i);
        QCOMPARE(rows, (QStringList{"Rand", "1-2-3", "1-3-2", "2-1-3", "2-3-1", "3-1-2", "3-2-1"}));

        const QList<QWidget*> controls{
            s->Button1,        s->music1Option, s->music2Option, s->music3Option, s->ChangeOrder,
            s->musicOffOption, s->MusicOrder,   s->SoundsOn,     s->SoundsOff,    s->Edit1};
        QList<QWidget*> tabbing;
        QWidget* w = s->Button1;
        do {
            if (controls.contains(w)) tabbing << w;
            w = w->nextInFocusChain();
        } while (w != s->Button1);
        QCOMPARE(tabbing, controls);
    }

    void restoring_data() {
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<bool>("soundsOn");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<int>("period");

        using F = std::optional<QByteArray>;
        QTest::newRow("no file") << F() << true << "ChangeOrder" << 1 << "music1.mid"
                                 << QStringList{"1"} << 125000;
        QTest::newRow("empty file") << F(QByteArray()) << false << "ChangeOrder" << 1
                                    << "music1.mid" << QStringList{"1"} << 125000;
        // The settings the installed launcher writes on a first start: the same as no file.
        QTest::newRow("launcher's first file")
            << F(SetupBytes({On, 0, 0, 0, On, 1, 0})) << true << "ChangeOrder" << 1 << "music1.mid"
            << QStringList{"1"} << 125000;
        QTest::newRow("pieces 1 and 3")
            << F(SetupBytes({On, On, 0, On, 0, 1, 0})) << true << "musa3" << 1 << "music3.mid"
            << QStringList{"1", "3"} << 165000;
        QTest::newRow("varying, row 7") << F(SetupBytes({0, 0, 0, 0, On, 7, 0})) << false
                                        << "ChangeOrder" << 1 << "" << QStringList{} << 0;
        QTest::newRow("varying 3-1-2")
            << F(SetupBytes({On, 0, 0, 0, On, 5, 0})) << true << "ChangeOrder" << 5 << "music3.mid"
            << QStringList{"3"} << 165000;
        QTest::newRow("no music") << F(SetupBytes({On, 0, 0, 0, 0, 4, On})) << true << "musapois"
                                  << 4 << "No music" << QStringList{} << 0;
        // The no-music byte comes after the row: the row's piece starts, then stops.
        QTest::newRow("varying, then no music")
            << F(SetupBytes({On, 0, 0, 0, On, 2, On})) << true << "musapois" << 2 << "No music"
            << QStringList{"1"} << 0;
        QTest::newRow("three bytes") << F(SetupBytes({On, 0, On})) << true << "musa2" << 1
                                     << "music2.mid" << QStringList{"2"} << 158000;
        QTest::newRow("not a setting byte")
            << F(SetupBytes({0x01, 0x01, 0, 0, 0x01, 6, 0x80})) << false << "ChangeOrder" << 6
            << "music3.mid" << QStringList{"3"} << 165000;
    }

    void restoring() {
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(bool, soundsOn);
        QFETCH(QString, option);
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(QStringList, heard);
        QFETCH(int, period);
        AppHarness h(file);
        TSettings* s = h.settings();
        QCOMPARE(s->SoundsOn->isChecked(), soundsOn);
        QCOMPARE(s->SoundsOff->isChecked(), !soundsOn);
        QCOMPARE(h.chosenMusic(), option);
        QCOMPARE(s->MusicOrder->currentIndex(), row);
        QCOMPARE(h.shown(), shown);
        QCOMPARE(h.heard(), heard);
        QCOMPARE(h.period(), period);
        QVERIFY(h.errors.isEmpty());
        QCOMPARE(QDir::currentPath(), h.startFolder()); // the browsing folder, here the same
    }

    // The main window has entered the stored folder before the dialog is made; the dialog
    // must still read and write the file of the start folder, not one lying there.
    void theFileIsTheStartFolders() {
        QTemporaryDir saves;
        const QString browse = QDir(saves.path()).canonicalPath();
        const QByteArray decoy = SetupBytes({On, 0, On, 0, 0, 1, 0}, kSavFolder);
        {
            QFile f(browse + QStringLiteral("/Setup.Tuv"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(decoy);
        }
        AppHarness h(SetupBytes({0, 0, 0, On, 0, 6, 0}, browse));
        QCOMPARE(h.main()->BrowsingFolder(), browse);
        QCOMPARE(h.chosenMusic(), QStringLiteral("musa3"));
        QCOMPARE(QDir::currentPath(), browse);
        h.settings()->music1Option->click();
        h.destroy();
        QCOMPARE(h.setupFile(), SetupBytes({0, On, 0, 0, 0, 6, 0}, browse));
        QFile f(browse + QStringLiteral("/Setup.Tuv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), decoy);
    }

    void writing_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("soundsOn");
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no music, sounds on, 2-3-1")
            << "musapois" << true << 4 << SetupBytes({On, 0, 0, 0, 0, 4, On});
        QTest::newRow("music 2, sounds off, Rand")
            << "musa2" << false << 0 << SetupBytes({0, 0, On, 0, 0, 0, 0});
        QTest::newRow("music 1, 3-2-1")
            << "musa1" << true << 6 << SetupBytes({On, On, 0, 0, 0, 6, 0});
        QTest::newRow("music 3") << "musa3" << false << 1 << SetupBytes({0, 0, 0, On, 0, 1, 0});
        QTest::newRow("varying 1-3-2")
            << "ChangeOrder" << true << 2 << SetupBytes({On, 0, 0, 0, On, 2, 0});
    }

    // The end of the run writes seven bytes and the browsing folder, nothing else; the next
    // run gets the same choices back.
    void writing() {
        QFETCH(QString, option);
        QFETCH(bool, soundsOn);
        QFETCH(int, row);
        QFETCH(QByteArray, bytes);
        const QByteArray expected = bytes + QFile::encodeName(kSavFolder);
        {
            AppHarness h;
            TSettings* s = h.settings();
            (soundsOn ? s->SoundsOn : s->SoundsOff)->click();
            s->music1Option
                ->click(); // away from the varying mode, so the row's pick starts nothing
            h.pickRow(row);
            s->findChild<controls::VRadioButton*>(option)->click();
            h.main()->folderList()->setDirectory(kSavFolder);
            QCOMPARE(h.setupFile(), std::nullopt); // nothing is written before the end
            h.destroy();
            QCOMPARE(h.setupFile(), expected);
        }
        AppHarness next(expected);
        QCOMPARE(next.chosenMusic(), option);
        QCOMPARE(next.settings()->SoundsOn->isChecked(), soundsOn);
        QCOMPARE(next.settings()->MusicOrder->currentIndex(), row);
        QCOMPARE(next.main()->BrowsingFolder(), kSavFolder);
    }

    void storedFolderReadsBack_data() {
        QTest::addColumn<QByteArray>("below");  // the folder browsed, under a temporary one
        QTest::addColumn<QByteArray>("stored"); // what of it the next run comes back to
        QTest::newRow("a Latin-1 name") << QByteArray("/caf\xE9") << QByteArray("/caf\xE9");
        QTest::newRow("0xFF in the name") << QByteArray("/a\xFF") << QByteArray();
        QTest::newRow("0xFF further up") << QByteArray("/b/\xFF"
                                                       "c/d")
                                         << QByteArray("/b");
        const QByteArray part(100, 'x');
        QTest::newRow("longer than the file keeps")
            << "/" + part + "/" + part + "/" + part << "/" + part + "/" + part;
    }

    // A folder whose path the file cannot give back whole (a 0xFF byte ends the stored text,
    // and it keeps 255 bytes) is stored as the nearest folder above it that it can, so the
    // next run does not start by failing to enter a folder cut short.
    void storedFolderReadsBack() {
        QFETCH(QByteArray, below);
        QFETCH(QByteArray, stored);
        QTemporaryDir saves;
        const QByteArray top = QFile::encodeName(QDir(saves.path()).canonicalPath());
        // Made byte by byte: a name that is not UTF-8 has no QString of its own.
        for (qsizetype at = below.indexOf('/', 1); at != -2; at = below.indexOf('/', at + 1)) {
            const QByteArray folder = top + (at < 0 ? below : below.left(at));
            QVERIFY2(::mkdir(folder.constData(), 0700) == 0, folder.constData());
            if (at < 0) break;
        }
        QByteArray written;
        {
            AppHarness h;
            h.main()->folderList()->setNativeDirectory(top + below);
            QCOMPARE(h.main()->NativeBrowsingFolder(), top + below);
            h.destroy();
            QVERIFY(h.setupFile().has_value());
            written = *h.setupFile();
            QCOMPARE(written.mid(7), top + stored);
        }
        AppHarness next(written);
        QVERIFY2(next.errors.isEmpty(), qPrintable(next.errors.join(QLatin1Char('\n'))));
        QCOMPARE(next.main()->NativeBrowsingFolder(), top + stored);
    }

    void okOnlyCloses() {
        AppHarness h(SetupBytes({On, 0, On, 0, 0, 3, 0}));
        h.sound.clearLog();
        controls::VForm::setShowHook([](controls::VForm* form) {
            if (auto* s = qobject_cast<TSettings*>(form)) s->Button1->click();
        });
        const int result = h.settings()->showModal();
        controls::VForm::setShowHook({});
        QCOMPARE(result, controls::kModalOk);
        QVERIFY(!h.settings()->isVisible());
        QCOMPARE(h.setupFile(), SetupBytes({On, 0, On, 0, 0, 3, 0}));
        QCOMPARE(h.chosenMusic(), QStringLiteral("musa2"));
        QCOMPARE(h.sound.log(), QStringList());
    }

    // Read access is enough to get the settings back; the end of the run cannot rewrite the
    // file and says nothing.
    void readOnlyFile() {
        QTemporaryDir saves;
        const QString browse = QDir(saves.path()).canonicalPath();
        const QByteArray content = SetupBytes({0, 0, On, 0, 0, 6, 0}, browse);
        AppHarness h(content, {}, [](const QString& setup) {
            QFile::setPermissions(setup, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        });
        QCOMPARE(h.main()->BrowsingFolder(), browse);
        QCOMPARE(h.chosenMusic(), QStringLiteral("musa2"));
        QVERIFY(h.settings()->SoundsOff->isChecked());
        QCOMPARE(h.settings()->MusicOrder->currentIndex(), 6);
        QCOMPARE(h.heard(), QStringList{"2"});
        h.settings()->music3Option->click();
        h.destroy();
        QVERIFY(h.errors.isEmpty());
        if (geteuid() == 0) QSKIP("Run as root, where a read-only file can still be written.");
        QCOMPARE(h.setupFile(), content);
    }

    // A settings name that is a folder can be neither read nor created: the defaults
    // apply, and the end of the run writes nothing and says nothing.
    void settingsNameIsAFolder() {
        AppHarness h(std::nullopt, {}, [](const QString& setup) { QDir().mkdir(setup); });
        QVERIFY(h.settings()->SoundsOn->isChecked());
        QCOMPARE(h.chosenMusic(), QStringLiteral("ChangeOrder"));
        QCOMPARE(h.heard(), QStringList{"1"});
        h.destroy();
        QVERIFY(h.errors.isEmpty());
        QVERIFY(QFileInfo(h.setupPath()).isDir());
    }

    // A music action that fails while restoring is reported, and the remaining bytes still
    // apply.
    void failedPieceWhileRestoring() {
        AppHarness h(SetupBytes({On, On, On, 0, 0, 3, On}), {QStringLiteral("music2.mid")});
        QCOMPARE(h.errors.size(), 1);
        QVERIFY2(h.errors.first().contains(QLatin1String("music2.mid")),
                 qPrintable(h.errors.first()));
        QVERIFY(h.errors.first().endsWith(QLatin1Char('.')));
        QCOMPARE(h.heard(), QStringList{"1"});
        QCOMPARE(h.chosenMusic(), QStringLiteral("musapois"));
        QCOMPARE(h.settings()->MusicOrder->currentIndex(), 3);
        QCOMPARE(h.shown(), QStringLiteral("No music"));
        QCOMPARE(h.period(), 0);
    }

    void fileFormat_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("readBack");
        QTest::newRow("plain") << QByteArray("/tmp/SAV") << QByteArray("/tmp/SAV");
        QTest::newRow("0xFF cuts it") << QByteArray("/tmp/a\xFF"
                                                    "b/c")
                                      << QByteArray("/tmp/a");
        QTest::newRow("zero byte ends it") << QByteArray("/tmp/a\0b", 9) << QByteArray("/tmp/a");
        QTest::newRow("longer than 255") << QByteArray(300, 'x') << QByteArray(255, 'x');
        QTest::newRow("none") << QByteArray() << QByteArray();
    }

    // Files written by either side read the same: the bytes as they stand on disk.
    void fileFormat() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, readBack);
        QTemporaryDir dir;
        const std::string path = QFile::encodeName(dir.filePath("Setup.Tuv")).toStdString();
        const std::array<std::uint8_t, 7> bytes{0xFF, 0x00, 0x00, 0x00, 0xFF, 0x05, 0x00};
        QVERIFY(sound::setupfile::WriteSettings(path, bytes, folder.toStdString()));
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xFF\0\0\0\xFF\x05\0", 7) + folder);
        QCOMPARE(QByteArray::fromStdString(sound::setupfile::ReadSaveFolder(path)), readBack);
        const auto read = sound::setupfile::ReadSettingBytes(path);
        QVERIFY(read.has_value());
        QCOMPARE(std::vector<int>(read->begin(), read->end()),
                 (std::vector<int>{0xFF, 0, 0, 0, 0xFF, 5, 0}));
    }

    void writingReplacesTheFileWhole_data() {
        QTest::addColumn<QString>("before"); // what "Setup.Tuv" is before the write
        QTest::addColumn<bool>("written");
        QTest::newRow("no file yet") << "none" << true;
        QTest::newRow("a plain file") << "file" << true;
        QTest::newRow("a link to a file") << "link" << true;
        QTest::newRow("a FIFO") << "fifo" << false;
    }

    // The new settings arrive as a new file put in the old one's place: the old content is
    // never cut short on the way (a second name of the old file still reads it whole), the
    // old file's permissions and a link stay, nothing is left beside it, and a FIFO is left
    // alone without waiting for a reader.
    void writingReplacesTheFileWhole() {
        QFETCH(QString, before);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString setup = dir.filePath("Setup.Tuv");
        const QString real = dir.filePath("real.Tuv");
        const QString second = dir.filePath("second name");
        const QByteArray old("\0\0\0\0\0\1\0/old/folder", 18);
        if (before == "file" || before == "link") {
            const QString file = before == "file" ? setup : real;
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
            f.close();
            QVERIFY(QFile::setPermissions(file,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
            QCOMPARE(
                ::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()),
                0);
            if (before == "link") QVERIFY(QFile::link(real, setup));
        }
        if (before == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(setup).constData(), 0600), 0);
        const QStringList namesBefore =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        const std::string path = QFile::encodeName(setup).toStdString();
        const std::array<std::uint8_t, 7> bytes{0xFF, 0, 0, 0, 0xFF, 3, 0};
        QCOMPARE(sound::setupfile::WriteSettings(path, bytes, "/new"), written);

        QStringList namesAfter =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        if (before == "none")
            QCOMPARE(namesAfter, QStringList{"Setup.Tuv"});
        else
            QCOMPARE(namesAfter, namesBefore);
        if (before == "fifo") {
            QVERIFY(QFileInfo(setup).isFile() == false);
            QVERIFY(!sound::setupfile::ReadSettingBytes(path).has_value()); // and no wait
            QCOMPARE(sound::setupfile::ReadSaveFolder(path), std::string());
            return;
        }
        QFile f(setup);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xFF\0\0\0\xFF\x03\0/new", 11));
        if (before == "none") return;
        QFile kept(second);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QCOMPARE(QFileInfo(setup).isSymLink(), before == "link");
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(setup).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0640));
    }

    void shortFileReadsAsEnd() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Setup.Tuv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xFF\x01", 2);
        file.close();
        const auto read = sound::setupfile::ReadSettingBytes(QFile::encodeName(path).toStdString());
        QVERIFY(read.has_value());
        QCOMPARE(std::vector<int>(read->begin(), read->end()),
                 (std::vector<int>{0xFF, 1, -1, -1, -1, -1, -1}));
        QVERIFY(!sound::setupfile::ReadSettingBytes(
                     QFile::encodeName(dir.filePath("none")).toStdString())
                     .has_value());
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_Settings.moc"
