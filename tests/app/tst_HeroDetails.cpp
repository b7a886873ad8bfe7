// SPDX-License-Identifier: MIT
// "Hero details" and "Kingdoms" through the whole program: the File menu's entries, the
// windows filled from a save, what Save writes (and nothing else), the skill bonus reaching
// the main window, and the main window's unsaved edits never lost without a question.
#include "app/SaveChangesPrompt.h"
#include "common/Answers.h"
#include "common/ByteDiff.h"
#include "common/OpenedSave.h"
#include "common/UserInput.h"
#include "controls/DropChangesPrompt.h"
#include "controls/VEdit.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "savefile/Backups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

using testfixture::Answer;
using testfixture::Answers;
using testfixture::Bytes;
using testfixture::OpenedSave;
using testfixture::PickByTyping;
using testfixture::PutLe;
using testfixture::SaveFixture;
using testfixture::TypeInto;

namespace {

// Slot 0 as the game leaves a plain hero: 4 500 experience at level 5, 30 spell points,
// Basic Leadership then Basic Archery, a Magic Book in slot 0 and a Thunder Mace in slot 2;
// players 0 (Blue) and 1 (Red) take part.
void PlainKingdom(SaveFixture& save) {
    // The position in the file of hero 0's offset 0. The offsets below count from it, and some are
    // negative: the spell points lie 10 bytes before it and the players' records further back
    // still.
    const std::int64_t n = save.field(0, 0);
    save.setBytes(n - 10, {30, 0});
    // Low byte first: 0x1194 is 4 500 in four bytes, then the level in two.
    save.setBytes(n + 47, {0x94, 0x11, 0, 0, 5, 0}); // 4 500, level 5
    // Three structures in one block: a level for each of 14 skills in bytes 0 to 13, each skill's
    // place in the order in bytes 14 to 27, and the number known from byte 28. Leadership is skill
    // 6, so its level is at 6 and its place at 20. The three have to agree for the hero to be a
    // valid one.
    Bytes skills(32, 0);
    skills[6] = 1, skills[14 + 6] = 1; // Leadership, first
    skills[1] = 1, skills[14 + 1] = 2; // Archery, second
    skills[28] = 2;                    // two known
    save.setBytes(n + 106, skills);
    // 0xFF marks an empty slot, since 0 could be taken for an artifact's code. The two codes set
    // are the Magic Book, 81, and the Thunder Mace, 17.
    Bytes artifacts(14, 0xFF);
    artifacts[0] = 81, artifacts[2] = 17;
    save.setBytes(n + 203, artifacts);
    // Only where heroes stand 250 bytes apart does a record hold the scrolls' spells, one byte for
    // each artifact slot. 0xFF leaves them all without a spell.
    if (save.field(1, 0) - n == 250) save.setBytes(n + 226, Bytes(14, 0xFF));
    // Six records of 207 bytes take 1 242 of these 1 253 bytes, so the last one ends 11 bytes
    // before n. The spell points written at n - 10 are therefore not overwritten by the loop.
    const std::int64_t players = save.field(0, 0) - 1253;
    for (int p = 0; p < 6; ++p) {
        Bytes record(207, 0);
        // 0xFF in the first byte keeps a player out of the game, and the Kingdoms window hides
        // that player's row.
        record[0] = p == 0 ? 0 : p == 1 ? 2 : 0xFF;
        // Seven resources of four bytes each, all different, so that a mixed-up player or resource
        // shows in a test. Player 1's gold, resource 6, becomes 10 + 6 + 1 = 17. Only the low byte
        // is set, the rest being 0 already.
        if (p < 2)
            for (int r = 0; r < 7; ++r)
                record[143 + 4 * r] = std::uint8_t(10 * p + r + 1);
        save.setBytes(players + 207 * p, record);
    }
}

} // namespace

// Apart from menuEntries, each test opens a save of its own, puts a handler for each window it
// expects into Answers, installs them with Answer and only then triggers the menu entry. That
// order matters: the windows are modal, so trigger returns only once the handler has closed the
// window. What a handler saw is kept in local variables and checked after that.
class HeroDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void menuEntries() {
        testfixture::AppHarness h;
        TMainForm* m = h.main();
        const QList<QAction*> file = m->fileMenu()->actions();
        // The two entries are checked by their place after "Abandon changes", not by a fixed
        // index, so entries added above them do not break the test.
        const int after = file.indexOf(m->abandonChangesItem());
        QCOMPARE(file.value(after + 1), m->detailsItem());
        QCOMPARE(file.value(after + 2), m->kingdomsItem());
        QCOMPARE(m->detailsItem()->text(), QStringLiteral("Hero &details..."));
        QCOMPARE(m->detailsItem()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
        QCOMPARE(m->kingdomsItem()->text(), QStringLiteral("&Kingdoms..."));
        QCOMPARE(m->kingdomsItem()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_K));
        // Without a save open there is nothing to show, so both entries start disabled; opening
        // one below enables them.
        QVERIFY(!m->detailsItem()->isEnabled());
        QVERIFY(!m->kingdomsItem()->isEnabled());

        SaveFixture save(".GM1");
        testfixture::KnownHeroes(save);
        h.show();
        h.openSave(QString::fromStdString(save.path()));
        QVERIFY(m->detailsItem()->isEnabled());
        QVERIFY(m->kingdomsItem()->isEnabled());
        // Alt+D opens the window from the keyboard.
        int shown = 0;
        // Has to be set before the key is pressed, as the key press does not return while the
        // window is up. The count rises only for a Hero details window, so a shortcut that opened
        // another one would leave it at 0.
        h.onModal([&](controls::VForm* f) {
            shown += qobject_cast<THeroDetails*>(f) != nullptr;
            f->done(controls::kModalCancel);
        });
        // Sent to the attack box, where the user's focus would normally be, to show that an edit
        // box does not swallow the shortcut.
        QTest::keyClick(m->attackBox(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(shown, 1);
    }

    void showsTheHero_data() {
        QTest::addColumn<QString>("ext");
        QTest::newRow("first release") << ".GM3";
        QTest::newRow("expansion") << ".GX1";
    }

    void showsTheHero() {
        QFETCH(QString, ext);
        const bool expansion = ext.startsWith(".GX");
        // Three gazebos and one Xanadu visited (the bits are the objects' numbers).
        OpenedSave o(ext.toStdString(), [](SaveFixture& save) {
            PlainKingdom(save);
            Bytes visited(28, 0);
            // Four bytes for each of seven kinds of place, one bit for each object. 0x25 is binary
            // 100101, three bits, so three gazebos; byte 27 belongs to the seventh kind, bytes 24
            // to 27, and its one bit is the Xanadu.
            visited[0] = 0x25, visited[27] = 0x80;
            save.setBytes(save.field(0, 61), visited);
        });
        Answers answers;
        // A check that fails in a handler returns from the handler alone, before the click on
        // Abandon. The window is then still open, which the harness reports as a failure of its
        // own, as aWindowLeftOpenFailsAtOnce shows.
        answers.details = [&](THeroDetails* d) {
            QCOMPARE(d->HeroName->text().section(',', 0, 0), QStringLiteral("Hero0"));
            QCOMPARE(d->VisitAgain[0]->text(), QStringLiteral("Gazebos (3)"));
            QCOMPARE(d->VisitAgain[1]->text(), QStringLiteral("Forts (0)"));
            QCOMPARE(d->VisitAgain[6]->text(), QStringLiteral("Xanadus (1)"));
            QCOMPARE(d->VisitAgain[6]->accessibleName(),
                     QStringLiteral("Visit again: Xanadus, 1 visited"));
            QVERIFY(!d->VisitAgain[0]->isChecked());
            QCOMPARE(d->Experience->text(), QStringLiteral("4500"));
            QCOMPARE(d->Level->text(), QStringLiteral("Level 5"));
            QCOMPARE(d->SpellPoints->text(), QStringLiteral("30"));
            QCOMPARE(d->Skills[0].skill->currentText(), QStringLiteral("Leadership"));
            QCOMPARE(d->Skills[1].skill->currentText(), QStringLiteral("Archery"));
            QCOMPARE(d->Skills[1].level->currentText(), QStringLiteral("Basic"));
            QCOMPARE(d->Skills[2].skill->currentText(), QString());
            // A row without a skill has no level to choose, so its second list stays disabled
            // until a skill is picked.
            QVERIFY(!d->Skills[2].level->isEnabled());
            QCOMPARE(d->Artifacts[0].artifact->currentText(), QStringLiteral("Magic Book"));
            QCOMPARE(d->Artifacts[1].artifact->currentText(), QString());
            QCOMPARE(d->Artifacts[2].artifact->currentText(),
                     QStringLiteral("Thunder Mace of Dominion"));
            // The empty entry and the kind's artifacts, never the unused codes.
            QCOMPARE(d->Artifacts[1].artifact->count(), 1 + (expansion ? 99 : 82));
            // findData looks for the artifact's code, not its row: 84 is offered in neither kind
            // of save, and 86, the Spell Scroll, only in an expansion save.
            QCOMPARE(d->Artifacts[1].artifact->findData(84), -1);
            QCOMPARE(d->Artifacts[1].artifact->findData(86) >= 0, expansion);
            QCOMPARE(d->Artifacts[1].spell->isVisibleTo(d), expansion);
            // The level follows the typed experience at once, with no Save needed. The window is
            // then abandoned, so this edit must not reach the file.
            TypeInto(d->Experience, QStringLiteral("22101"));
            QCOMPARE(d->Level->text(), QStringLiteral("Level 13"));
            QTest::mouseClick(d->Abandon, Qt::LeftButton);
        };
        Answer(o.h, answers);
        const Bytes before = o.save.bytes();
        o.m->detailsItem()->trigger();
        QCOMPARE(o.save.bytes(), before);
        QVERIFY(!o.h.forms().HeroDetails->isVisible());
    }

    // A hero given 5 000 experience, Expert Logistics and a Thunder Mace, and the Blue
    // player 50 000 gold: exactly those bytes, the level and the attack change.
    void theNamedBytesChange_data() {
        QTest::addColumn<QString>("ext");
        QTest::newRow("GM1") << ".GM1";
        QTest::newRow("GMC") << ".GMC";
        QTest::newRow("GX4") << ".GX4";
        QTest::newRow("GXC") << ".GXC";
    }

    void theNamedBytesChange() {
        QFETCH(QString, ext);
        // The bytes are taken before any window opens. The expected result is built from them, so
        // a byte changed anywhere else in the file fails the comparison.
        OpenedSave o(ext.toStdString(), PlainKingdom);
        const Bytes before = o.save.bytes();
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            TypeInto(d->Experience, QStringLiteral("5000"));
            // The third row, the first free one: the skill gets place 3 and the count goes from
            // two to three.
            PickByTyping(d->Skills[2].skill, QStringLiteral("Logistics"));
            PickByTyping(d->Skills[2].level, QStringLiteral("Expert"));
            // Goes into slot 1, which was empty, beside the mace already in slot 2. Two of the
            // same artifact are accepted, unlike two of the same skill.
            PickByTyping(d->Artifacts[1].artifact, QStringLiteral("Thunder"));
            TypeInto(d->Numbers[2].edit, QStringLiteral("5000")); // movement left
            PickByTyping(d->Formation, QStringLiteral("Grouped"));
            // The point near the left edge lands on the check mark. A click in the middle, the
            // default, could fall to the right of the text, where a QCheckBox does not react.
            QTest::mouseClick(d->VisitAgain[0], Qt::LeftButton, {}, QPoint(8, 9)); // the gazebos
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        };
        answers.kingdoms = [&](TKingdoms* k) {
            QVERIFY(k->Players[0].colour->isVisible());
            QCOMPARE(k->Players[0].colour->text(), QStringLiteral("0 Blue"));
            QCOMPARE(k->Players[1].colour->text(), QStringLiteral("1 Red"));
            QVERIFY(!k->Players[2].colour->isVisible());
            // 17 is the value PlainKingdom gave this player and resource, so the window reads the
            // right record at the right offset.
            QCOMPARE(k->Players[1].resources[6]->text(), QStringLiteral("17"));
            TypeInto(k->Players[0].resources[6], QStringLiteral("50000"));
            TypeInto(k->Players[0].resources[7], QStringLiteral("48")); // bonus puzzle pieces
            QTest::mouseClick(k->SaveButton, Qt::LeftButton);
        };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        // The main window had no edits of its own, so opening Hero details had nothing to ask
        // about.
        QCOMPARE(answers.questions, 0);
        QCOMPARE(o.h.panel(0), QStringLiteral("Hero details saved"));
        // The main window shows the new attack without the save being opened again, and the next
        // check makes sure that this refresh does not count as an edit.
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("6")); // 5 and the second Thunder Mace
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        o.m->kingdomsItem()->trigger();
        QCOMPARE(o.h.panel(0), QStringLiteral("Kingdoms saved"));

        Bytes expected = before;
        const std::int64_t n = o.save.field(0, 0);
        // 5 000 is still within level 5, so the level written is the one that was there.
        PutLe(expected, n + 47, 4, 5000);
        PutLe(expected, n + 51, 2, 5);
        // The attack, one byte: 5 before, and 1 more for the second mace. The bonus is part of the
        // stored number, so it has to change together with the artifact.
        expected[std::size_t(n + 53)] = 6;
        // Logistics is skill 2, so its level is at 106 + 2 and its place in the order at 106 + 14
        // + 2, which is 120 + 2. The count, at 106 + 28 = 134, rises to 3.
        expected[std::size_t(n + 106 + 2)] = 3; // Logistics: Expert, third
        expected[std::size_t(n + 120 + 2)] = 3;
        expected[std::size_t(n + 134)] = 3;
        expected[std::size_t(n + 203 + 1)] = 17;
        // Player 0's record starts at n - 1253, its resources at 143 within it, and gold is
        // resource 6: 4 * 6 = 24 bytes further.
        PutLe(expected, n - 1253 + 143 + 24, 4, 50000);
        expected[std::size_t(n - 1253 + 57)] = 48;
        PutLe(expected, n + 43, 4, 5000);
        PutLe(expected, n + 61, 4, 0);              // the gazebos visited: none now
        // The flags take two bytes with the low one first, so bit 15 is 0x80 of the second. It is
        // added with "or" because the other flags in that byte must stay as they were.
        expected[std::size_t(n + 217 + 1)] |= 0x80; // grouped: bit 15 of the flags
        COMPARE_BYTES(o.save.bytes(), expected);
        // One copy of the save as it was, made before the first of the two writes.
        const QDir copies(o.h.startFolder() + QStringLiteral("/Backups/") +
                          QString::fromStdString(savefile::CopiesFolderName(o.save.path())));
        const QStringList names = copies.entryList({QStringLiteral("SAVE 2*")}, QDir::Files);
        QCOMPARE(names.size(), 1);
        QFile copy(copies.filePath(names.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const QByteArray copied = copy.readAll();
        QVERIFY(Bytes(copied.begin(), copied.end()) == before);
    }

    // The main window's unsaved attack: asked first; "Save" writes it before the artifact's
    // bonus is added, "Don't save" drops it.
    void unsavedEditsAreAskedFor_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save") << true;
        QTest::newRow("Don't save") << false;
    }

    void unsavedEditsAreAskedFor() {
        QFETCH(bool, save);
        OpenedSave o(".GM2", PlainKingdom);
        // Typed but not saved: the file still holds 5 while the box shows 12, which is what the
        // question is about.
        TypeInto(o.m->attackBox(), QStringLiteral("12"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        Answers answers;
        answers.saveTheEdits = save;
        QString attackWhileOpen;
        answers.details = [&](THeroDetails* d) {
            // Read from inside Hero details, to show that the question was settled before the
            // window opened: 12 if saved, back to the file's 5 if dropped.
            attackWhileOpen = o.m->attackBox()->text();
            PickByTyping(d->Artifacts[3].artifact, QStringLiteral("Dragon")); // Sword: +3
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        QCOMPARE(answers.questions, 1);
        QCOMPARE(attackWhileOpen, save ? QStringLiteral("12") : QStringLiteral("5"));
        // The bonus is added to whatever the question left: 12 + 3 = 15 after "Save", 5 + 3 = 8
        // after "Don't save". The box and the byte in the file must both say so.
        const int attack = (save ? 12 : 5) + 3;
        QCOMPARE(o.m->attackBox()->text(), QString::number(attack));
        QCOMPARE(int(o.save.bytes()[std::size_t(o.save.field(0, 53))]), attack);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));

        // The "Save" was spent: a later hero switch with no changes asks nothing.
        o.m->heroList()->setFocus(Qt::MouseFocusReason);
        // Moving to another hero is the other action that would ask about unsaved edits. The count
        // must stay at 1.
        QTest::keyClick(o.m->heroList(), Qt::Key_Down);
        QCOMPARE(answers.questions, 1);
    }

    // Refusals keep the window open with the reason and write nothing.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("reason");
        // One above the ceiling of 2 000 000 000, the smallest number that has to be refused.
        QTest::newRow("experience past the ceiling") << "experience 2000000001"
                                                     << "Experience must";
        // The letter empties the box as it is typed, so what "Save" refuses here is an empty box,
        // not the text "12a". The same goes for "12x" in the gold row.
        QTest::newRow("experience not a number") << "experience 12a"
                                                 << "Experience must";
        // Archery already stands in the second row; putting it in the first as well makes the
        // duplicate.
        QTest::newRow("a skill twice") << "skill Archery"
                                       << "Archery is chosen twice.";
        QTest::newRow("nothing changed") << ""
                                         << "No changes made!";
        QTest::newRow("gold not a number") << "gold 12x"
                                           << "Gold of the Blue player must";
        // Without a space and a value, "gold" only chooses the Kingdoms window: nothing is typed
        // into it before "Save" is pressed.
        QTest::newRow("kingdoms unchanged") << "gold"
                                            << "No changes made!";
    }

    void refusalsWriteNothing() {
        QFETCH(QString, edit);
        QFETCH(QString, reason);
        OpenedSave o(".GM1", PlainKingdom);
        const Bytes before = o.save.bytes();
        Answers answers;
        QString message;
        bool stillOpen = false;
        // Shared by both windows. Whether the window is open and what it says are read between the
        // two clicks, because "Abandon" closes the window and ends the trigger below.
        auto press = [&](controls::VForm* f, QPushButton* saveButton, QPushButton* abandon,
                         QLabel* label) {
            QTest::mouseClick(saveButton, Qt::LeftButton);
            stillOpen = f->isVisible();
            message = label->text();
            QTest::mouseClick(abandon, Qt::LeftButton);
        };
        answers.details = [&](THeroDetails* d) {
            if (edit.startsWith("experience")) TypeInto(d->Experience, edit.section(' ', 1));
            if (edit.startsWith("skill")) PickByTyping(d->Skills[0].skill, edit.section(' ', 1));
            press(d, d->SaveButton, d->Abandon, d->Message);
        };
        answers.kingdoms = [&](TKingdoms* k) {
            // The space in "gold " tells an edit from the bare "gold" of the last row, which must
            // leave the box alone.
            if (edit.startsWith("gold "))
                TypeInto(k->Players[0].resources[6], edit.section(' ', 1));
            press(k, k->SaveButton, k->Abandon, k->Message);
        };
        Answer(o.h, answers);
        if (edit.startsWith("gold"))
            o.m->kingdomsItem()->trigger();
        else
            o.m->detailsItem()->trigger();
        QVERIFY(stillOpen);
        QVERIFY2(message.contains(reason), qPrintable(message));
        QCOMPARE(o.save.bytes(), before);
    }

    // Escape is "Abandon": the window closes and nothing is written. With edits made it asks
    // first, on "Keep editing" each time; "Drop changes" closes, "Keep editing" (or Escape)
    // leaves the window as it was.
    void escapeAbandons_data() {
        QTest::addColumn<bool>("kingdoms");
        QTest::addColumn<QString>("typed"); // nothing: no edit
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        for (bool kingdoms : {false, true}) {
            const char* window = kingdoms ? "kingdoms" : "hero details";
            QTest::addRow("%s: no edits, no question", window) << kingdoms << ""
                                                               << "" << true;
            // Typing the stored value back leaves no edit: the window compares what it shows with
            // what it was filled with, and does not remember that a key was pressed.
            QTest::addRow("%s: the stored value typed back", window) << kingdoms << "stored"
                                                                     << "" << true;
            QTest::addRow("%s: Drop changes", window) << kingdoms << "1234"
                                                      << "drop" << true;
            QTest::addRow("%s: Keep editing", window) << kingdoms << "1234"
                                                      << "keep" << false;
            QTest::addRow("%s: Escape keeps editing", window) << kingdoms << "1234"
                                                              << "escape" << false;
        }
        // Past the ceiling, so "Save" would refuse it, yet it is still the user's edit and is not
        // dropped without a question.
        QTest::newRow("hero details: a refused value asks too") << false << "9999999999"
                                                                << "drop" << true;
    }

    void escapeAbandons() {
        QFETCH(bool, kingdoms);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        OpenedSave o(".GM1", PlainKingdom);
        const Bytes before = o.save.bytes();
        Answers answers;
        bool closed = false;
        QStringList asked;
        QString textAfter;
        auto escape = [&](controls::VForm* f, controls::VEdit* edit) {
            // A different value is typed first, so that the box really changes and then returns to
            // where it started.
            if (typed == "stored") {
                const QString stored = edit->text();
                TypeInto(edit, "7");
                TypeInto(edit, stored);
            } else if (!typed.isEmpty()) {
                TypeInto(edit, typed);
            }
            // When the first Escape closes the window the loop ends and one question at most was
            // asked. When the user keeps editing, the window is still visible and the second
            // Escape asks again, hence the two entries expected in "asked".
            for (int i = 0; i < 2 && f->isVisible(); ++i) // the second showing asks as the first
                QTest::keyClick(edit, Qt::Key_Escape);
            closed = !f->isVisible();
            textAfter = edit->text();
            // Ends the modal window when the answer was to keep editing. Closing through done asks
            // nothing, or "asked" would hold a third entry.
            if (!closed) f->done(controls::kModalCancel);
        };
        answers.details = [&](THeroDetails* d) { escape(d, d->Experience); };
        answers.kingdoms = [&](TKingdoms* k) { escape(k, k->Players[0].resources[6]); };
        answers.drop = [&](controls::TDropChangesPrompt* p) {
            // The focus is noted before the answer is given. It has to be on "Keep editing" so
            // that a hasty Return does not lose the edits.
            asked << (p->focusWidget() == p->KeepButton ? "on Keep" : "elsewhere");
            if (answer == "drop")
                QTest::mouseClick(p->DropButton, Qt::LeftButton);
            else if (answer == "keep")
                QTest::keyClick(p->KeepButton, Qt::Key_Return);
            else
                QTest::keyClick(p->focusWidget(), Qt::Key_Escape);
        };
        Answer(o.h, answers);
        (kingdoms ? o.m->kingdomsItem() : o.m->detailsItem())->trigger();
        // QTEST compares with the data column of that name, so each row carries its own expected
        // outcome.
        QTEST(closed, "closed");
        if (answer.isEmpty())
            QCOMPARE(asked, QStringList());
        else if (answer == "drop")
            QCOMPARE(asked, QStringList{"on Keep"});
        else
            QCOMPARE(asked, (QStringList{"on Keep", "on Keep"}));
        if (!closed) QCOMPARE(textAfter, typed); // the edit is still there
        QCOMPARE(o.save.bytes(), before);
    }

    // Ctrl+Z and Ctrl+Shift+Z step through the window's edits, lists and boxes alike, back to
    // what it was filled with; "Save" then writes what is shown.
    void undoWithinTheWindow_data() {
        QTest::addColumn<bool>("kingdoms");
        QTest::newRow("hero details") << false;
        QTest::newRow("kingdoms") << true;
    }

    void undoWithinTheWindow() {
        QFETCH(bool, kingdoms);
        OpenedSave o(".GM1", PlainKingdom);
        const Bytes before = o.save.bytes();
        QStringList seen;
        // Sends the platform's first key binding for undo or redo to the control that has the
        // focus, because that is where the user's key press would go; an edit box with an undo of
        // its own must not keep it to itself.
        auto press = [](controls::VForm* f, QKeySequence::StandardKey key) {
            QTest::keySequence(f->focusWidget(), QKeySequence::keyBindings(key).value(0));
        };
        // Two edits, each a step, then back and forth; "Abandon" writes nothing either way.
        auto steps = [&](controls::VForm* f, const std::function<void()>& first,
                         const std::function<void()>& second,
                         const std::function<QString()>& state) {
            // Five states are recorded: as filled, after both edits, after one undo, after two
            // undos and after two redos. The checks below refer to them by these places, 0 to 4.
            seen << state();
            first();
            // Lets whatever the first edit queued run before the second begins, as it would
            // between two edits by hand.
            QCoreApplication::processEvents();
            second();
            seen << state();
            press(f, QKeySequence::Undo);
            seen << state();
            press(f, QKeySequence::Undo);
            seen << state();
            press(f, QKeySequence::Redo);
            press(f, QKeySequence::Redo);
            seen << state();
            QTest::mouseClick(f->findChild<QPushButton*>("Save"), Qt::LeftButton);
        };
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            steps(
                d, [&] { TypeInto(d->Experience, "1234"); },
                [&] { PickByTyping(d->Formation, "S"); },
                [d] {
                    return d->Experience->text() + " " + d->Level->text() + " " +
                           d->Formation->currentText();
                });
        };
        answers.kingdoms = [&](TKingdoms* k) {
            steps(
                k, [&] { TypeInto(k->Players[0].resources[6], "77"); },
                [&] { TypeInto(k->Players[0].resources[0], "5"); },
                [k] {
                    return k->Players[0].resources[6]->text() + " " +
                           k->Players[0].resources[0]->text();
                });
        };
        Answer(o.h, answers);
        (kingdoms ? o.m->kingdomsItem() : o.m->detailsItem())->trigger();
        QCOMPARE(seen.size(), 5);
        if (kingdoms) {
            // As filled, Blue has 7 gold and 1 wood, so the first state is "7 1". Both edits give
            // "77 5", one undo brings the wood back for "77 1", the second gives "7 1" again, and
            // two redos return to "77 5".
            QCOMPARE(seen.mid(1),
                     (QStringList{"77 5", "77 " + seen[0].section(' ', 1), seen[0], "77 5"}));
        } else {
            QCOMPARE(seen[0], QStringLiteral("4500 Level 5 Grouped"));
            QVERIFY2(seen[1].startsWith("1234 ") && seen[1].endsWith(" Spread"),
                     qPrintable(seen[1]));
            // Cutting the last word of the second state leaves its experience and level. One undo
            // takes back only the formation, the later edit, while the 1234 stays.
            QCOMPARE(seen[2], seen[1].section(' ', 0, -2) + " Grouped");
            QCOMPARE(seen[3], seen[0]);
            QCOMPARE(seen[4], seen[1]);
        }
        QVERIFY(o.save.bytes() != before); // the redone edits were saved
    }

    // Tab follows the window's reading order: down the left column (numbers, secondary
    // skills, Formation), then the fourteen artifacts, then the places to visit again.
    void tabFollowsTheReadingOrder() {
        OpenedSave o(".GM1", PlainKingdom);
        QStringList order;
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            // The limit of 60 ends the walk if Tab never reaches "Abandon", for example when two
            // controls pass the focus back and forth. The test then fails on the order instead of
            // hanging.
            for (int i = 0; i < 60 && order.size() < 60; ++i) {
                QWidget* focus = d->focusWidget();
                // Recorded before the check for "Abandon", so that button is the last name in the
                // list when the walk ends properly.
                order << (focus ? focus->objectName() : QString());
                if (focus == d->Abandon) break;
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            d->done(controls::kModalCancel);
        };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        QCOMPARE(order.value(0), QStringLiteral("Experience"));
        const qsizetype formation = order.indexOf("Formation");
        // value gives an empty string for an index outside the list, so if "Formation" was never
        // reached this check fails with the whole order printed, and nothing is read out of range.
        QVERIFY2(order.value(formation - 1).startsWith("Skill"), qPrintable(order.join(' ')));
        QCOMPARE(order.value(formation + 1), QStringLiteral("Artifact1"));
        const qsizetype last = order.indexOf("Artifact14");
        QVERIFY2(order.value(last + 1).startsWith("VisitAgain"), qPrintable(order.join(' ')));
        QCOMPARE(order.mid(order.size() - 2), (QStringList{"Save", "Abandon"}));
    }

    // What happens to the save while the window is open is found at "Save": nothing is written
    // over it and the window stays open with the reason.
    void theSaveChangesUnderTheWindow_data() {
        QTest::addColumn<bool>("kingdoms");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("removed") << false << true << "could not be opened for reading";
        QTest::newRow("hero changed")
            << false << false
            << "The save was changed by another program since Hero0 was read: nothing was "
               "written. Close this window and pick the hero again";
        QTest::newRow("kingdom changed")
            << true << false
            << "The save was changed by another program since the kingdoms were read";
    }

    void theSaveChangesUnderTheWindow() {
        QFETCH(bool, kingdoms);
        QFETCH(bool, removed);
        QFETCH(QString, reason);
        // One save for each row, in a state where the window has already read it when the change
        // comes from outside.
        OpenedSave o(".GX6", PlainKingdom);
        Bytes changed;
        QString message;
        bool stillOpen = false;
        // The game saved meanwhile: a new attack for the hero, new wood for the red player.
        auto change = [&](std::int64_t offset) {
            if (removed) {
                o.save.remove();
            } else {
                // Written straight into the file, behind the program's back. The copy is taken
                // after that, since it is this changed file that "Save" must leave alone.
                o.save.setByte(offset, 40);
                changed = o.save.bytes();
            }
        };
        auto press = [&](controls::VForm* f, QPushButton* saveButton, QPushButton* abandon,
                         QLabel* label) {
            QTest::mouseClick(saveButton, Qt::LeftButton);
            stillOpen = f->isVisible();
            message = label->text();
            QTest::mouseClick(abandon, Qt::LeftButton);
        };
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            TypeInto(d->Experience, QStringLiteral("5000"));
            // The attack, while the user edited the experience. The two do not touch the same
            // field, but the hero as a whole is no longer what the window read, and that is enough
            // to refuse.
            change(o.save.field(0, 53));
            press(d, d->SaveButton, d->Abandon, d->Message);
        };
        answers.kingdoms = [&](TKingdoms* k) {
            TypeInto(k->Players[0].resources[6], QStringLiteral("50000"));
            // The second player's record, one length of 207 further on, and the first resource in
            // it: 11 becomes 40. The edit itself is to the Blue player's gold, so a change to
            // another player is noticed too.
            change(o.save.field(0, 0) - 1253 + 207 + 143);
            press(k, k->SaveButton, k->Abandon, k->Message);
        };
        Answer(o.h, answers);
        (kingdoms ? o.m->kingdomsItem() : o.m->detailsItem())->trigger();
        QVERIFY(stillOpen);
        QVERIFY2(message.contains(reason), qPrintable(message));
        // A removed save has no bytes to compare, and the message is what is checked then.
        if (!removed) QCOMPARE(o.save.bytes(), changed);
        // A copy of the save is made for a write. With the write refused, not even the folder for
        // copies may appear.
        QVERIFY(!QDir(o.h.startFolder()).exists(QStringLiteral("Backups"))); // nothing copied
    }

    // With eight known, another skill in a row replaces that row's and keeps its place: the
    // old one goes, the new one takes its order number, the others keep theirs, the count
    // stays eight; the window shows it in that row again.
    void replacingASkill() {
        OpenedSave o(".GX5", [](SaveFixture& save) {
            PlainKingdom(save);
            Bytes skills(32, 0);
            // Skills 0 to 7 at Advanced, in places 1 to 8, so that row and skill number agree and
            // the last row is Wisdom, skill 7. Nothing is left free: a new skill can only come in
            // for an old one.
            for (int s = 0; s < 8; ++s)
                skills[std::size_t(s)] = 2, skills[std::size_t(14 + s)] = std::uint8_t(s + 1);
            skills[28] = 8;
            save.setBytes(save.field(0, 106), skills);
        });
        Answers answers;
        QStringList reopened;
        answers.details = [&](THeroDetails* d) {
            // The handler runs for both openings. Finding Necromancy in the first row means that
            // the change was saved and this is the second, where the rows are only read.
            if (d->Skills[0].skill->currentText() == QStringLiteral("Necromancy")) {
                for (const THeroDetails::SkillRow& r : d->Skills)
                    reopened << r.skill->currentText();
                return d->Abandon->click();
            }
            QCOMPARE(d->Skills[7].skill->currentText(), QStringLiteral("Wisdom"));
            PickByTyping(d->Skills[0].skill, QStringLiteral("Necromancy"));
            // The level stays with the row: Pathfinding was Advanced, and the skill that replaces
            // it starts there.
            QCOMPARE(d->Skills[0].level->currentText(), QStringLiteral("Advanced"));
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        };
        Answer(o.h, answers);
        const Bytes before = o.save.bytes();
        o.m->detailsItem()->trigger();
        Bytes expected = before;
        const std::int64_t n = o.save.field(0, 0);
        expected[std::size_t(n + 106 + 0)] = 0; // Pathfinding gone
        expected[std::size_t(n + 120 + 0)] = 0;
        // Necromancy is skill 12. It takes level 2 and place 1, both of which Pathfinding had, and
        // the count is not in the expected changes because it is still eight.
        expected[std::size_t(n + 106 + 12)] = 2; // Necromancy, first as the row is
        expected[std::size_t(n + 120 + 12)] = 1;
        COMPARE_BYTES(o.save.bytes(), expected);
        o.m->detailsItem()->trigger();
        QCOMPARE(reopened, (QStringList{"Necromancy", "Archery", "Logistics", "Scouting",
                                        "Diplomacy", "Navigation", "Leadership", "Wisdom"}));
    }

    // Rows emptied, skills moved between rows, a gap left: the rows from the top are the
    // order, and the three structures agree.
    void skillRowsAreTheOrder_data() {
        QTest::addColumn<QStringList>("rows");  // what each of the first rows is set to
        QTest::addColumn<QStringList>("shown"); // the window after reopening
        // Rows that are not named keep what they had. Only the first is set here, so Archery stays
        // in the second.
        QTest::newRow("row 1 Logistics for Leadership")
            << QStringList{"Logistics"} << QStringList{"Logistics", "Archery"};
        QTest::newRow("row 2 emptied")
            << QStringList{"Leadership", ""} << QStringList{"Leadership"};
        QTest::newRow("rows swapped")
            << QStringList{"Archery", "Leadership"} << QStringList{"Archery", "Leadership"};
        // The gap closes on Save: Archery moves from row 2 to place 1 and Wisdom from row 3 to
        // place 2, with no number skipped.
        QTest::newRow("a gap above a new one")
            << QStringList{"", "Archery", "Wisdom"} << QStringList{"Archery", "Wisdom"};
    }

    void skillRowsAreTheOrder() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, shown);
        OpenedSave o(".GM1", PlainKingdom);
        Answers answers;
        QStringList reopened;
        int showing = 0;
        answers.details = [&](THeroDetails* d) {
            // Edits on the first opening, reads on the second. The rows left empty are skipped, so
            // the result holds just the skills in their order.
            if (++showing == 2) {
                for (const THeroDetails::SkillRow& r : d->Skills)
                    if (!r.skill->currentText().isEmpty()) reopened << r.skill->currentText();
                return d->Abandon->click();
            }
            for (int row = 0; row < rows.size(); ++row) {
                QComboBox* list = d->Skills[std::size_t(row)].skill;
                // Entry 0 is the empty one, which takes the skill out of the row.
                const int index = rows[row].isEmpty() ? 0 : list->findText(rows[row]);
                list->setCurrentIndex(index);
                // setCurrentIndex does not send activated, which Qt keeps for a choice by the
                // user. The signal is sent by hand so that the window treats this as such a
                // choice. While two rows are being swapped the same skill stands in both for a
                // moment, which is allowed as long as it is gone by "Save".
                emit list->activated(index);
            }
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        o.m->detailsItem()->trigger();
        QCOMPARE(reopened, shown);
        const Bytes after = o.save.bytes();
        const std::int64_t n = o.save.field(0, 0);
        // The number known, compared with the rows that came back. Together with the places
        // checked below this shows that no removed skill is still counted.
        QCOMPARE(int(after[std::size_t(n + 134)]), int(shown.size()));
        for (int place = 0; place < shown.size(); ++place) {
            // The skill's number is its index in the table of names, and the same number finds its
            // byte among the places.
            const int skill = int(std::find(std::begin(savefile::kSecondarySkillNames),
                                            std::end(savefile::kSecondarySkillNames),
                                            shown[place].toStdString()) -
                                  std::begin(savefile::kSecondarySkillNames));
            QCOMPARE(int(after[std::size_t(n + 120 + skill)]), place + 1);
        }
    }

    // In an expansion save a Spell Scroll names its spell.
    void spellScroll() {
        OpenedSave o(".GX3", PlainKingdom);
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            // The spell's list is usable only while its row holds a Spell Scroll, so picking the
            // artifact has to come first.
            QVERIFY(!d->Artifacts[5].spell->isEnabled());
            PickByTyping(d->Artifacts[5].artifact, QStringLiteral("Spell"));
            QVERIFY(d->Artifacts[5].spell->isEnabled());
            PickByTyping(d->Artifacts[5].spell, QStringLiteral("Haste"));
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        };
        Answer(o.h, answers);
        const Bytes before = o.save.bytes();
        o.m->detailsItem()->trigger();
        Bytes expected = before;
        // Both bytes use the same slot: 5 in the artifacts, from 203, and 5 in the scrolls'
        // spells, from 226. The spell is stored counting from 0, so spell 10 is written as 9.
        expected[std::size_t(o.save.field(0, 203 + 5))] = 86;
        expected[std::size_t(o.save.field(0, 226 + 5))] = 9; // Haste, spell 10
        COMPARE_BYTES(o.save.bytes(), expected);
    }

    // The scroll's list spells the two names the spell book keeps misspelt right.
    void scrollSpellNames() {
        OpenedSave o(".GX2", PlainKingdom);
        Answers answers;
        QStringList names;
        answers.details = [&](THeroDetails* d) {
            // Slot 0 holds the Magic Book and not a scroll, yet its list of spells is filled all
            // the same, so the names can be read without picking anything.
            for (int i = 0; i < d->Artifacts[0].spell->count(); ++i)
                names << d->Artifacts[0].spell->itemText(i);
            d->Abandon->click();
        };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        QCOMPARE(names.size(), 65);
        QCOMPARE(names[3], QStringLiteral("Chain Lightning"));
        QCOMPARE(names[49], QStringLiteral("View Resources"));
        QVERIFY(!names.contains(QStringLiteral("Chain Lihtning")));
    }

    // Every list shows each of its entries whole, and every caption fits its label, in both
    // kinds of save (the expansion's scroll spells stand beside the artifacts).
    void noCaptionIsCut_data() {
        QTest::addColumn<QString>("ext");
        for (const char* ext : {".GM1", ".GMC", ".GX3", ".GXC"})
            QTest::newRow(ext) << ext;
    }

    void noCaptionIsCut() {
        QFETCH(QString, ext);
        // Every place of every kind visited: the widest counts.
        OpenedSave o(ext.toStdString(), [](SaveFixture& save) {
            PlainKingdom(save);
            // All 32 bits for each of the seven kinds, so every count has two digits.
            save.setBytes(save.field(0, 61), Bytes(28, 0xFF));
        });
        QStringList cut;
        auto check = [&](controls::VForm* f) {
            for (QComboBox* list : f->findChildren<QComboBox*>()) {
                // In a first release save the lists of scroll spells are hidden, and what is not
                // seen cannot be cut.
                if (!list->isVisibleTo(f)) continue;
                QStyleOptionComboBox option;
                option.initFrom(list);
                // The width the style leaves for the text, without the frame and the arrow, less 2
                // pixels as a margin. The widget's full width would let a caption that runs under
                // the arrow pass.
                const int room = list->style()
                                     ->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list)
                                     .width() -
                                 2;
                for (int i = 0; i < list->count(); ++i)
                    if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > room)
                        cut << list->objectName() + ": " + list->itemText(i);
                // The last column inside the window is width - 1, so a right edge equal to the
                // width is already one pixel outside.
                if (list->geometry().right() >= f->width())
                    cut << list->objectName() + " past the window's edge";
            }
            // A check box's size hint includes the mark and its spacing, so it is compared whole,
            // where a label needs only the width of its text.
            for (QCheckBox* box : f->findChildren<QCheckBox*>())
                if (box->isVisibleTo(f) && box->sizeHint().width() > box->width())
                    cut << box->objectName() + ": " + box->text();
            for (QLabel* label : f->findChildren<QLabel*>())
                if (label->isVisibleTo(f) &&
                    label->fontMetrics().horizontalAdvance(label->text()) > label->width())
                    cut << label->objectName() + ": " + label->text();
            f->done(controls::kModalCancel);
        };
        Answers answers;
        // Each slot takes a different entry, counted back from the end of its list: with 83
        // entries, slot 0 shows entry 82 and slot 13 entry 69.
        answers.details = [&](THeroDetails* d) {
            // The longest names, as a hero could hold them.
            for (int slot = 0; slot < 14; ++slot)
                d->Artifacts[std::size_t(slot)].artifact->setCurrentIndex(
                    d->Artifacts[std::size_t(slot)].artifact->count() - 1 - slot);
            check(d);
        };
        answers.kingdoms = [&](TKingdoms* k) { check(k); };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        o.m->kingdomsItem()->trigger();
        // Checked after both windows have closed, so that one failure lists every cut caption of
        // the two.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // Every number box takes the main window's rule: a letter clears the box at once and
    // says so; the notice goes with the next edit.
    void onlyNumbers_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("experience") << "experience";
        QTest::newRow("spell points") << "spell points";
        QTest::newRow("a resource") << "wood";
    }

    void onlyNumbers() {
        QFETCH(QString, box);
        OpenedSave o(".GM1", PlainKingdom);
        QString afterLetter, textAfterLetter, afterDigit;
        // Read in the order it happens: the text and the notice right after the letter, then the
        // notice again after one more digit, which must have cleared it.
        auto type = [&](controls::VEdit* edit, QLabel* message) {
            TypeInto(edit, QStringLiteral("12a"));
            textAfterLetter = edit->text();
            afterLetter = message->text();
            QTest::keyClick(edit, Qt::Key_7);
            afterDigit = message->text();
        };
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            type(box == "experience" ? d->Experience : d->SpellPoints, d->Message);
            d->Abandon->click();
        };
        answers.kingdoms = [&](TKingdoms* k) {
            type(k->Players[1].resources[0], k->Message);
            k->Abandon->click();
        };
        Answer(o.h, answers);
        (box == "wood" ? o.m->kingdomsItem() : o.m->detailsItem())->trigger();
        QCOMPARE(textAfterLetter, QString());
        QCOMPARE(afterLetter, QStringLiteral("Only numbers allowed!"));
        QCOMPARE(afterDigit, QString());
    }

    // The rule binds what the user types: a negative count the save holds is shown as it is
    // and kept by a Save of another field.
    void aStoredNegativeNumberIsShown() {
        OpenedSave o(".GX1", [](SaveFixture& save) {
            PlainKingdom(save);
            // 0xFFFB, low byte first, is -5 as a signed 16-bit number. Read as unsigned it would
            // show 65531.
            save.setBytes(save.field(0, -10), {0xFB, 0xFF}); // -5 spell points
        });
        QString shown, message;
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            shown = d->SpellPoints->text();
            message = d->Message->text();
            // Some edit is needed, because "Save" refuses when nothing has changed. It is made in
            // another field so that the negative number is not touched.
            TypeInto(d->Experience, QStringLiteral("4600"));
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        QCOMPARE(shown, QStringLiteral("-5"));
        QCOMPARE(message, QString());
        QCOMPARE(int(o.save.bytes()[std::size_t(o.save.field(0, -10))]), 0xFB);
        // Shows that the Save went through: the stored -5 was not refused, although it could not
        // have been typed.
        QCOMPARE(o.h.panel(0), QStringLiteral("Hero details saved"));
    }

    // A refusal stays while it holds and goes as soon as the fields no longer earn it.
    void aRefusalGoesWhenItNoLongerHolds() {
        OpenedSave o(".GM1", PlainKingdom);
        QStringList said;
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            PickByTyping(d->Skills[0].skill, QStringLiteral("Archery"));
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
            said << d->Message->text();
            // "Save" is not pressed again from here on: the message is worked out anew at each
            // edit, and fixing another field does not remove the reason.
            TypeInto(d->Experience, QStringLiteral("5000")); // the duplicate is still there
            said << d->Message->text();
            // Back as it was (by the mouse: typing again so soon would go on with the search).
            QComboBox* first = d->Skills[0].skill;
            first->setCurrentIndex(first->findText(QStringLiteral("Leadership")));
            // Sent by hand because setCurrentIndex alone does not tell the window that the user
            // made a choice.
            emit first->activated(first->currentIndex());
            said << d->Message->text();
            d->Abandon->click();
        };
        answers.kingdoms = [&](TKingdoms* k) {
            TypeInto(k->Players[0].resources[6], QString());
            QTest::keyClick(k->Players[0].resources[6], Qt::Key_Delete);
            QTest::mouseClick(k->SaveButton, Qt::LeftButton);
            // The first five words are enough to name the field, so the test does not depend on
            // how the rule after them is worded.
            said << k->Message->text().section(' ', 0, 4);
            TypeInto(k->Players[0].resources[0], QStringLiteral("3")); // gold still empty
            said << k->Message->text().section(' ', 0, 4);
            // Gold is what was refused, so a valid number there clears the message, while the wood
            // typed just before did not.
            TypeInto(k->Players[0].resources[6], QStringLiteral("100"));
            said << k->Message->text();
            k->Abandon->click();
        };
        Answer(o.h, answers);
        o.m->detailsItem()->trigger();
        o.m->kingdomsItem()->trigger();
        QCOMPARE(said, (QStringList{"Archery is chosen twice.", "Archery is chosen twice.", "",
                                    "Gold of the Blue player", "Gold of the Blue player", ""}));
    }

    // An answer that leaves the window open (here a refused Save) ends the test at once with
    // a failure instead of waiting in the window until CTest's time limit.
    void aWindowLeftOpenFailsAtOnce() {
        OpenedSave o(".GM1", PlainKingdom);
        Answers answers;
        answers.details = [&](THeroDetails* d) {
            // Nothing was edited, so the Save is refused and the window stays. The handler then
            // returns without closing it, which is the mistake this test is about.
            QTest::mouseClick(d->SaveButton, Qt::LeftButton); // "No changes made!"
        };
        Answer(o.h, answers);
        QElapsedTimer clock;
        clock.start();
        // Has to stand before the trigger, since it applies to the next check that is made, and
        // that is the harness's own failure. With Continue the test goes on to the checks below.
        // If the harness reported nothing, the next check would pass where a failure was expected,
        // and that fails the test.
        QEXPECT_FAIL("", "the answer leaves Hero details open on purpose", Continue);
        o.m->detailsItem()->trigger();
        // Less than the watchdog's time, so it was the harness noticing the open window that ended
        // it, and not the time limit. The window must be closed as well, or it would stay in the
        // way of what follows.
        QVERIFY(clock.elapsed() < testfixture::AppHarness::kWatchdogMs);
        QVERIFY(!o.h.forms().HeroDetails->isVisible());
    }
};

QTEST_MAIN(HeroDetailsTest)
#include "tst_HeroDetails.moc"
