// SPDX-License-Identifier: MIT
// Every number box says, as its tooltip, what it takes: the field's caption, its range and its
// rule, from the table of fields.
#include "common/OpenedSave.h"
#include "common/TownFixture.h"
#include "controls/VEdit.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"

#include <QtTest>

namespace {
using testfixture::AppHarness;
using testfixture::TownSave;

// A save with heroes, its players and one town, open in the main window.
struct Opened {
    // The heroes and the town go into the file before openSave reads it. The three loads then fill
    // their windows without showing them, which is enough for their tooltips. A QVERIFY that fails
    // here returns from this constructor only, so the test body still runs, with the failure
    // already recorded.
    Opened() : towns(".GM1") {
        testfixture::KnownHeroes(towns.save);
        towns.put(3, {.name = "Avalon"});
        h.show();
        h.openSave(QString::fromStdString(towns.save.path()));
        AppForms& f = h.forms();
        QVERIFY(f.HeroDetails->loadHero());
        QVERIFY(f.Kingdoms->loadKingdoms());
        QVERIFY(f.Towns->loadTowns());
    }
    // Declared before the harness, so it is built first and destroyed last: the save outlives the
    // program that has it open.
    TownSave towns;
    AppHarness h;
};

// "main" has no branch of its own: it takes the last return, as would a misspelt name.
QWidget* Window(AppForms& f, const QString& name) {
    if (name == "details") return f.HeroDetails;
    if (name == "kingdoms") return f.Kingdoms;
    if (name == "towns") return f.Towns;
    return f.MainForm;
}

} // namespace

class FieldTipsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void aBoxSaysWhatItTakes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box"); // object name, or the main window's "attack", "count2"
        QTest::addColumn<QString>("tip");
        QTest::newRow("attack") << "main"
                                << "attack"
                                << "Attack, 0 to 99";
        // "count2" names the slot as the tooltip counts it, from 1; the test turns it into
        // countBox(1), whose index starts at 0.
        QTest::newRow("an army count") << "main"
                                       << "count2"
                                       << "Army slot 2 count, 0 to 9 999";
        QTest::newRow("experience") << "details"
                                    << "Experience"
                                    << "Experience, 0 to 2 000 000 000; the level follows";
        QTest::newRow("movement") << "details"
                                  << "MovementLeft"
                                  << "Movement left, 0 to 99 999";
        QTest::newRow("gold") << "kingdoms"
                              << "Player0gold"
                              << "Gold, 0 to 99 999 999";
        QTest::newRow("puzzle") << "kingdoms"
                                << "Player0puzzleBonus"
                                << "Puzzle, 0 to 48";
        // Garrison counts start at 1 and end at 32 767, where the army count above runs from 0 to
        // 9 999, so a range shared by both kinds of box would fail one of the rows.
        QTest::newRow("a garrison count") << "towns"
                                          << "GarrisonCount2"
                                          << "Garrison slot 2 count, 1 to 32 767";
        QTest::newRow("recruits")
            << "towns"
            << "Recruits3"
            << "Dwelling 3 recruits, 0 to 32 767; slots 1..6 the dwellings, "
               "7..11 the upgrades of 2..6, 12 the second upgrade of 6; only a "
               "slot the faction has, non-zero only where its building or the "
               "upgrade that replaced it is built";
    }

    void aBoxSaysWhatItTakes() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        Opened o;
        TMainForm* m = o.h.main();
        // The two main window boxes come from its accessors, the others by object name from
        // anywhere below their window. findChild gives null for a name that matches nothing, hence
        // the check before the tooltip is read.
        controls::VEdit* edit = box == "attack" ? m->attackBox()
                                : box == "count2"
                                    ? m->countBox(1)
                                    : Window(o.h.forms(), window)->findChild<controls::VEdit*>(box);
        QVERIFY(edit);
        QTEST(edit->toolTip(), "tip");
    }

    // No number box of any window is left without one.
    void everyNumberBoxHasOne() {
        Opened o;
        for (const char* window : {"main", "details", "kingdoms", "towns"})
            for (controls::VEdit* edit :
                 Window(o.h.forms(), window)->findChildren<controls::VEdit*>()) {
                if (edit->objectName() == "TownName") continue; // a name, not a number
                // A range is written as "0 to 99", so " to " stands for its presence. A box
                // without a tooltip gives an empty text and fails, and the message names the
                // window and the box.
                QVERIFY2(edit->toolTip().contains(" to "),
                         qPrintable(QString(window) + " " + edit->objectName()));
            }
    }
};

QTEST_MAIN(FieldTipsTest)
#include "tst_FieldTips.moc"
