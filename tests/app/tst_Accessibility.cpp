// SPDX-License-Identifier: MIT
// What a screen reader finds in every window: each control it can reach has a name, and no
// two controls of one window share one.
#include "app/SaveChangesPrompt.h"
#include "common/OpenedSave.h"
#include "common/OpenedTowns.h"
#include "common/TownFixture.h"
#include "controls/DropChangesPrompt.h"
#include "controls/VEdit.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/PutBackPrompt.h"
#include "kingdom/Towns.h"
#include "sound/Settings.h"
#include "spells/SpellsList.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QtTest>

namespace {
using testfixture::OpenedSave;
using testfixture::SaveFixture;

// The roles of what a user can press, pick from or type into.
bool Interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Slider:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Graphic: // a picture is read out too
        return true;
    // Panels, group boxes and plain labels need no name of their own, but Walk still goes down
    // into them.
    default:
        return false;
    }
}

// Identifies a control in a failure message by class and object name, such as QCheckBox "B5". A
// node without a QObject behind it gives ? and an empty name.
QString Describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    return QStringLiteral("%1 \"%2\"")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             object ? object->objectName() : QString());
}

// Every shown control under `node`; the rows inside a list or a drop-down are its own.
void Walk(QAccessibleInterface* node, QStringList& unnamed, QMap<QString, QStringList>& named) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // An invisible node is dropped with everything below it, so a window has to be on screen
        // before it is walked.
        if (!child || child->state().invisible) continue;
        const QAccessible::Role role = child->role();
        if (Interactive(role)) {
            const QString name = child->text(QAccessible::Name);
            if (name.trimmed().isEmpty())
                unnamed << Describe(child);
            else if (name != name.trimmed())
                unnamed << Describe(child) + " (padded: \"" + name + "\")";
            else
                named[name] << Describe(child);
        }
        // Going down does not depend on Interactive: the role decides only whether the node itself
        // is checked.
        if (role != QAccessible::List && role != QAccessible::Tree &&
            role != QAccessible::ComboBox && role != QAccessible::ScrollBar)
            Walk(child, unnamed, named);
    }
}

// Players 0 (Blue) and 3 (Yellow) take part.
void TwoPlayers(SaveFixture& save) {
    // The records are found by their distance from what field(0, 0) returns and lie 207 bytes
    // apart, so player 3's byte is at players + 621.
    const std::int64_t players = save.field(0, 0) - 1253;
    // A player who takes part gets his own number and the others 0xFF: 0, FF, FF, 3, FF, FF.
    for (int p = 0; p < 6; ++p)
        save.setByte(players + 207 * p, p == 0 ? 0 : p == 3 ? 3 : 0xFF);
}

// Shows `shown` and walks it: every control a user reaches has a name of its own, unpadded.
void VerifyNames(QWidget* shown, bool hideAfter) {
    shown->show();
    // A failed QVERIFY returns from this helper only; the test that called it is marked as failed
    // but runs on.
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(root);
    QStringList unnamed;
    QMap<QString, QStringList> named;
    Walk(root, unnamed, named);
    // Hidden before the names are judged, so a bad name does not leave the window open.
    if (hideAfter) shown->hide();
    // An empty walk would pass both checks below without having looked at anything.
    QVERIFY(!named.isEmpty());
    QVERIFY2(unnamed.isEmpty(), qPrintable("without a name: " + unnamed.join(", ")));
    QStringList twice;
    // The map is keyed by the exact name, so a key with two or more entries is a name that
    // controls share. The message lists each of them by class and object name.
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        if (it->size() > 1) twice << it.key() + " (" + it->join(", ") + ")";
    QVERIFY2(twice.isEmpty(), qPrintable("one name for two controls: " + twice.join("; ")));
}

} // namespace

// The table-driven test proves that names exist and differ, which wrong but distinct names would
// also pass; the other two therefore pin the exact texts of chosen controls. Each test, and each
// row of the table, opens a save of its own, so edits made in one do not reach the next.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, after QTEST_MAIN has made the application object and before the first test opens
    // a window.
    void initTestCase() { Application::InitialiseApplication(); }

    void everyControlHasItsOwnName_data() {
        QTest::addColumn<QString>("window");
        // Each string has to match a branch in the test below. One without a branch would walk the
        // main window again and pass under the wrong name.
        for (const char* window :
             {"main", "quit", "about", "company", "settings", "spells", "question", "readme",
              "details", "kingdoms", "backups", "drop changes", "put back"})
            QTest::newRow(window) << window;
    }

    void everyControlHasItsOwnName() {
        QFETCH(QString, window);
        OpenedSave o(".GX2", TwoPlayers);
        AppForms& f = o.h.forms();
        // The main window is the default, so "main" needs no branch.
        QWidget* shown = o.m;
        if (window == "quit") shown = f.QuitPrompt;
        if (window == "about") shown = f.AboutEditor;
        if (window == "company") shown = f.AboutMakers;
        if (window == "settings") shown = f.Settings;
        if (window == "spells") shown = f.SpellsList;
        if (window == "question") shown = f.SaveChangesPrompt;
        if (window == "readme") shown = f.ReadmeForm;
        if (window == "details") {
            // This window shows data from the save, so it is loaded before the walk; a failed load
            // ends the row here.
            QVERIFY(f.HeroDetails->loadHero());
            shown = f.HeroDetails;
        }
        if (window == "kingdoms") {
            QVERIFY(f.Kingdoms->loadKingdoms());
            shown = f.Kingdoms;
        }
        if (window == "backups") {
            // The save's attack is 5, so 9 is a real change, and saving it leaves a backup for
            // loadCopies to find.
            o.m->attackBox()->setText(QStringLiteral("9"));
            o.m->saveChangesButton()->click(); // a copy to list
            QVERIFY(f.BackupCopies->loadCopies());
            shown = f.BackupCopies;
        }
        if (window == "drop changes") shown = f.Towns->dropChangesPrompt();
        if (window == "put back") {
            // A sample time and one line of change fill the prompt, so this row does not need a
            // real copy to put back.
            f.BackupCopies->putBackPrompt()->ask("2027-01-04 01:02:03", {"Hero0: attack 9 → 5"});
            shown = f.BackupCopies->putBackPrompt();
        }
        // The main window was opened with the save and is left showing; the others are hidden
        // again.
        VerifyNames(shown, shown != o.m);
    }

    // Towns: every control named for what it is, not for the entry it shows.
    void townsSayWhatEachControlIs() {
        testfixture::OpenedTowns opened(".GX2");
        testfixture::AppHarness& h = opened.h;
        TTowns* t = h.forms().Towns;
        QVERIFY(t->loadTowns());
        // Left showing, because the checks below go on reading its controls; the test hides it at
        // the end.
        VerifyNames(t, false);
        auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(t->townList()), QStringLiteral("Towns"));
        QCOMPARE(name(t->nameBox()), QStringLiteral("Name"));
        // Garrison slots are counted from 0 in the code and from 1 in the name, so index 1 is slot
        // 2. Dwellings keep their number: tierList(3) is "Dwelling 3".
        QCOMPARE(name(t->garrisonCreature(1)), QStringLiteral("Garrison slot 2 creature"));
        QCOMPARE(name(t->garrisonCount(1)), QStringLiteral("Garrison slot 2 count"));
        QCOMPARE(name(t->tierList(3)), QStringLiteral("Dwelling 3"));
        QCOMPARE(name(t->recruitsBox(3)), QStringLiteral("Dwelling 3 recruits"));
        QCOMPARE(name(t->formationList()), QStringLiteral("Formation"));
        QCOMPARE(name(t->mageGuildList()), QStringLiteral("Mage guild"));
        t->hide();
    }

    // What the boxes say, as a screen reader reads them out.
    void theBoxesSayWhatTheyAre() {
        OpenedSave o(".GX2", TwoPlayers);
        // Joins name and value as "Attack, 5". Where the value is not the point of a check,
        // section(',', 0, 0) cuts the text at the first comma and leaves the name.
        auto said = [](QWidget* w) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
            return node->text(QAccessible::Name) + ", " + node->text(QAccessible::Value);
        };
        QCOMPARE(said(o.m->attackBox()), QStringLiteral("Attack, 5"));
        QCOMPARE(said(o.m->countBox(1)), QStringLiteral("Army slot 2 count, 0"));
        QCOMPARE(said(o.m->creatureList(0)).section(',', 0, 0),
                 QStringLiteral("Army slot 1 creature"));
        QCOMPARE(said(o.m->heroList()), QStringLiteral("Hero, Hero0"));
        QCOMPARE(said(o.m->saveList()).section(',', 0, 0), QStringLiteral("Saves"));
        QCOMPARE(said(o.m->folderList()).section(',', 0, 0), QStringLiteral("Folders"));
        AppForms& f = o.h.forms();
        // The resource boxes are read only after this load. Players is indexed by player number,
        // so 0 is Blue and 3 is Yellow, the two that TwoPlayers puts in the game.
        QVERIFY(f.Kingdoms->loadKingdoms());
        QCOMPARE(said(f.Kingdoms->Players[0].resources[6]).section(',', 0, 0),
                 QStringLiteral("Blue gold"));
        QCOMPARE(said(f.Kingdoms->Players[3].resources[0]).section(',', 0, 0),
                 QStringLiteral("Yellow wood"));
        // Named by the column's caption, not the command line's key.
        QCOMPARE(said(f.Kingdoms->Players[3].resources[7]).section(',', 0, 0),
                 QStringLiteral("Yellow puzzle"));
        // The pictures say what they show.
        QCOMPARE(QAccessible::queryAccessibleInterface(o.m->logo())->text(QAccessible::Name),
                 QStringLiteral("Kaarnikka Software logo"));
        // The captions are tied to their boxes.
        QCOMPARE(f.HeroDetails->ExperienceLabel->buddy(), f.HeroDetails->Experience);
        // Qt takes a control's accessible name from the label it is the buddy of when it has none
        // of its own.
        QCOMPARE(f.Settings->Label2->buddy(), f.Settings->Edit1);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without that its meta-object would be undefined at link time.
QTEST_MAIN(AccessibilityTest)
#include "tst_Accessibility.moc"
