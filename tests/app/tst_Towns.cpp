// SPDX-License-Identifier: MIT
// "Towns" through the whole program: its File menu entry, the list of towns, the edits of
// several towns written as one block with exactly the bytes their rules tie to them, the
// refusals, the save changed under the window, the main window's unsaved edits asked about
// first, and a second showing that opens as the first did.
#include "app/SaveChangesPrompt.h"
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/OpenedSave.h"
#include "common/TownFixture.h"
#include "controls/VEdit.h"
#include "kingdom/Towns.h"
#include "savefile/Backups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using testfixture::Bytes;
using testfixture::PutLe;
using testfixture::TownSave;

namespace {

constexpr std::uint32_t kKnightTown = 0x40 | 1u << 19 | 1u << 20; // castle, dwellings 1 and 2

// Town 3: Blue's Knight castle "Avalon" with seven recruits at dwelling 2, built today;
// town 10: a neutral Necromancer town without a castle.
void TwoTowns(TownSave& s) {
    s.put(3, {0, 0, kKnightTown, 0, "Avalon", false});
    s.save.setByte(s.field(3, 32), 7);
    s.setBuiltToday(3);
    s.put(10, {5, -1, 0x20 | 1u << 19, 0, "Graveyard", false});
}

void TypeInto(controls::VEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void PickByTyping(QComboBox* list, const QString& start) {
    list->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(list, start);
    QCOMPARE(list->currentText().left(start.size()), start);
}

void Toggle(QCheckBox* box) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
}

void PickTown(TTowns* t, int row) {
    QListWidget* list = t->townList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The program with a save of towns open, as a user opens it.
struct OpenedTowns {
    explicit OpenedTowns(const std::string& ext = ".GM1") : s(ext) {
        testfixture::KnownHeroes(s.save);
        TwoTowns(s);
        h.show();
        h.openSave(QString::fromStdString(s.save.path()));
        m = h.main();
    }
    TownSave s;
    testfixture::AppHarness h;
    TMainForm* m = nullptr;
};

struct Answers {
    int questions = 0;
    bool saveTheEdits = true;
    std::function<void(TTowns*)> towns;
};

void Answer(OpenedTowns& o, Answers& answers) {
    o.h.onModal([&answers](controls::VForm* f) {
        if (auto* q = qobject_cast<TSaveChangesPrompt*>(f)) {
            ++answers.questions;
            QTest::mouseClick(answers.saveTheEdits ? q->Button1 : q->Button2, Qt::LeftButton);
        } else if (auto* t = qobject_cast<TTowns*>(f)) {
            answers.towns(t);
        }
    });
}

} // namespace

class TownsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void menuEntry() {
        OpenedTowns o;
        const QList<QAction*> file = o.m->fileMenu()->actions();
        QCOMPARE(file.value(file.indexOf(o.m->kingdomsItem()) + 1), o.m->townsItem());
        QCOMPARE(o.m->townsItem()->text(), QStringLiteral("T&owns..."));
        QCOMPARE(o.m->townsItem()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_O));
        QVERIFY(o.m->townsItem()->isEnabled());
        int shown = 0;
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
            QVERIFY(t->guildSpellsLabel()->text().contains(QStringLiteral("1: Fire Ball")));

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
            Toggle(t->builtTodayBox());

            PickTown(t, 1);
            QCOMPARE(t->nameBox()->text(), QStringLiteral("Graveyard"));
            PickByTyping(t->formationList(), QStringLiteral("Grouped"));
            PickTown(t, 0); // the first town's edits are still there
            QCOMPARE(t->nameBox()->text(), QStringLiteral("Castle Rock"));
            QCOMPARE(t->tierList(2)->currentText(), QStringLiteral("Upgrade"));
            QTest::mouseClick(t->saveButton(), Qt::LeftButton);
        };
        Answer(o, answers);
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
    void refusalsWriteNothing_data() {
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
        bool stillOpen = false;
        int shownTown = -1;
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
                shownTown = t->townList()->currentRow();
                message = t->messageLabel()->text();
                stillOpen = t->isVisible();
            } else {
                QTest::mouseClick(t->saveButton(), Qt::LeftButton);
                stillOpen = t->isVisible();
                message = t->messageLabel()->text();
            }
            QTest::mouseClick(t->abandonButton(), Qt::LeftButton);
        };
        Answer(o, answers);
        o.m->townsItem()->trigger();
        QVERIFY(stillOpen);
        QVERIFY2(message.contains(reason), qPrintable(message));
        if (edit == "switch") QCOMPARE(shownTown, 0); // the refused town stays picked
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
            QVERIFY(t->factsLabel()->text().startsWith(
                QStringLiteral("Necromancer town without a castle of Neutral")));
            t->done(controls::kModalCancel);
        };
        Answer(o, answers);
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
        Answer(o, answers);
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
        Answer(o, answers);
        const Bytes before = o.s.save.bytes();
        o.m->townsItem()->trigger();
        o.m->townsItem()->trigger();
        QCOMPARE(showing, 2);
        QCOMPARE(focus[0], static_cast<QWidget*>(o.h.forms().Towns->townList()));
        QCOMPARE(focus[1], focus[0]);
        QCOMPARE(name[1], QStringLiteral("Avalon"));
        QCOMPARE(name[1], name[0]);
        QCOMPARE(message[1], QString());
        QCOMPARE(row[1], 0);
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
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap())
                text = label->text();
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
