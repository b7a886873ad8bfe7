// SPDX-License-Identifier: MIT
// Opening a save, and moving a hero's skills and army between the save and the fields.
// Every write is checked against the whole file: only the hero's 14 fields may change.
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/OpenedSave.h"
#include "common/UserInput.h"
#include "controls/VEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <set>

using testfixture::AppHarness;
using testfixture::ChangedOffsets;
using testfixture::KnownHeroes;
using testfixture::OpenedSave;
using testfixture::SaveFixture;
using testfixture::TypeInto;

namespace {

// The fixtures hand out paths as std::string, which fromStdString reads as UTF-8, while the window
// and the harness take QString.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// The tests drive the main window over a save built on disk and then read three places back: the
// fields, the two status panels and the file's bytes. OpenedSave takes a callback that alters the
// fixture before the window reads it, so a test can plant odd values. Tests that need another
// file, a failing open or no open at all build SaveFixture and AppHarness themselves, the fixture
// first because the harness is given its path. Offsets passed to field() count from the hero's own
// data, so 53 is the attack byte whichever hero is meant.
class OpenAndTransferTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the first test, so the application is initialised before a
    // harness builds its forms.
    void initTestCase() { Application::InitialiseApplication(); }

    // Open, edit, save in one go. The title carries the path, both hero lists get 54 entries, and
    // hero 0 is in the fields without having been picked.
    void theTypicalRoad() {
        OpenedSave o(".GM1", [&](SaveFixture& save) { save.setName(0, "Lord Kilburn"); });
        QCOMPARE(o.m->windowTitle(), QStringLiteral(" Heroes II Valmora (%1)").arg(o.path()));
        QCOMPARE(o.m->openSave()->fileName(), o.path());
        QCOMPARE(o.m->heroList()->count(), 54);
        QCOMPARE(o.m->shownHeroList()->count(), 54);
        QCOMPARE(o.m->heroList()->currentText(), QStringLiteral("Lord Kilburn"));
        QCOMPARE(o.m->shownHeroList()->currentIndex(), 0);
        QCOMPARE(o.m->countBox(0)->text(), QStringLiteral("12"));
        QCOMPARE(o.m->creatureList(0)->currentText(), QStringLiteral("Archer"));
        QCOMPARE(o.m->creatureList(2)->currentText(), QStringLiteral("Boar"));
        QCOMPARE(o.m->creatureList(4)->currentText(), QStringLiteral("Bone Dragon"));
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("5"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        QVERIFY(o.m->saveChangesButton()->isEnabled() && o.m->saveChangesItem()->isEnabled() &&
                o.m->abandonChangesItem()->isEnabled());

        // The bytes are taken after opening and before typing, so the comparison below sees only
        // what the save button wrote.
        const auto before = o.save.bytes();
        TypeInto(o.m->attackBox(), QStringLiteral("12"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        QTest::mouseClick(o.m->saveChangesButton(), Qt::LeftButton);
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        const auto after = o.save.bytes();
        QCOMPARE(after.size(), before.size());
        // Comparing the sets of changed offsets catches a stray write anywhere in the file. Attack
        // goes from 5 to 12 in one byte, so exactly one offset may differ although the button
        // saves skills and army together.
        QCOMPARE(ChangedOffsets(before, after), (std::set<std::int64_t>{o.save.field(0, 53)}));
        QCOMPARE(int(after[o.save.field(0, 53)]), 12);
        QVERIFY(o.h.errors.isEmpty());
    }

    // A name takes at most twelve bytes and ends at the first zero byte, if there is one. Hero 0
    // fills all twelve, hero 1 has leftover bytes behind its zero, and hero 2 is empty but must
    // still keep its row in the list.
    void namesOfAnExpansionSave() {
        SaveFixture save(".gxc");
        save.setName(0, "ABCDEFGHIJKL"); // twelve bytes, no end mark
        // Written as raw bytes because the "xy" behind the zero must be in the file: the list has
        // to show "Tom" and drop the rest.
        save.setBytes(save.field(1, 0), {'T', 'o', 'm', 0, 'x', 'y'});
        save.setName(2, "");
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        // Pins the fixture's own layout for this kind of save. If the fixture and the program both
        // used a wrong offset, the names would still agree, and only this number would tell.
        QCOMPARE(save.field(1, 0), 2292);
        QCOMPARE(m->heroList()->itemText(0), QStringLiteral("ABCDEFGHIJKL"));
        QCOMPARE(m->heroList()->itemText(1), QStringLiteral("Tom"));
        QCOMPARE(m->heroList()->itemText(2), QString());
        QCOMPARE(m->heroList()->count(), 54);
    }

    // Loaded values that the rules or the comparison treat specially.
    void storedValues_data() {
        // The first three columns are stored in slot 0 and the attack byte; the last four are what
        // the window must make of them. "row" is the position in the creature list, not the
        // creature's code: code 1 is row 0 and code 39 is row 1.
        QTest::addColumn<int>("count1");
        QTest::addColumn<int>("code1");
        QTest::addColumn<int>("attack");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("attackText");
        QTest::addColumn<QString>("modified");
        // 65535 is the largest value of a two-byte count. It is shown as 0, and that difference
        // between text and file must not count as an edit.
        QTest::newRow("65535 shows 0") << 65535 << 1 << 5 << "0" << 0 << "5"
                                       << "Modified: No";
        // The largest value of a skill byte is shown as it stands, not turned into 0 as the
        // largest count is.
        QTest::newRow("skill 255") << 3 << 1 << 255 << "3" << 0 << "255"
                                   << "Modified: No";
        // A loaded count is not cut to what a user may type, otherwise opening such a save would
        // already change it.
        QTest::newRow("count above typing limit") << 10000 << 1 << 5 << "10000" << 0 << "5"
                                                  << "Modified: No";
        // Code 128 has no row, so nothing is selected (-1). The comparison then finds a difference
        // although no field was touched.
        QTest::newRow("unknown code") << 3 << 128 << 5 << "3" << -1 << "5"
                                      << "Modified: Yes";
        // An empty stack may still name a creature. Code 39 with count 0 selects row 1 instead of
        // clearing the list, so the pair matches the file.
        QTest::newRow("count 0 keeps the stored creature") << 0 << 39 << 5 << "0" << 1 << "5"
                                                           << "Modified: No";
    }

    // Slots 1 to 4 get the same ordinary values in each row, so a difference can come only from
    // slot 0 or the attack skill.
    void storedValues() {
        QFETCH(int, count1);
        QFETCH(int, code1);
        QFETCH(int, attack);
        OpenedSave o(".GM2", [&](SaveFixture& save) {
            save.setCounts(0, {count1, 0, 5, 0, 100});
            save.setCodes(0, {code1, 255, 39, 255, 56});
            save.setSkills(0, {attack, 1, 2, 3});
        });
        // QTEST fetches the expected value by its column name, which is why these four columns
        // have no QFETCH above.
        QTEST(o.m->countBox(0)->text(), "countText");
        QTEST(o.m->creatureList(0)->currentIndex(), "row");
        QTEST(o.m->attackBox()->text(), "attackText");
        // Asks the comparison itself instead of reading panel 1, so the row tests the rule and not
        // when the panel was last refreshed.
        QTEST(o.m->heroFieldsDiffer() ? QStringLiteral("Modified: Yes")
                                      : QStringLiteral("Modified: No"),
              "modified");
    }

    // A stored 65535 alone is no change, so another field has to be edited to get a write at all.
    // The write then covers the count as well and puts down the 0 that is shown.
    void a65535CountIsWrittenAsZeroWithAnotherChange() {
        OpenedSave o(".GM1", [&](SaveFixture& save) { save.setCounts(0, {65535, 0, 5, 0, 100}); });
        o.m->knowledgeBox()->setText(QStringLiteral("7"));
        o.m->saveChangesButton()->click();
        const auto bytes = o.save.bytes();
        // A count takes two bytes, 96 and 97 for slot 0. Both must be 0: clearing just one of 0xFF
        // 0xFF would leave 255 or 65280.
        QCOMPARE(int(bytes[o.save.field(0, 96)]), 0);
        QCOMPARE(int(bytes[o.save.field(0, 97)]), 0);
        QCOMPARE(int(bytes[o.save.field(0, 56)]), 7);
    }

    // The comparison takes a stored 255 and a typed 0 as equal. The storedValues row for 255 shows
    // that "255" is no change either, so both texts match that byte.
    void aSkillOf255AgainstZeroIsNoChange() {
        OpenedSave o(".GM1", [&](SaveFixture& save) { save.setSkills(0, {255, 1, 2, 3}); });
        o.m->attackBox()->setText(QStringLiteral("0"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
    }

    // The comparison goes by text and the write by number: "05" differs from "5", yet both are
    // stored as the byte 5.
    void aLeadingZeroIsAChangeAndSavesTheNumber() {
        OpenedSave o(".GM1");
        o.m->attackBox()->setText(QStringLiteral("05"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        const auto before = o.save.bytes();
        // The second round saves again with the box left alone. It must be answered as a save, not
        // with "No changes made!", because the text still differs from the stored number.
        for (int round = 0; round < 2; ++round) {
            // Empties panel 0, so the message checked below comes from this round's click and not
            // from the one before.
            o.m->ShowMessage(QString());
            o.m->saveChangesButton()->click();
            QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
            QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
            QCOMPARE(o.save.bytes(), before); // 5 was stored already: the same bytes again
        }
    }

    // An unlisted code must survive both buttons, since the window has no row from which it could
    // write the code back.
    void anUnknownCreatureCodeIsKept() {
        OpenedSave o(".GM1", [&](SaveFixture& save) { save.setCodes(0, {128, 255, 39, 255, 56}); });
        QCOMPARE(o.m->creatureList(0)->currentIndex(), -1);
        // Because the unknown code counts as a difference, Abandon has something to do each time,
        // even right after a reload. That is why both rounds expect "Changes Abandoned" and not
        // "No changes made!".
        for (int round = 0; round < 2; ++round) {
            o.m->abandonChangesButton()->click();
            QCOMPARE(o.h.panel(0), QStringLiteral("Changes Abandoned"));
            QCOMPARE(o.m->creatureList(0)->currentIndex(), -1);
        }
        const auto before = o.save.bytes();
        o.m->attackBox()->setText(QStringLiteral("44"));
        o.m->saveChangesButton()->click();
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
        const auto after = o.save.bytes();
        // With no row selected, the code byte at 91 keeps its 128. Writing something for row -1
        // would replace a creature the list does not know.
        QCOMPARE(int(after[o.save.field(0, 91)]), 128);
        QCOMPARE(ChangedOffsets(before, after), (std::set<std::int64_t>{o.save.field(0, 53)}));
    }

    // Both buttons share the answer for an untouched hero, so one test serves both.
    void nothingChangedWritesNothing_data() {
        QTest::addColumn<bool>("abandon");
        QTest::newRow("save") << false;
        QTest::newRow("abandon") << true;
    }

    void nothingChangedWritesNothing() {
        QFETCH(bool, abandon);
        OpenedSave o(".GM1");
        // The time stamp is needed besides the bytes: writing the same values again would leave
        // the bytes equal but move the stamp.
        const auto stamp = std::filesystem::last_write_time(o.save.path());
        const auto before = o.save.bytes();
        if (abandon)
            o.m->abandonChangesButton()->click();
        else
            o.m->saveChangesButton()->click();
        QCOMPARE(o.h.panel(0), QStringLiteral("No changes made!"));
        QCOMPARE(o.save.bytes(), before);
        QVERIFY(std::filesystem::last_write_time(o.save.path()) == stamp);
    }

    // The target of a save is the hero last loaded into the fields, not the list's current row. If
    // the row were used, hero 0's values would overwrite hero 1.
    void theSaveGoesToTheHeroShownBefore() {
        OpenedSave o(".GM1");
        o.m->attackBox()->setText(QStringLiteral("42"));
        // The user has picked hero 1; the fields still hold hero 0.
        o.m->heroList()->setCurrentIndex(1);
        const auto before = o.save.bytes();
        o.m->saveChangesButton()->click();
        const auto after = o.save.bytes();
        QCOMPARE(ChangedOffsets(before, after), (std::set<std::int64_t>{o.save.field(0, 53)}));
    }

    // One edit in a count box and one in a creature list, so both kinds of field have to be read
    // back from the file, which itself stays as it was.
    void abandonReloads() {
        OpenedSave o(".GM1");
        o.m->countBox(0)->setText(QStringLiteral("99"));
        o.m->creatureList(1)->setCurrentIndex(5);
        const auto before = o.save.bytes();
        o.m->abandonChangesButton()->click();
        QCOMPARE(o.h.panel(0), QStringLiteral("Changes Abandoned"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        QCOMPARE(o.m->countBox(0)->text(), QStringLiteral("12"));
        // Row 40 is what slot 1 has after loading; the edit had moved it to row 5.
        QCOMPARE(o.m->creatureList(1)->currentIndex(), 40);
        QCOMPARE(o.save.bytes(), before);
    }

    // Alt+S and Alt+A are sent to the box that has the focus, so the shortcuts have to work while
    // the user is still typing there.
    void theMenuItemsDoWhatTheButtonsDo() {
        OpenedSave o(".GM1");
        o.m->defenceBox()->setText(QStringLiteral("33"));
        o.m->defenceBox()->setFocus();
        QTest::keyClick(o.m->defenceBox(), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(int(o.save.bytes()[o.save.field(0, 54)]), 33);
        o.m->defenceBox()->setText(QStringLiteral("34"));
        QTest::keyClick(o.m->defenceBox(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(o.h.panel(0), QStringLiteral("Changes Abandoned"));
        // 33 is the value saved a moment ago, so Abandon goes back to the last save and not to
        // what the file held when it was opened.
        QCOMPARE(o.m->defenceBox()->text(), QStringLiteral("33"));
    }

    // A keyboard user tabs to a button and presses Enter (or the keypad's Enter): it does
    // what a click does.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("key");
        QTest::newRow("Enter on Save changes") << true << int(Qt::Key_Return);
        QTest::newRow("keypad Enter on Save changes") << true << int(Qt::Key_Enter);
        QTest::newRow("Enter on Abandon changes") << false << int(Qt::Key_Return);
    }

    void enterPressesTheFocusedButton() {
        QFETCH(bool, save);
        QFETCH(int, key);
        OpenedSave o(".GM1");
        // Read before the edit as the value Abandon must bring back. It must not be 33 already, or
        // saving and abandoning would end alike and the test could not tell them apart.
        const int stored = o.save.bytes()[o.save.field(0, 54)];
        QVERIFY(stored != 33);
        TypeInto(o.m->defenceBox(), QStringLiteral("33"));
        QWidget* target =
            save ? static_cast<QWidget*>(o.m->saveChangesButton()) : o.m->abandonChangesButton();
        // Walks the real tab order as a keyboard user would. The limit of 30 makes a button that
        // Tab cannot reach fail the next check instead of looping for ever.
        for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        // A real keypad Enter arrives with the keypad modifier, so the test sends it that way too.
        QTest::keyClick(target, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(o.h.panel(0), save ? QStringLiteral("Skills and armies saved")
                                    : QStringLiteral("Changes Abandoned"));
        const int kept = save ? 33 : stored;
        QCOMPARE(int(o.save.bytes()[o.save.field(0, 54)]), kept);
        QCOMPARE(o.m->defenceBox()->text(), QString::number(kept));
    }

    // The shortcut leaves the focus in the box, so the rule that fills an empty box on leaving has
    // not run and the save meets the text "". The conversion fails before a byte is written.
    void anEmptyBoxSavedByTheMenuIsAConversionError() {
        OpenedSave o(".GM1");
        o.m->attackBox()->setFocus(Qt::MouseFocusReason);
        o.m->attackBox()->selectAll();
        QTest::keyClick(o.m->attackBox(), Qt::Key_Delete);
        QCOMPARE(o.m->attackBox()->text(), QString());
        const auto before = o.save.bytes();
        QTest::keyClick(o.m->attackBox(), Qt::Key_S, Qt::AltModifier);
        QCOMPARE(o.h.errors, QStringList{"'' is not a valid integer value."});
        QCOMPARE(o.save.bytes(), before);
        // A click on the button moves the focus first, so the box becomes "0" and saves.
        QTest::mouseClick(o.m->saveChangesButton(), Qt::LeftButton);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("0"));
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(int(o.save.bytes()[o.save.field(0, 53)]), 0);
    }

    // Opening something that is no save must drop the old hero from the fields and lock the
    // controls, or a later save could still write the typed 50 into the earlier file.
    void otherFilesResetTheWindow() {
        SaveFixture save(".GM1");
        KnownHeroes(save);
        // The text file lies beside the save, so the reset comes from the file that is opened and
        // not from a change of folder.
        const QString text = QFileInfo(Q(save.path())).absolutePath() + "/notes.txt";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello");
        f.close();
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->attackBox()->setText(QStringLiteral("50"));
        h.openSave(text, true);
        QCOMPARE(m->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QCOMPARE(m->heroList()->count(), 0);
        QCOMPARE(m->attackBox()->text(), QStringLiteral("0"));
        QCOMPARE(m->creatureList(0)->currentIndex(), -1);
        QVERIFY(!m->heroList()->isEnabled() && !m->saveChangesButton()->isEnabled() &&
                !m->saveChangesItem()->isEnabled());
        QCOMPARE(h.panel(1), QString());
        QCOMPARE(m->openSave()->fileName(), Q(save.path())); // kept, never cleared
    }

    // A save named at start (the command line, a file manager) ends in the very state a
    // double-click on it in the browser gives, message and all.
    void aNamedSaveOpensAsADoubleClickDoes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gzip"); // a Heroes III save under a Heroes II name
        QTest::addColumn<bool>("opens");
        QTest::newRow("save") << "SAVE.GM1" << false << true;
        QTest::newRow("lower-case expansion save") << "castle.gx4" << false << true;
        QTest::newRow("text file") << "notes.txt" << false << false;
        QTest::newRow("Heroes III save") << "SAVE.GM2" << true << false;
    }

    void aNamedSaveOpensAsADoubleClickDoes() {
        QFETCH(QString, name);
        QFETCH(bool, gzip);
        QFETCH(bool, opens);
        const QFileInfo info(name);
        // Splits the row's name for the fixture: "SAVE.GM1" gives the ending ".GM1" and the base
        // "SAVE". The letter case is kept, which the lower-case row depends on.
        SaveFixture save(("." + info.suffix()).toStdString(), -1, info.baseName().toStdString());
        KnownHeroes(save);
        if (gzip) save.setGzipMagic();
        // Everything the two ways of opening could leave different, as one list, so a single
        // comparison covers it and a failure shows which entry differs.
        auto state = [](AppHarness& h) {
            TMainForm* m = h.main();
            return QStringList{m->windowTitle(),
                               h.panel(0),
                               h.panel(1),
                               m->folderList()->directory(),
                               QString::number(m->heroList()->count()),
                               m->attackBox()->text(),
                               m->saveList()->fileName(),
                               h.errors.join('|')};
        };
        // Taken in a scope of its own, so the first window is gone before the second harness
        // starts and cannot affect its working folder or settings.
        QStringList named;
        {
            AppHarness h;
            h.main()->openNamedSave(QByteArray::fromStdString(save.path()));
            named = state(h);
        }
        AppHarness h;
        // The extra argument is for names without ".G", here only notes.txt. The test ignores
        // case, so castle.gx4 counts as a save name.
        const bool hidden = !name.contains(".G", Qt::CaseInsensitive);
        h.openSave(Q(save.path()), hidden);
        QCOMPARE(named, state(h));
        // Equal states alone would also pass if both ways failed. The path in the title shows
        // whether the save really opened.
        QCOMPARE(h.main()->windowTitle().contains(Q(save.path())), opens);
    }

    // A name the browser cannot list says why; the window stays without a file.
    void aNamedPathThatIsNoFile_data() {
        QTest::addColumn<QString>("relative"); // to a folder holding a save
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "gone/SAVE.GM1"
                                 << "The save could not be opened for reading: No such file or "
                                    "directory.";
        QTest::newRow("a folder") << "sub"
                                  << "The save could not be opened for reading: Is a directory.";
    }

    // The folder "sub" is made for both rows, but only the second names it; "gone" is never made.
    // Each message ends in the system's own reason, and it belongs in panel 0, not in an error
    // box.
    void aNamedPathThatIsNoFile() {
        QFETCH(QString, relative);
        QFETCH(QString, message);
        SaveFixture save(".GM1");
        const QDir folder(QString::fromStdString(save.folder().string()));
        QVERIFY(folder.mkpath("sub"));
        AppHarness h;
        h.main()->openNamedSave(QFile::encodeName(folder.filePath(relative)));
        QCOMPARE(h.panel(0), message);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QCOMPARE(h.panel(1), QString());
        QVERIFY(h.errors.isEmpty());
    }

    // A new filter only changes what the browser lists, so the open hero and the unsaved 50 stay.
    // A new folder closes the file and clears the fields.
    void aFilterChangeKeepsTheSaveAndAFolderChangeResets() {
        OpenedSave o(".GM1");
        o.m->attackBox()->setText(QStringLiteral("50"));
        o.m->fileFilter()->setCurrentIndex(1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
        // emits it.
        emit o.m->fileFilter()->activated(1);
        QCOMPARE(o.m->saveList()->mask(), QStringLiteral("*.*"));
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("50"));
        QVERIFY(o.m->heroList()->isEnabled());
        o.m->folderList()->setDirectory(QDir::tempPath());
        QCOMPARE(o.m->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("0"));
        QVERIFY(o.h.errors.isEmpty());
    }

    // The name ends in .GM1 like a real save, so the refusal has to come from the first bytes:
    // Heroes III saves are gzip files.
    void aHeroesThreeSaveIsRefused() {
        SaveFixture save(".GM1");
        KnownHeroes(save);
        save.setGzipMagic();
        const auto before = save.bytes();
        AppHarness h;
        h.openSave(Q(save.path()));
        QCOMPARE(h.main()->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QVERIFY(h.panel(0).contains(QStringLiteral("not a Heroes of Might and Magic II save")));
        QCOMPARE(save.bytes(), before);
    }

    // Slot 0's five counts take bytes 96 to 105 and the file ends before 100. Two counts are still
    // there and the third is the first one missing.
    void aShortSaveIsNeverExtended() {
        OpenedSave o(".GM1", [&](SaveFixture& save) {
            save.truncate(save.field(0, 100)); // ends inside slot 0's counts
        });
        QCOMPARE(o.m->countBox(2)->text(), QStringLiteral("0")); // a word past the end reads 65535
        // Bytes past the end read as 0xFF. None of them is zero, so the last hero's name runs to
        // its full twelve characters.
        QCOMPARE(o.m->heroList()->itemText(53), QString::fromLatin1(QByteArray(12, '\xFF')));
        const auto before = o.save.bytes();
        // The attack byte at 53 still lies inside the file, yet the save is refused as a whole.
        // Writing the fields that fit would save half a hero, and writing all of them would make
        // the file longer.
        o.m->attackBox()->setText(QStringLiteral("9"));
        o.m->saveChangesButton()->click();
        QVERIFY(o.h.panel(0).contains(QStringLiteral("too short")));
        QCOMPARE(o.save.bytes(), before);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
    }

    // The cut now comes before the skills as well. Counts and creatures look like empty slots, but
    // the attack box is left blank instead of "0", and panel 0 ends with the message of the number
    // rule.
    void aRecordPastTheEndLoadsAsEmpty() {
        OpenedSave o(".GM1", [&](SaveFixture& save) { save.truncate(save.record(0) + 20); });
        QCOMPARE(o.m->countBox(0)->text(), QStringLiteral("0"));
        QCOMPARE(o.m->creatureList(0)->currentIndex(), -1);
        QCOMPARE(o.m->attackBox()->text(), QString());
        QCOMPARE(o.h.panel(0), QStringLiteral("Only numbers allowed!"));
    }

    // The save vanishes or cannot be opened after it was opened: nothing is written and
    // panel 0 says what failed.
    void anUnreachableSave_data() {
        QTest::addColumn<bool>("replaceByFolder");
        QTest::newRow("removed") << false;
        QTest::newRow("not a file any more") << true;
    }

    // The file goes away after a good opening, and each later step has to notice that for itself:
    // the comparison after an edit, the save and the reload.
    void anUnreachableSave() {
        QFETCH(bool, replaceByFolder);
        OpenedSave o(".GM1");
        o.save.remove();
        // A folder in the save's place makes the path exist and still fail to open, which a mere
        // check for existence would miss.
        if (replaceByFolder) QVERIFY(QDir().mkdir(o.path()));
        o.m->attackBox()->setText(QStringLiteral("9"));
        // With nothing to compare against, the fields count as modified, so the user's edit is not
        // taken for saved.
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        QVERIFY(o.h.panel(0).startsWith(QStringLiteral("The save could")));
        // Clears the comparison's message, so the next check can be met only by the failed write.
        o.m->ShowMessage(QString());
        o.m->saveChangesButton()->click();
        QVERIFY(o.h.panel(0).contains(QStringLiteral("could not be opened for writing")));
        o.m->abandonChangesButton()->click();
        QVERIFY(o.h.panel(0).startsWith(QStringLiteral("The save could")));
        // A failed reload must leave the typed 9 alone, because the fields are now its only copy.
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("9"));
        QVERIFY(o.h.errors.isEmpty());
        // Opening for writing must not create the file again, or a removed save would come back
        // holding just one hero's fields.
        if (!replaceByFolder) QVERIFY(!QFileInfo::exists(o.path()));
    }

    // Goes through the browser step by step, because the file must vanish between being listed and
    // being opened. The list still shows the name then, and the double-click is the first to find
    // it gone.
    void anOpeningThatCannotReadEndsWithNoFile() {
        SaveFixture save(".GM1");
        KnownHeroes(save);
        AppHarness h;
        h.main()->folderList()->setDirectory(Q(save.folder().string()));
        const auto items = testfixture::RowsShowing(h.main()->saveList(), "SAVE.GM1");
        QVERIFY(!items.isEmpty());
        h.main()->saveList()->setCurrentIndex(items.first());
        save.remove();
        emit h.main()->saveList()->doubleClicked();
        QCOMPARE(h.main()->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QVERIFY(h.panel(0).contains(QStringLiteral("could not be opened for reading")));
        // No save was opened before, so the name is still empty. After an earlier good opening it
        // would be kept, as otherFilesResetTheWindow shows.
        QCOMPARE(h.main()->openSave()->fileName(), QString());
    }
};

// Supplies main() with a QApplication and runs the slots above. The .moc file has to be included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(OpenAndTransferTest)
#include "tst_OpenAndTransfer.moc"
