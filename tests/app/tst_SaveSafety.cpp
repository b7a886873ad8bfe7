// SPDX-License-Identifier: MIT
// The window's side of keeping saves safe: a file that is not the save its name says is not
// opened or not written, with a sentence on panel 0 saying what to do; the first save of a
// run leaves a copy in the start folder's "Backups"; a copy that cannot be made stops it.
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/OpenedSave.h"
#include "controls/VEdit.h"
#include "savefile/Backups.h"
#include "savefile/SaveFile.h"
#include "spells/SpellsList.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include <sys/stat.h>

using namespace testfixture;
namespace fs = std::filesystem;

namespace {

// The files under the start folder's "Backups", by their paths inside it, in order (the
// folders' notes of their saves' paths left out).
QStringList Copies(const AppHarness& h) {
    const QDir backups(h.startFolder() + QStringLiteral("/Backups"));
    QStringList copies;
    QDirIterator it(backups.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString file = it.next(); it.fileName() != QLatin1String(savefile::kSavePathNote))
            copies << backups.relativeFilePath(file);
    copies.sort();
    return copies;
}

// Replaces the save's bytes by those of a fresh fixture of `extension`.
void OverwriteWith(const SaveFixture& save, const std::string& extension) {
    SaveFixture other(extension);
    fs::copy_file(other.path(), save.path(), fs::copy_options::overwrite_existing);
}

} // namespace

class SaveSafetyWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void anotherKindIsNotOpened_data() {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("first release named .GX1")
            << ".GM1"
            << "SAVE1.GX1"
            << "Its contents are a first-release save's while its name says expansion: rename it "
               "to SAVE1.GM1.";
        QTest::newRow("expansion named .gm3")
            << ".GX3"
            << "save.gm3"
            << "Its contents are an expansion save's while its name says first release: rename it "
               "to save.gx3.";
        QTest::newRow("campaign named .GM4")
            << ".GMC"
            << "CAMP.GM4"
            << "Its contents are a first-release campaign save's while its name says first "
               "release: rename it to CAMP.GMC.";
        QTest::newRow("a text file named .GX2")
            << ".TXT"
            << "NOTES.GX2"
            << "This file is not a Heroes of Might and Magic II save.";
    }

    // Opened over a save that is shown: the window goes to no file and the file stays as it is.
    void anotherKindIsNotOpened() {
        QFETCH(QString, contents);
        QFETCH(QString, name);
        QFETCH(QString, message);
        OpenedSave o(".GM1");
        SaveFixture wrong(contents.toStdString(), 20000);
        const std::string path = (o.save.folder() / name.toStdString()).string();
        fs::rename(wrong.path(), path);
        const Bytes before = SaveFixture::readFile(path);

        o.h.openSave(QString::fromStdString(path));

        QCOMPARE(o.m->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QCOMPARE(o.h.panel(0), message);
        QCOMPARE(o.h.panel(1), QString());
        QVERIFY(!o.m->saveChangesButton()->isEnabled() && !o.m->spellsButton()->isEnabled());
        COMPARE_BYTES(SaveFixture::readFile(path), before);
        QVERIFY(Copies(o.h).isEmpty());
    }

    // The save was opened and then changed into another kind's: neither "Save changes" nor
    // "Save Spell List" writes a byte, and both say why.
    void aSaveChangedUnderTheWindowIsNotWritten() {
        OpenedSave o(".GM1");
        OverwriteWith(o.save, ".GX1");
        const Bytes before = o.save.bytes();
        const QString refused = QStringLiteral(
            "Nothing was written: its contents are an expansion save's while its name says first "
            "release: rename it to SAVE.GX1.");

        o.m->attackBox()->setText(QStringLiteral("9"));
        o.m->saveChangesButton()->click();
        QCOMPARE(o.h.panel(0), refused);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));

        o.m->ShowMessage(QString());
        o.h.forms().SpellsList->OKSpellClick();
        QCOMPARE(o.h.panel(0), refused);
        COMPARE_BYTES(o.save.bytes(), before);
        QVERIFY(Copies(o.h).isEmpty());
    }

    // A FIFO put in the open save's place: the next comparison and the save return at once.
    void aFifoInPlaceOfTheOpenSave() {
        OpenedSave o(".GX4");
        o.save.remove();
        QCOMPARE(::mkfifo(o.save.path().c_str(), 0666), 0);
        o.m->attackBox()->setText(QStringLiteral("9"));
        QCOMPARE(o.h.panel(0), QStringLiteral("This is a FIFO (named pipe), not a save file."));
        o.m->saveChangesButton()->click();
        QCOMPARE(
            o.h.panel(0),
            QStringLiteral("This is a FIFO (named pipe), not a save file; nothing was written."));
        QVERIFY(o.h.errors.isEmpty());
    }

    // The working folder is the save's own folder by then: the copy still goes into the
    // start folder, once per run.
    void theFirstSaveLeavesACopy() {
        OpenedSave o(".GMC");
        const Bytes before = o.save.bytes();
        QCOMPARE(QDir::currentPath(),
                 QDir(QString::fromStdString(o.save.folder().string())).canonicalPath());

        o.m->attackBox()->setText(QStringLiteral("9"));
        o.m->saveChangesButton()->click();
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
        const QStringList copies = Copies(o.h);
        QCOMPARE(copies.size(), 1);
        // In the save's own folder there.
        QVERIFY2(copies.first().startsWith(
                     QString::fromStdString(savefile::CopiesFolderName(o.save.path())) +
                     QStringLiteral("/SAVE ")) &&
                     copies.first().endsWith(QStringLiteral(".GMC")),
                 qPrintable(copies.first()));
        COMPARE_BYTES(
            SaveFixture::readFile((o.h.startFolder() + "/Backups/" + copies.first()).toStdString()),
            before);
        QVERIFY(!fs::exists(o.save.folder() / "Backups"));

        o.m->defenceBox()->setText(QStringLiteral("8"));
        o.m->saveChangesButton()->click();
        o.h.forms().SpellsList->OKSpellClick();
        QCOMPARE(Copies(o.h), copies);
    }

    // Saves copied from old systems live in folders named so, the program's own too.
    void theCopyGoesIntoAStartFolderNamedInLatin1() {
        SaveFixture save(".GM1");
        KnownHeroes(save);
        const Bytes before = save.bytes();
        AppHarness h(std::nullopt, {}, {}, QByteArray("start\xe9"));
        h.show();
        h.openSave(QString::fromStdString(save.path()));

        h.main()->attackBox()->setText(QStringLiteral("9"));
        h.main()->saveChangesButton()->click();
        QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
        const fs::path backups = fs::path(h.nativeStartFolder().toStdString()) / "Backups" /
                                 savefile::CopiesFolderName(save.path());
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(backups))
            if (entry.path().filename() != savefile::kSavePathNote) copies.push_back(entry.path());
        QCOMPARE(copies.size(), std::size_t(1));
        COMPARE_BYTES(SaveFixture::readFile(copies.front().string()), before);
    }

    void aCopyThatCannotBeMadeStopsTheSave() {
        OpenedSave o(".GM1");
        QFile blocker(o.h.startFolder() + QStringLiteral("/Backups"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Bytes before = o.save.bytes();

        o.m->attackBox()->setText(QStringLiteral("9"));
        o.m->saveChangesButton()->click();

        const QString panel = o.h.panel(0);
        QCOMPARE(panel, QStringLiteral("Nothing was written: the copy of the save, ") +
                            o.h.startFolder() +
                            QStringLiteral("/Backups, could not be made (opening it: Not a "
                                           "directory)."));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        COMPARE_BYTES(o.save.bytes(), before);
    }

    // The game saves over the open save while the player edits: the player learns it on
    // panel 0, and a save of the stale fields writes nothing and says why, whole.
    void anotherProgramsChangeIsNotWrittenOver() {
        OpenedSave o(".GM1");
        o.m->attackBox()->setText(QStringLiteral("9"));
        o.save.setByte(o.save.field(0, SaveFixture::kSkills + 1), 44); // the game's defence
        QTRY_COMPARE(o.h.panel(0), QStringLiteral("Another program changed the save on disk: "
                                                  "pick the hero again to see it as it is now."));
        const Bytes before = o.save.bytes();

        o.m->saveChangesButton()->click();

        // The sentence is whole in an error box; panel 0, too narrow for it, says it short.
        QCOMPARE(o.h.errors,
                 QStringList{QStringLiteral(
                     "The save was changed by another program since Hero0 was read: "
                     "nothing was written. Pick the hero again to see the save as it is now.")});
        QCOMPARE(o.h.panel(0),
                 QStringLiteral("Nothing was written: another program changed the save."));
        COMPARE_BYTES(o.save.bytes(), before);
        QVERIFY(Copies(o.h).isEmpty());
        // Picked again, the hero shows the game's values and saves over them.
        o.m->abandonChangesButton()->click();
        QCOMPARE(o.m->defenceBox()->text(), QStringLiteral("44"));
        o.m->attackBox()->setText(QStringLiteral("9"));
        o.m->saveChangesButton()->click();
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(int(o.save.bytes()[o.save.field(0, SaveFixture::kSkills)]), 9);
        QCOMPARE(int(o.save.bytes()[o.save.field(0, SaveFixture::kSkills + 1)]), 44);
        // The program's own writes are not another program's.
        QTest::qWait(300);
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
    }

    // What this program writes itself, a put back (a new file under the save's name) or a
    // block in place, is never taken for another program's change, even with no message
    // since the write to speak of it (its own stamp, not a message's time, tells).
    void ownWritesAreNotAnotherProgramsChange_data() {
        QTest::addColumn<bool>("putBack");
        QTest::newRow("put back") << true;
        QTest::newRow("a block in place") << false;
    }
    void ownWritesAreNotAnotherProgramsChange() {
        QFETCH(bool, putBack);
        OpenedSave o(".GM1");
        const std::string path = o.save.path();
        const std::int64_t defence = o.save.field(0, SaveFixture::kSkills + 1);
        Bytes copy = o.save.bytes();
        copy[std::size_t(defence)] = 44;
        const QString said = o.h.panel(0);
        QTest::qWait(20); // the file's time comes after panel 0's last message
        if (putBack) {
            QTemporaryDir dir;
            QFile file(dir.filePath(QStringLiteral("copy.GM1")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(reinterpret_cast<const char*>(copy.data()), qint64(copy.size())),
                     qint64(copy.size()));
            file.close();
            QVERIFY(savefile::RestoreCopy(path, file.fileName().toStdString()).ok());
        } else {
            QVERIFY(savefile::WriteSaveBlock(path, {{defence, {44}}}).ok());
        }
        COMPARE_BYTES(o.save.bytes(), copy);
        QTest::qWait(300);
        QCOMPARE(o.h.panel(0), said);
    }
};

QTEST_MAIN(SaveSafetyWindowTest)
#include "tst_SaveSafety.moc"
