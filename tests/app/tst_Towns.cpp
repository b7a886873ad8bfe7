// SPDX-License-Identifier: MIT
// "Towns" through the whole program: its File menu entry, the list of towns, the edits of
// several towns written as one block with exactly the bytes their rules tie to them, the
// refusals, the save changed under the window, the main window's unsaved edits asked about
// first, and a second showing that opens as the first did.
#include "app/SaveChangesPrompt.h"
#include "common/Answers.h"
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/OpenedSave.h"
#include "common/TownFixture.h"
#include "common/UserInput.h"
#include "controls/DropChangesPrompt.h"
#include "controls/VEdit.h"
#include "kingdom/Towns.h"
#include "savefile/Backups.h"
#include "savefile/TownTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using testfixture::Answer;
using testfixture::Answers;
using testfixture::Bytes;
using testfixture::PickByTyping;
using testfixture::PutLe;
using testfixture::Toggle;
using testfixture::TownSave;
using testfixture::TypeInto;

namespace {

// Puts two known towns into a save, opens it in the running program, works the Towns window with
// clicks and keys, and then compares the save's bytes with those expected. Triggering the menu
// entry returns only once the modal window has closed, so a test describes its work in a callback
// beforehand, passes that to Answer, and only then triggers. What the callback sees leaves it
// through captured variables, which are checked after the trigger. OpenedTowns holds the save, the
// harness and the main window for a test.
constexpr std::uint32_t kKnightTown = 0x40 | 1u << 19 | 1u << 20; // castle, dwellings 1 and 2

// Town 3: Blue's Knight castle "Avalon" with seven recruits at dwelling 2, built today;
// town 10: a neutral Necromancer town without a castle.
void TwoTowns(TownSave& s) {
    s.put(3, {0, 0, kKnightTown, 0, "Avalon", false});
    // Recruits take two bytes, lowest first, so writing the low byte is enough for 7.
    s.save.setByte(s.field(3, 32), 7);
    s.setBuiltToday(3);
    // Owner -1 means neutral. The mask has 0x20 where a castle has 0x40, and bit 19 gives this
    // town dwelling 1 only.
    s.put(10, {5, -1, 0x20 | 1u << 19, 0, "Graveyard", false});
}

// The label's text shows whole: on one line, or wrapped within its height.
bool SaidWhole(const QLabel* label) {
    if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width();
}

// The rectangle is in viewport coordinates, so the click goes to the viewport. The window may
// refuse the switch, so a caller that cares has to read the current row afterwards.
void PickTown(TTowns* t, int row) {
    QListWidget* list = t->townList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The program with a save of towns open, as a user opens it.
struct OpenedTowns {
    // The heroes and towns are put into the save before the program opens it; the main window is
    // fetched last.
    explicit OpenedTowns(const std::string& ext = ".GM1") : s(ext) {
        testfixture::KnownHeroes(s.save);
        TwoTowns(s);
        h.show();
        h.openSave(QString::fromStdString(s.save.path()));
        m = h.main();
    }
    // Declared before the harness, so it is built first and destroyed last: the save outlives the
    // program that has it open.
    TownSave s;
    testfixture::AppHarness h;
    TMainForm* m = nullptr;
};

} // namespace

class TownsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void menuEntry() {
        OpenedTowns o;
        const QList<QAction*> file = o.m->fileMenu()->actions();
        // value() yields a null pointer past the end of the menu, so a missing entry fails the
        // comparison instead of reading out of range.
        QCOMPARE(file.value(file.indexOf(o.m->kingdomsItem()) + 1), o.m->townsItem());
        QCOMPARE(o.m->townsItem()->text(), QStringLiteral("T&owns..."));
        QCOMPARE(o.m->townsItem()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
        QVERIFY(o.m->townsItem()->isEnabled());
        int shown = 0;
        // Counts only the Towns window, but closes whatever form comes up so that the key click
        // can return.
        o.h.onModal([&](controls::VForm* f) {
            shown += qobject_cast<TTowns*>(f) != nullptr;
            f->done(controls::kModalCancel);
        });
        QTest::keyClick(o.m->attackBox(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(shown, 1);

        testfixture::AppHarness fresh; // no save open: nothing to show
        QVERIFY(!fresh.main()->townsItem()->isEnabled());
    }

    // A user renames a town, fills a garrison slot, upgrades a dwelling, builds a tavern,
    // raises the mage guild to level 3 and clears "built today"; then groups another town's
    // garrison. One write: exactly those bytes and the ones their rules tie to them.
    void editsOfTwoTownsInOneWrite_data() {
        QTest::addColumn<QString>("ext");
        QTest::newRow("GM1") << ".GM1";
        QTest::newRow("GMC") << ".GMC";
        QTest::newRow("GX2") << ".GX2";
        QTest::newRow("GXC") << ".GXC";
    }

    void editsOfTwoTownsInOneWrite() {
        QFETCH(QString, ext);
        OpenedTowns o(ext.toStdString());
        const Bytes before = o.s.save.bytes();
        Answers answers;
        answers.towns = [&](TTowns* t) {
            QCOMPARE(t->townList()->count(), 2);
            QCOMPARE(t->townList()->item(0)->text(),
                     QStringLiteral("Avalon (Knight castle, Blue)"));
            QCOMPARE(t->townList()->item(1)->text(),
                     QStringLiteral("Graveyard (Necromancer town, Neutral)"));
            QCOMPARE(t->nameBox()->text(), QStringLiteral("Avalon"));
            QCOMPARE(t->recruitsBox(2)->text(), QStringLiteral("7"));
            QVERIFY(!t->recruitsBox(3)->isEnabled());
            QVERIFY(t->builtTodayBox()->isChecked());
            QCOMPARE(t->guildSpellsLabel()->text(),
                     QStringLiteral("No mage guild: it teaches no spells."));

            TypeInto(t->nameBox(), QStringLiteral("Castle Rock"));
            PickByTyping(t->garrisonCreature(0), QStringLiteral("Boar"));
            TypeInto(t->garrisonCount(0), QStringLiteral("100"));
            PickByTyping(t->tierList(2), QStringLiteral("Upgrade"));
            QCOMPARE(t->recruitsBox(2)->text(), QStringLiteral("7")); // taken into the upgrade
            Toggle(t->buildingBox(1));                                // tavern
            t->mageGuildList()->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(t->mageGuildList(), Qt::Key_Down);
            QCOMPARE(t->mageGuildList()->currentText(), QStringLiteral("Level 3"));
            QVERIFY(t->guildSpellsLabel()->text().contains(
                QStringLiteral("\nLevel 3: Resurrect True, Haste\nLevel 4: not built")));
            Toggle(t->builtTodayBox());

            PickTown(t, 1);
            QCOMPARE(t->nameBox()->text(), QStringLiteral("Graveyard"));
            PickByTyping(t->formationList(), QStringLiteral("Grouped"));
            PickTown(t, 0); // the first town's edits are still there
            QCOMPARE(t->nameBox()->text(), QStringLiteral("Castle Rock"));
            QCOMPARE(t->tierList(2)->currentText(), QStringLiteral("Upgrade"));
            QTest::mouseClick(t->saveButton(), Qt::LeftButton);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
        QCOMPARE(answers.questions, 0);
        QCOMPARE(o.h.panel(0), QStringLiteral("Towns saved"));
        QVERIFY(!o.h.forms().Towns->isVisible());

        Bytes expected = before;
        const std::int64_t t3 = o.s.recordAt(3);
        const char name[12] = "Castle Rock";
        for (int i = 0; i < 12; ++i)
            expected[std::size_t(t3 + 87 + i)] = std::uint8_t(name[i]);
        expected[std::size_t(t3 + 8)] = 39;
        PutLe(expected, t3 + 13, 2, 100);
        PutLe(expected, t3 + 24, 4, 0x40 | 1u << 19 | 1u << 25 | 1u << 2 | 1u << 0);
        PutLe(expected, t3 + 42, 2, 7);
        expected[std::size_t(t3 + 28)] = 3;
        expected[std::size_t(t3 + 80)] = 3, expected[std::size_t(t3 + 81)] = 3;
        expected[std::size_t(t3 + 82)] = 2;
        expected[std::size_t(o.s.towns() + 7272)] = 0;
        expected[std::size_t(o.s.recordAt(10) + 56)] = 1;
        COMPARE_BYTES(o.s.save.bytes(), expected);
        // In the save's own folder of copies.
        const QStringList copies =
            QDir(o.h.startFolder() + QStringLiteral("/Backups/") +
                 QString::fromStdString(savefile::CopiesFolderName(o.s.save.path())))
                .entryList({QStringLiteral("SAVE 2*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
    }

    // Refusals keep the window open with the reason and write nothing.
    // A long save's list, each entry as long as a real save's longest: every entry shows
    // whole beside the scroll bar, with no scroll bar across.
    void longEntriesShowWhole() {
        TownSave s(".GM1");
        testfixture::KnownHeroes(s.save);
        for (int town = 0; town < 40; ++town)
            s.put(town,
                  {5, -1, 0x20 | 1u << 19, 0, town % 2 ? "Whittingham" : "Lankershire", false});
        testfixture::AppHarness h;
        h.show();
        h.openSave(QString::fromStdString(s.save.path()));
        bool answered = false;
        Answers answers;
        answers.towns = [&](TTowns* t) {
            answered = true;
            QListWidget* list = t->townList();
            QCOMPARE(list->count(), 40);
            QCOMPARE(list->item(1)->text(),
                     QStringLiteral("Whittingham (Necromancer town, Neutral)"));
            QVERIFY(list->verticalScrollBar()->isVisible());
            QVERIFY(!list->horizontalScrollBar()->isVisible());
            const QFontMetrics metrics(list->font());
            for (int row = 0; row < list->count(); ++row)
                QVERIFY2(metrics.horizontalAdvance(list->item(row)->text()) <=
                             list->viewport()->width(),
                         qPrintable(list->item(row)->text()));
            t->done(controls::kModalCancel);
        };
        Answer(h, answers);
        h.main()->townsItem()->trigger();
        QVERIFY(answered);
    }

    // Refusals keep the window open with the reason and write nothing.
    void refusalsWriteNothing_data() {
        // Each row names an edit that the test carries out and a part of the message it must lead
        // to. An empty edit presses Save with nothing changed.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing changed") << ""
                                         << "No changes made!";
        QTest::newRow("no name") << "name"
                                 << "Name: a town's name must be 1 to 12 characters.";
        QTest::newRow("count 0") << "count"
                                 << "Garrison slot 2: the count must be a number";
        QTest::newRow("recruits") << "recruits"
                                  << "Dwelling 1: the creatures to recruit must";
        QTest::newRow("changed under the window")
            << "changed"
            << "was changed by another program since the towns were read";
        QTest::newRow("refused on switching") << "switch"
                                              << "Name: a town's name";
    }

    void refusalsWriteNothing() {
        QFETCH(QString, edit);
        QFETCH(QString, reason);
        OpenedTowns o(".GX1");
        Bytes before = o.s.save.bytes();
        QString message;
        bool stillOpen = false, whole = false;
        int shownTown = -1;
        QList<int> selected;
        Answers answers;
        answers.towns = [&](TTowns* t) {
            if (edit == "name" || edit == "switch") TypeInto(t->nameBox(), QString());
            if (edit == "count") {
                PickByTyping(t->garrisonCreature(1), QStringLiteral("Ghost"));
                TypeInto(t->garrisonCount(1), QStringLiteral("0"));
            }
            if (edit == "recruits") TypeInto(t->recruitsBox(1), QStringLiteral("40000"));
            if (edit == "changed") {
                TypeInto(t->nameBox(), QStringLiteral("Camelot"));
                o.s.save.setByte(o.s.recordAt(10) + 13, 5); // the game saved meanwhile
                before = o.s.save.bytes();
            }
            if (edit == "switch") {
                PickTown(t, 1);
                QCoreApplication::processEvents();
                shownTown = t->townList()->currentRow();
                for (const QListWidgetItem* item : t->townList()->selectedItems())
                    selected << t->townList()->row(item);
                QCOMPARE(t->nameBox()->text(), QString()); // the refused edit, still there
                message = t->messageLabel()->text();
                stillOpen = t->isVisible();
            } else {
                QTest::mouseClick(t->saveButton(), Qt::LeftButton);
                stillOpen = t->isVisible();
                message = t->messageLabel()->text();
            }
            whole = SaidWhole(t->messageLabel());
            QTest::mouseClick(t->abandonButton(), Qt::LeftButton);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
        QVERIFY(stillOpen);
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(whole, qPrintable(message));
        if (edit == "switch") {
            // The refused town stays picked, in the list as in the controls, and the notice
            // says why.
            QCOMPARE(shownTown, 0);
            QCOMPARE(selected, QList<int>{0});
            QVERIFY2(message.startsWith(QStringLiteral("Avalon stays picked until this is mended")),
                     qPrintable(message));
        }
        COMPARE_BYTES(o.s.save.bytes(), before);
        QVERIFY(!QDir(o.h.startFolder()).exists(QStringLiteral("Backups")));
    }

    // What the faction does not allow is shown, but cannot be ticked, and says why.
    void theFactionDecides_data() {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("tavern");
        QTest::newRow("first release") << ".GM1" << false;
        QTest::newRow("expansion") << ".GX1" << true;
    }

    void theFactionDecides() {
        QFETCH(QString, ext);
        QFETCH(bool, tavern);
        OpenedTowns o(ext.toStdString());
        Answers answers;
        answers.towns = [&](TTowns* t) {
            PickTown(t, 1); // the Necromancer's
            QCOMPARE(t->buildingBox(1)->isEnabled(), tavern);
            if (!tavern)
                QCOMPARE(t->buildingBox(1)->toolTip(),
                         QStringLiteral("A Necromancer town has a tavern only in expansion saves"));
            QVERIFY(!t->buildingBox(2)->isEnabled()); // no shipyard away from the water
            QStringList states;
            for (int i = 0; i < t->tierList(6)->count(); ++i)
                states << t->tierList(6)->itemText(i);
            QCOMPARE(states, (QStringList{"Not built", "Dwelling"}));
            QCOMPARE(t->factsLabel()->text(),
                     QStringLiteral("Necromancer town (no castle), neutral; entrance at 10, 12; "
                                    "inland, no dock"));
            t->done(controls::kModalCancel);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
    }

    // Each building box a town may not tick says why in the words `--set` refuses it with,
    // for every faction and one the game does not know, in a first-release save inland (no
    // tavern for the Necromancer, no shipyard without a dock).
    void aRefusedBuildingSaysWhatSetSays_data() {
        QTest::addColumn<int>("faction");
        for (int faction = 0; faction < savefile::kFactionCount; ++faction)
            QTest::newRow(savefile::kFactionNames[std::size_t(faction)].data()) << faction;
        QTest::newRow("a faction the game does not know") << 7; // every building refused
    }
    void aRefusedBuildingSaysWhatSetSays() {
        QFETCH(int, faction);
        OpenedTowns o;
        o.s.put(3, {faction, 0, 0x20 | 1u << 19, 0, "Avalon", false});
        std::optional<savefile::TownTable> towns;
        QVERIFY(savefile::TownTable::Read(o.s.save.path(), towns).ok());
        int refused = 0;
        Answers answers;
        answers.towns = [&](TTowns* t) {
            for (int i = 0; i < savefile::kPlainBuildingCount; ++i) {
                savefile::TownRecord trial = towns->town(3);
                const savefile::Outcome set =
                    trial.setBuilding(savefile::kPlainBuildings[std::size_t(i)].bit, true);
                QString reason = QString::fromStdString(set.reason);
                if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
                QCOMPARE(t->buildingBox(i)->isEnabled(), set.ok());
                QCOMPARE(t->buildingBox(i)->toolTip(), reason);
                refused += !set.ok();
            }
            t->done(controls::kModalCancel);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
        QVERIFY(refused >= 1);
    }

    // The line of facts says what the town is, whose, where, and whether it lies by the water;
    // the Shipyard box agrees with it: a shipyard the map gave an inland town is shown as
    // built, and its tip says it launches no boat.
    void theFactsSayWhatTheBytesHold_data() {
        QTest::addColumn<int>("faction");
        QTest::addColumn<int>("owner");
        QTest::addColumn<uint>("buildings");
        QTest::addColumn<bool>("dock");
        QTest::addColumn<QString>("facts");
        QTest::addColumn<bool>("shipyardEnabled");
        QTest::addColumn<QString>("shipyardTip");
        const uint castle = 0x40 | 1u << 19, town = 0x20 | 1u << 19;
        QTest::newRow("castle by the water")
            << 0 << 0 << castle << true
            << "Knight castle, owned by Blue; entrance at 10, 12; dock at 7, 7" << true << "";
        QTest::newRow("inland town of nobody")
            << 5 << -1 << town << false
            << "Necromancer town (no castle), neutral; entrance at 10, 12; inland, no dock" << false
            << "This town lies where no shipyard can be built";
        QTest::newRow("a shipyard by the water")
            << 2 << 1 << (castle | 1u << 3) << true
            << "Sorceress castle, owned by Red; entrance at 10, 12; dock at 7, 7" << true << "";
        QTest::newRow("a shipyard inland")
            << 4 << 1 << (castle | 1u << 3) << false
            << "Wizard castle, owned by Red; entrance at 10, 12; inland, no dock" << true
            << "The map gave this inland town a shipyard: with no dock, it launches no boat, and "
               "once taken down it cannot be built again";
    }

    void theFactsSayWhatTheBytesHold() {
        QFETCH(int, faction);
        QFETCH(int, owner);
        QFETCH(uint, buildings);
        QFETCH(bool, dock);
        QFETCH(QString, facts);
        QFETCH(bool, shipyardEnabled);
        QFETCH(QString, shipyardTip);
        OpenedTowns o;
        o.s.put(3, {faction, owner, buildings, 0, "Avalon", dock});
        Answers answers;
        answers.towns = [&](TTowns* t) {
            QCOMPARE(t->factsLabel()->text(), facts);
            QVERIFY2(SaidWhole(t->factsLabel()), qPrintable(facts));
            QCheckBox* shipyard = t->buildingBox(2);
            QCOMPARE(shipyard->text(), QStringLiteral("Shipyard"));
            QCOMPARE(shipyard->isChecked(), bool(buildings & 1u << 3));
            QCOMPARE(shipyard->isEnabled(), shipyardEnabled);
            QCOMPARE(shipyard->toolTip(), shipyardTip);
            t->done(controls::kModalCancel);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
    }

    // The guild's list names what it teaches: at each level it has, as many spells as the
    // level offers (one more with the Wizard's Library), spelled right; a level picked in the
    // window shows what the town would teach with it.
    void theGuildTeachesWhatItOffers_data() {
        QTest::addColumn<int>("faction");
        QTest::addColumn<uint>("buildings");
        QTest::addColumn<int>("guild");
        QTest::addColumn<int>("pick"); // the level then picked, or -1
        QTest::addColumn<QString>("levels");
        const uint castle = 0x40 | 1u << 19, guild = 1, library = 1u << 13;
        const QString none = QStringLiteral("Level 3: not built\nLevel 4: not built\n"
                                            "Level 5: not built");
        QTest::newRow("none") << 0 << castle << 0 << -1 << "";
        QTest::newRow("level 2") << 0 << (castle | guild) << 2 << -1
                                 << "Level 1: Fire Ball, Fire Blast, Lightning Bolt\n"
                                    "Level 2: Teleport, Cure, Mass Cure\n" +
                                        none;
        QTest::newRow("the Library, level 5")
            << 4 << (castle | guild | library) << 5 << -1
            << "Level 1: Fire Ball, Fire Blast, Lightning Bolt, Chain Lightning\n"
               "Level 2: Teleport, Cure, Mass Cure, Resurrect\n"
               "Level 3: Resurrect True, Haste, Mass Haste\n"
               "Level 4: Mass Slow, Blind, Bless\n"
               "Level 5: Stoneskin, Steelskin";
        QTest::newRow("level 2 picked") << 0 << castle << 0 << 2
                                        << "Level 1: Fire Ball, Fire Blast, Lightning Bolt\n"
                                           "Level 2: Teleport, Cure, Mass Cure\n" +
                                               none;
        QTest::newRow("down to none picked") << 4 << (castle | guild | library) << 5 << 0 << "";
    }

    void theGuildTeachesWhatItOffers() {
        QFETCH(int, faction);
        QFETCH(uint, buildings);
        QFETCH(int, guild);
        QFETCH(int, pick);
        QFETCH(QString, levels);
        OpenedTowns o;
        o.s.put(3, {faction, 0, buildings, guild, "Avalon", false});
        const QString text =
            levels.isEmpty()
                ? QStringLiteral("No mage guild: it teaches no spells.")
                : QStringLiteral("The mage guild teaches (the game chose the spells at its "
                                 "start):\n") +
                      levels;
        Answers answers;
        answers.towns = [&](TTowns* t) {
            if (pick >= 0) {
                t->mageGuildList()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(t->mageGuildList(), Qt::Key_Home);
                for (int i = 0; i < pick; ++i)
                    QTest::keyClick(t->mageGuildList(), Qt::Key_Down);
                QCOMPARE(t->mageGuildList()->currentIndex(), pick);
            }
            QCOMPARE(t->guildSpellsLabel()->text(), text);
            QVERIFY(SaidWhole(t->guildSpellsLabel()));
            t->done(controls::kModalCancel);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
    }

    // The main window's unsaved attack is asked about before the towns are shown.
    void unsavedEditsAreAskedFor_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save") << true;
        QTest::newRow("Don't save") << false;
    }

    void unsavedEditsAreAskedFor() {
        QFETCH(bool, save);
        OpenedTowns o;
        const std::int64_t attack = o.s.save.field(0, 53); // the fixture's own hero bytes
        const std::uint8_t stored = o.s.save.bytes()[std::size_t(attack)];
        TypeInto(o.m->attackBox(), QStringLiteral("12"));
        Answers answers;
        answers.saveTheEdits = save;
        int shown = 0;
        answers.towns = [&](TTowns* t) {
            ++shown;
            t->done(controls::kModalCancel);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
        QCOMPARE(answers.questions, 1);
        QCOMPARE(shown, 1);
        QCOMPARE(int(o.s.save.bytes()[std::size_t(attack)]), save ? 12 : int(stored));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
    }

    // Shown again after edits that were abandoned and a refusal: as the first time, with the
    // save's values, no message, the first town picked and the focus on the list.
    void theSecondShowingIsAsTheFirst() {
        OpenedTowns o;
        int showing = 0;
        QWidget* focus[2] = {};
        QString name[2], message[2];
        int row[2] = {-1, -1};
        Answers answers;
        answers.towns = [&](TTowns* t) {
            QTRY_VERIFY(t->isActiveWindow());
            focus[showing] = QApplication::focusWidget();
            name[showing] = t->nameBox()->text();
            message[showing] = t->messageLabel()->text();
            row[showing] = t->townList()->currentRow();
            if (showing++ == 0) {
                PickTown(t, 1);
                TypeInto(t->nameBox(), QStringLiteral("Elsewhere"));
                PickTown(t, 0);
                TypeInto(t->nameBox(), QString());
                QTest::mouseClick(t->saveButton(), Qt::LeftButton); // refused
                QTest::keyClick(t->nameBox(), Qt::Key_Escape);
            } else {
                PickTown(t, 1);
                QCOMPARE(t->nameBox()->text(), QStringLiteral("Graveyard"));
                QTest::mouseClick(t->abandonButton(), Qt::LeftButton);
            }
        };
        Answer(o.h, answers);
        const Bytes before = o.s.save.bytes();
        o.m->townsItem()->trigger();
        o.m->townsItem()->trigger();
        QCOMPARE(showing, 2);
        QCOMPARE(answers.dropQuestions, 1);
        QCOMPARE(focus[0], static_cast<QWidget*>(o.h.forms().Towns->townList()));
        QCOMPARE(focus[1], focus[0]);
        QCOMPARE(name[1], QStringLiteral("Avalon"));
        QCOMPARE(name[1], name[0]);
        QCOMPARE(message[1], QString());
        QCOMPARE(row[1], 0);
        COMPARE_BYTES(o.s.save.bytes(), before);
    }

    // Ctrl+Z and Ctrl+Shift+Z step through the window's edits, across towns: an undo of an edit
    // made in another town shows that town again; what "Save" writes is what is shown.
    void undoWithinTheWindow() {
        OpenedTowns o;
        Answers answers;
        QStringList seen;
        auto press = [](TTowns* t, QKeySequence::StandardKey key) {
            QTest::keySequence(t->focusWidget(), QKeySequence::keyBindings(key).value(0));
        };
        auto shown = [&seen](TTowns* t) {
            seen << QStringLiteral("%1 %2 %3")
                        .arg(t->townList()->currentRow())
                        .arg(t->nameBox()->text(),
                             t->builtTodayBox()->isChecked() ? "built" : "free");
        };
        answers.towns = [&](TTowns* t) {
            // Each a step of its own: the program waits for the next event between them.
            TypeInto(t->nameBox(), QStringLiteral("Elsewhere"));
            QCoreApplication::processEvents();
            Toggle(t->builtTodayBox());
            QCoreApplication::processEvents();
            PickTown(t, 1);
            QCoreApplication::processEvents();
            TypeInto(t->nameBox(), QStringLiteral("Other"));
            for (int i = 0; i < 4; ++i) {
                press(t, QKeySequence::Undo);
                shown(t);
            }
            press(t, QKeySequence::Undo); // nothing further back
            shown(t);
            for (int i = 0; i < 4; ++i)
                press(t, QKeySequence::Redo);
            shown(t);
            QTest::mouseClick(t->saveButton(), Qt::LeftButton);
        };
        Answer(o.h, answers);
        o.m->townsItem()->trigger();
        QCOMPARE(seen, (QStringList{"1 Graveyard free", "0 Elsewhere free", "0 Elsewhere built",
                                    "0 Avalon built", "0 Avalon built", "1 Other free"}));
        const std::vector<std::uint8_t> bytes = o.s.save.bytes();
        const std::string text(bytes.begin(), bytes.end());
        QVERIFY(text.find("Elsewhere") != std::string::npos);
        QVERIFY(text.find("Other") != std::string::npos);
    }

    // Escape with edits pending asks before it drops them, also when they are another town's
    // (kept for "Save" while this one shows unchanged); without edits it closes at once.
    void escapeAsksBeforeDroppingEdits_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("closed");
        QTest::newRow("no edits") << "" << true << 0 << true;
        QTest::newRow("a name typed and typed back") << "back" << true << 0 << true;
        QTest::newRow("the shown town, dropped") << "shown" << true << 1 << true;
        QTest::newRow("another town's, dropped") << "other" << true << 1 << true;
        QTest::newRow("another town's, kept") << "other" << false << 1 << false;
        QTest::newRow("a refused name, kept") << "refused" << false << 1 << false;
    }

    void escapeAsksBeforeDroppingEdits() {
        QFETCH(QString, edit);
        QFETCH(bool, drop);
        OpenedTowns o;
        Answers answers;
        answers.dropTheEdits = drop;
        bool closed = false;
        answers.towns = [&](TTowns* t) {
            if (edit == "back") {
                TypeInto(t->nameBox(), QStringLiteral("Elsewhere"));
                TypeInto(t->nameBox(), QStringLiteral("Avalon"));
            } else if (edit == "shown") {
                TypeInto(t->nameBox(), QStringLiteral("Elsewhere"));
            } else if (edit == "other") {
                PickTown(t, 1);
                TypeInto(t->nameBox(), QStringLiteral("Elsewhere"));
                PickTown(t, 0);
            } else if (edit == "refused") {
                TypeInto(t->nameBox(), QString()); // a town has a name
            }
            QTest::keyClick(t->townList(), Qt::Key_Escape);
            closed = !t->isVisible();
            if (!closed) {
                QCOMPARE(t->townList()->currentRow(), 0);              // as it was
                QTest::mouseClick(t->abandonButton(), Qt::LeftButton); // the button does not ask
            }
        };
        Answer(o.h, answers);
        const Bytes before = o.s.save.bytes();
        o.m->townsItem()->trigger();
        QTEST(answers.dropQuestions, "questions");
        QTEST(closed, "closed");
        QVERIFY(!o.h.forms().Towns->isVisible());
        COMPARE_BYTES(o.s.save.bytes(), before);
    }

    // A save whose towns are not where they should be is never shown nor written.
    void aSaveWithoutTownsIsRefused() {
        testfixture::SaveFixture save(".GM1"); // ends after the heroes
        testfixture::AppHarness h;
        h.show();
        h.openSave(QString::fromStdString(save.path()));
        int shown = 0;
        h.onModal([&](controls::VForm* f) {
            shown += qobject_cast<TTowns*>(f) != nullptr;
            f->done(controls::kModalCancel);
        });
        h.main()->townsItem()->trigger();
        QCOMPARE(shown, 0);
        // With no window to carry the message, the reason has to appear in the main window's
        // status panel.
        QVERIFY2(!h.panel(0).isEmpty(), "panel 0 says why");
    }

    // Every caption fits its control with the free fonts.
    void captionsFit() {
        OpenedTowns o;
        TTowns* t = o.h.forms().Towns;
        QVERIFY(t->loadTowns());
        t->show();
        QStringList cut;
        for (QWidget* w : t->findChildren<QWidget*>()) {
            QString text;
            int room = w->width();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (!SaidWhole(label)) cut << label->text();
                continue;
            }
            if (auto* box = qobject_cast<QCheckBox*>(w)) {
                text = box->text();
                room -= 24; // the indicator
            }
            if (text.isEmpty()) continue;
            if (QFontMetrics(w->font()).horizontalAdvance(text) > room) cut << text;
        }
        t->hide();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
    }
};

QTEST_MAIN(TownsWindowTest)
#include "tst_Towns.moc"
