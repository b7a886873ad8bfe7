// Opening a save, and moving a hero's skills and army between the save and the fields.
// Every write is checked against the whole file: only the hero's 14 fields may change.
#include "common/AppHarness.h"
#include "common/SaveFixture.h"
#include "controls/VEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <set>

using testfixture::AppHarness;
using testfixture::SaveFixture;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Offsets where two byte images differ.
std::set<std::int64_t> Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::set<std::int64_t> changed;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) changed.insert(static_cast<std::int64_t>(i));
    return changed;
}

// A save whose slot 0 and 1 hold known heroes.
void FillHeroes(SaveFixture& save) {
    for (int slot = 0; slot < SaveFixture::kSlots; ++slot) save.setName(slot, "Hero" + std::to_string(slot));
    save.setCounts(0, {12, 0, 5, 0, 100});
    save.setCodes(0, {1, 255, 39, 255, 56});
    save.setSkills(0, {5, 1, 2, 3});
    save.setCounts(1, {7, 0, 0, 0, 0});
    save.setCodes(1, {3, 255, 255, 255, 255});
    save.setSkills(1, {9, 9, 9, 9});
}

void TypeInto(controls::VEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class OpenAndTransferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void theTypicalRoad() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        save.setName(0, "Lord Kilburn");
        AppHarness h;
        h.show();
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        QCOMPARE(m->windowTitle(), QStringLiteral(" Heroes II Valmora (%1)").arg(Q(save.path())));
        QCOMPARE(m->Tiedostolista->fileName(), Q(save.path()));
        QCOMPARE(m->Sankari->count(), 54);
        QCOMPARE(m->PiiloSankari->count(), 54);
        QCOMPARE(m->Sankari->currentText(), QStringLiteral("Lord Kilburn"));
        QCOMPARE(m->PiiloSankari->currentIndex(), 0);
        QCOMPARE(m->A1muuttuja->text(), QStringLiteral("12"));
        QCOMPARE(m->Armeija1->currentText(), QStringLiteral("Archer"));
        QCOMPARE(m->Armeija3->currentText(), QStringLiteral("Boar"));
        QCOMPARE(m->Armeija5->currentText(), QStringLiteral("Bone Dragon"));
        QCOMPARE(m->Attack->text(), QStringLiteral("5"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: No"));
        QVERIFY(m->Hyvaksy->isEnabled() && m->Tallenna2->isEnabled() && m->Hylkaa2->isEnabled());

        const auto before = save.bytes();
        TypeInto(m->Attack, QStringLiteral("12"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
        QTest::mouseClick(m->Hyvaksy, Qt::LeftButton);
        QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: No"));
        const auto after = save.bytes();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(Changed(before, after), (std::set<std::int64_t>{save.field(0, 53)}));
        QCOMPARE(int(after[save.field(0, 53)]), 12);
        QVERIFY(h.errors.isEmpty());
    }

    void namesOfAnExpansionSave() {
        SaveFixture save(".gxc");
        save.setName(0, "ABCDEFGHIJKL"); // twelve bytes, no end mark
        save.setBytes(save.field(1, 0), {'T', 'o', 'm', 0, 'x', 'y'});
        save.setName(2, "");
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        QCOMPARE(save.field(1, 0), 2292);
        QCOMPARE(m->Sankari->itemText(0), QStringLiteral("ABCDEFGHIJKL"));
        QCOMPARE(m->Sankari->itemText(1), QStringLiteral("Tom"));
        QCOMPARE(m->Sankari->itemText(2), QString());
        QCOMPARE(m->Sankari->count(), 54);
    }

    // Loaded values that the rules or the comparison treat specially.
    void storedValues_data() {
        QTest::addColumn<int>("count1");
        QTest::addColumn<int>("code1");
        QTest::addColumn<int>("attack");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("attackText");
        QTest::addColumn<QString>("modified");
        QTest::newRow("65535 shows 0") << 65535 << 1 << 5 << "0" << 0 << "5" << "Modified: No";
        QTest::newRow("skill 255") << 3 << 1 << 255 << "3" << 0 << "255" << "Modified: No";
        QTest::newRow("count above typing limit") << 10000 << 1 << 5 << "10000" << 0 << "5" << "Modified: No";
        QTest::newRow("unknown code") << 3 << 128 << 5 << "3" << -1 << "5" << "Modified: Yes";
        QTest::newRow("count 0 keeps the stored creature") << 0 << 39 << 5 << "0" << 1 << "5" << "Modified: No";
    }

    void storedValues() {
        QFETCH(int, count1);
        QFETCH(int, code1);
        QFETCH(int, attack);
        SaveFixture save(".GM2");
        FillHeroes(save);
        save.setCounts(0, {count1, 0, 5, 0, 100});
        save.setCodes(0, {code1, 255, 39, 255, 56});
        save.setSkills(0, {attack, 1, 2, 3});
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        QTEST(m->A1muuttuja->text(), "countText");
        QTEST(m->Armeija1->currentIndex(), "row");
        QTEST(m->Attack->text(), "attackText");
        QTEST(m->HeroFieldsDiffer() ? QStringLiteral("Modified: Yes") : QStringLiteral("Modified: No"),
              "modified");
    }

    void a65535CountIsWrittenAsZeroWithAnotherChange() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        save.setCounts(0, {65535, 0, 5, 0, 100});
        AppHarness h;
        h.show();
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->Knowledge->setText(QStringLiteral("7"));
        m->HyvaksyClick();
        const auto bytes = save.bytes();
        QCOMPARE(int(bytes[save.field(0, 96)]), 0);
        QCOMPARE(int(bytes[save.field(0, 97)]), 0);
        QCOMPARE(int(bytes[save.field(0, 56)]), 7);
    }

    void aSkillOf255AgainstZeroIsNoChange() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        save.setSkills(0, {255, 1, 2, 3});
        AppHarness h;
        h.openSave(Q(save.path()));
        h.main()->Attack->setText(QStringLiteral("0"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: No"));
    }

    void aLeadingZeroIsAChangeAndSavesTheNumber() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->Attack->setText(QStringLiteral("05"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
        const auto before = save.bytes();
        for (int round = 0; round < 2; ++round) {
            h.main()->ShowMessage(QString());
            m->HyvaksyClick();
            QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
            QCOMPARE(h.panel(1), QStringLiteral("Modified: No"));
            QCOMPARE(save.bytes(), before); // 5 was stored already: the same bytes again
        }
    }

    void anUnknownCreatureCodeIsKept() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        save.setCodes(0, {128, 255, 39, 255, 56});
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        QCOMPARE(m->Armeija1->currentIndex(), -1);
        for (int round = 0; round < 2; ++round) {
            m->HylkaaClick();
            QCOMPARE(h.panel(0), QStringLiteral("Changes Abandoned"));
            QCOMPARE(m->Armeija1->currentIndex(), -1);
        }
        const auto before = save.bytes();
        m->Attack->setText(QStringLiteral("44"));
        m->HyvaksyClick();
        QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
        const auto after = save.bytes();
        QCOMPARE(int(after[save.field(0, 91)]), 128);
        QCOMPARE(Changed(before, after), (std::set<std::int64_t>{save.field(0, 53)}));
    }

    void nothingChangedWritesNothing_data() {
        QTest::addColumn<bool>("abandon");
        QTest::newRow("save") << false;
        QTest::newRow("abandon") << true;
    }

    void nothingChangedWritesNothing() {
        QFETCH(bool, abandon);
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.openSave(Q(save.path()));
        const auto stamp = std::filesystem::last_write_time(save.path());
        const auto before = save.bytes();
        if (abandon) h.main()->HylkaaClick(); else h.main()->HyvaksyClick();
        QCOMPARE(h.panel(0), QStringLiteral("No changes made!"));
        QCOMPARE(save.bytes(), before);
        QVERIFY(std::filesystem::last_write_time(save.path()) == stamp);
    }

    void theSaveGoesToTheHeroShownBefore() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->Attack->setText(QStringLiteral("42"));
        // The user has picked hero 1; the fields still hold hero 0.
        m->Sankari->setCurrentIndex(1);
        const auto before = save.bytes();
        m->HyvaksyClick();
        const auto after = save.bytes();
        QCOMPARE(Changed(before, after), (std::set<std::int64_t>{save.field(0, 53)}));
    }

    void abandonReloads() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->A1muuttuja->setText(QStringLiteral("99"));
        m->Armeija2->setCurrentIndex(5);
        const auto before = save.bytes();
        m->HylkaaClick();
        QCOMPARE(h.panel(0), QStringLiteral("Changes Abandoned"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: No"));
        QCOMPARE(m->A1muuttuja->text(), QStringLiteral("12"));
        QCOMPARE(m->Armeija2->currentIndex(), 40);
        QCOMPARE(save.bytes(), before);
    }

    void theMenuItemsDoWhatTheButtonsDo() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.show();
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->Defence->setText(QStringLiteral("33"));
        m->Defence->setFocus();
        QTest::keyClick(m->Defence, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(int(save.bytes()[save.field(0, 54)]), 33);
        m->Defence->setText(QStringLiteral("34"));
        QTest::keyClick(m->Defence, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(h.panel(0), QStringLiteral("Changes Abandoned"));
        QCOMPARE(m->Defence->text(), QStringLiteral("33"));
    }

    void anEmptyBoxSavedByTheMenuIsAConversionError() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.show();
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->Attack->setFocus(Qt::MouseFocusReason);
        m->Attack->selectAll();
        QTest::keyClick(m->Attack, Qt::Key_Delete);
        QCOMPARE(m->Attack->text(), QString());
        const auto before = save.bytes();
        QTest::keyClick(m->Attack, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(h.errors, QStringList{"'' is not a valid integer value."});
        QCOMPARE(save.bytes(), before);
        // A click on the button moves the focus first, so the box becomes "0" and saves.
        QTest::mouseClick(m->Hyvaksy, Qt::LeftButton);
        QCOMPARE(m->Attack->text(), QStringLiteral("0"));
        QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(int(save.bytes()[save.field(0, 53)]), 0);
    }

    void otherFilesResetTheWindow() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        const QString text = QFileInfo(Q(save.path())).absolutePath() + "/notes.txt";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello");
        f.close();
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->Attack->setText(QStringLiteral("50"));
        h.openSave(text, true);
        QCOMPARE(m->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QCOMPARE(m->Sankari->count(), 0);
        QCOMPARE(m->Attack->text(), QStringLiteral("0"));
        QCOMPARE(m->Armeija1->currentIndex(), -1);
        QVERIFY(!m->Sankari->isEnabled() && !m->Hyvaksy->isEnabled() && !m->Tallenna2->isEnabled());
        QCOMPARE(h.panel(1), QString());
        QCOMPARE(m->Tiedostolista->fileName(), Q(save.path())); // kept, never cleared
    }

    void aFilterChangeKeepsTheSaveAndAFolderChangeResets() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        m->Attack->setText(QStringLiteral("50"));
        m->Tiedostofiltteri->setCurrentIndex(1);
        emit m->Tiedostofiltteri->activated(1);
        QCOMPARE(m->RealTiedostolista->mask(), QStringLiteral("*.*"));
        QCOMPARE(m->Attack->text(), QStringLiteral("50"));
        QVERIFY(m->Sankari->isEnabled());
        m->Hakemistot->setDirectory(QDir::tempPath());
        QCOMPARE(m->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QCOMPARE(m->Attack->text(), QStringLiteral("0"));
        QVERIFY(h.errors.isEmpty());
    }

    void aHeroesThreeSaveIsRefused() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        save.setGzipMagic();
        const auto before = save.bytes();
        AppHarness h;
        h.openSave(Q(save.path()));
        QCOMPARE(h.main()->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QVERIFY(h.panel(0).contains(QStringLiteral("not a Heroes of Might and Magic II save")));
        QCOMPARE(save.bytes(), before);
    }

    void aShortSaveIsNeverExtended() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        save.truncate(save.field(0, 100)); // ends inside slot 0's counts
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        QCOMPARE(m->A3muuttuja->text(), QStringLiteral("0")); // a word past the end reads 65535
        QCOMPARE(m->Sankari->itemText(53), QString::fromLatin1(QByteArray(12, '\xFF')));
        const auto before = save.bytes();
        m->Attack->setText(QStringLiteral("9"));
        m->HyvaksyClick();
        QVERIFY(h.panel(0).contains(QStringLiteral("too short")));
        QCOMPARE(save.bytes(), before);
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
    }

    void aRecordPastTheEndLoadsAsEmpty() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        save.truncate(save.record(0) + 20);
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        QCOMPARE(m->A1muuttuja->text(), QStringLiteral("0"));
        QCOMPARE(m->Armeija1->currentIndex(), -1);
        QCOMPARE(m->Attack->text(), QString());
        QCOMPARE(h.panel(0), QStringLiteral("Only numbers allowed!"));
    }

    // The save vanishes or cannot be opened after it was opened: nothing is written and
    // panel 0 says what failed.
    void anUnreachableSave_data() {
        QTest::addColumn<bool>("replaceByFolder");
        QTest::newRow("removed") << false;
        QTest::newRow("not a file any more") << true;
    }

    void anUnreachableSave() {
        QFETCH(bool, replaceByFolder);
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.openSave(Q(save.path()));
        TMainForm* m = h.main();
        save.remove();
        if (replaceByFolder) QVERIFY(QDir().mkdir(Q(save.path())));
        m->Attack->setText(QStringLiteral("9"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
        QVERIFY(h.panel(0).startsWith(QStringLiteral("The save could")));
        h.main()->ShowMessage(QString());
        m->HyvaksyClick();
        QVERIFY(h.panel(0).contains(QStringLiteral("could not be opened for writing")));
        m->HylkaaClick();
        QVERIFY(h.panel(0).startsWith(QStringLiteral("The save could")));
        QCOMPARE(m->Attack->text(), QStringLiteral("9"));
        QVERIFY(h.errors.isEmpty());
        if (!replaceByFolder) QVERIFY(!QFileInfo::exists(Q(save.path())));
    }

    void anOpeningThatCannotReadEndsWithNoFile() {
        SaveFixture save(".GM1");
        FillHeroes(save);
        AppHarness h;
        h.main()->Hakemistot->setDirectory(Q(save.folder().string()));
        const auto items = h.main()->RealTiedostolista->findItems("SAVE.GM1", Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        h.main()->RealTiedostolista->setCurrentItem(items.first());
        save.remove();
        h.main()->RealTiedostolistaDblClick();
        QCOMPARE(h.main()->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QVERIFY(h.panel(0).contains(QStringLiteral("could not be opened for reading")));
        QCOMPARE(h.main()->Tiedostolista->fileName(), QString());
    }
};

QTEST_MAIN(OpenAndTransferTest)
#include "tst_OpenAndTransfer.moc"
