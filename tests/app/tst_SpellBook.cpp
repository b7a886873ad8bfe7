// SPDX-License-Identifier: MIT
// The spell book through the whole program: the dialog's layout, filling it from a save,
// writing it back, and what it must never touch.
#include "app/SaveChangesPrompt.h"
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/SaveFixture.h"
#include "controls/VEdit.h"
#include "controls/VPanel.h"
#include "controls/VStatusBar.h"
#include "savefile/Creatures.h"
#include "spells/ColumnLists.h"
#include "spells/SpellsList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <fstream>

using testfixture::AppHarness;
using testfixture::Bytes;
using testfixture::SaveFixture;

namespace {

// Values for a spell book area: zeros between ones and other non-zero values.
std::uint8_t AreaPattern(int index) {
    // The seven values run through the area nine times with two bytes over, so index 4 (box 5)
    // holds 0, index 47 holds 1 and index 64 wraps to 2. Mixing 2, 255 and 128 with 1 shows
    // whether a write turns a non-zero byte into 1 or leaves it as it was.
    static constexpr std::uint8_t cycle[] = {0, 2, 255, 128, 0, 1, 0};
    return cycle[index % 7];
}

// Holds the raw values as a save may carry them. Tests pass it through Normalised() to get what
// the book should write back.
std::array<std::uint8_t, 65> PatternArea() {
    std::array<std::uint8_t, 65> area{};
    for (int i = 0; i < 65; ++i)
        area[i] = AreaPattern(i);
    return area;
}

// `before` with the 65 bytes of slot's area replaced.
Bytes WithArea(Bytes before, const SaveFixture& save, int slot, const QByteArray& area) {
    // `before` is taken by value, so the caller's snapshot stays usable for later comparisons. As
    // many bytes are replaced as `area` holds, so callers pass 65.
    const std::int64_t at = save.field(slot, SaveFixture::kSpells);
    for (int i = 0; i < area.size(); ++i)
        before[at + i] = std::uint8_t(area[i]);
    return before;
}

// The form in which the book stores an area: 0 stays 0 and any other value becomes 1, so 0, 2,
// 255, 128 gives 0, 1, 1, 1.
QByteArray Normalised(const std::array<std::uint8_t, 65>& area) {
    QByteArray out;
    for (std::uint8_t b : area)
        out += char(b != 0 ? 1 : 0);
    return out;
}

// Even Filled(0) is 65 bytes long and so not empty, which keeps "all cleared" distinct from the
// empty array that means "file unchanged" in answersInTheDialog().
QByteArray Filled(char value) {
    return QByteArray(65, value);
}

// Gives a hero fields the main window shows as they are stored, so its own save writes
// back only what was edited.
void PlainHero(SaveFixture& save, int slot) {
    // The first skill is the one in the attack box, so tests that use this hero expect that box to
    // read "1" until they edit it.
    save.setSkills(slot, {1, 2, 3, 4});
    std::array<int, 5> codes{};
    for (int i = 0; i < 5; ++i)
        codes[i] = savefile::CreatureIndexToCode(i + 1);
    save.setCodes(slot, codes);
    save.setCounts(slot, {10, 20, 30, 40, 50});
}

// Switches the main window to another hero; the fill's stray creature codes count as
// changes, so the question about them is answered "Don't save".
void PickHero(AppHarness& h, int slot) {
    TMainForm* m = h.main();
    // The hook has to be in place before the hero changes, because the question comes up during
    // the emit below and nobody else would answer it.
    h.onModal([&](controls::VForm* form) {
        if (form == h.forms().SaveChangesPrompt) h.forms().SaveChangesPrompt->Button2->click();
    });
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand to make the window react as it would to a click.
    m->heroList()->setCurrentIndex(slot);
    emit m->heroList()->activated(slot);
    h.onModal({});
    // Confirms that the switch went through. On failure this macro leaves just this helper, and
    // the calling test runs on although it is already marked as failed.
    QCOMPARE(m->shownHeroList()->currentIndex(), slot);
}

// Clicks "Add / Remove spells" and runs `answer` in the shown dialog. Returns whether the
// dialog was shown; a dialog the answer left open is abandoned so the test cannot hang.
bool RunSpellBook(AppHarness& h, const std::function<void(TSpellsList*)>& answer) {
    bool shown = false;
    TSpellsList* book = h.forms().SpellsList;
    // The answer has to be installed before the click, since the click does not return until the
    // dialog has closed. Other forms are ignored, so the result stays false if something else
    // comes up instead of the book.
    h.onModal([&](controls::VForm* form) {
        if (form != book) return;
        shown = true;
        answer(book);
        // A failed check inside `answer` returns from the lambda early and skips its closing step,
        // which is how the book can still be open here.
        if (book->isVisible()) {
            QTest::qFail("the answer left the spell book open", __FILE__, __LINE__);
            book->Abandon->click();
        }
    });
    QTest::mouseClick(h.main()->spellsButton(), Qt::LeftButton);
    // Drops the hook, which refers to this call's `shown` and `answer` and must not outlive them.
    h.onModal({});
    return shown;
}

// One step of an answer: "all", "none", "save", "abandon", "esc", or "B<n>" to click box n.
void Perform(TSpellsList* book, const QString& step) {
    if (step == QLatin1String("all"))
        QTest::mouseClick(book->All, Qt::LeftButton);
    else if (step == QLatin1String("none"))
        QTest::mouseClick(book->Non, Qt::LeftButton);
    else if (step == QLatin1String("save"))
        QTest::mouseClick(book->OKSpell, Qt::LeftButton);
    else if (step == QLatin1String("abandon"))
        QTest::mouseClick(book->Abandon, Qt::LeftButton);
    else if (step == QLatin1String("esc")) {
        QTest::keyClick(book, Qt::Key_Escape);
        // Lets queued events run first, so that a close posted by the key press would have taken
        // effect before the visibility check.
        QCoreApplication::processEvents();
        QVERIFY2(book->isVisible(), "Escape closed the spell book");
    } else if (step.startsWith(QLatin1Char('B'))) {
        QTest::mouseClick(book->box(step.mid(1).toInt()), Qt::LeftButton);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// Entry i must be the state of box i + 1, because the list is compared position by position with
// StatesFor(), which follows the order of the area bytes.
QList<Qt::CheckState> States(TSpellsList* book) {
    QList<Qt::CheckState> states;
    for (QCheckBox* b : book->B)
        states << b->checkState();
    return states;
}

// The states the book should show for an area, either raw or normalised. Comparing with 0 works
// even where char is signed and 255 reads as -1. Grayed is not among the results, as a stored byte
// opens a box as checked or unchecked.
QList<Qt::CheckState> StatesFor(const QByteArray& area) {
    QList<Qt::CheckState> states;
    for (char b : area)
        states << (b != 0 ? Qt::Checked : Qt::Unchecked);
    return states;
}

} // namespace

// Qt Test runs each private slot as a test, apart from the set-up and clean-up slots, and calls a
// test once for each row of the slot with the same name plus "_data". Each test builds its own
// harness and saves, so none relies on another having run.
class SpellBookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }
    // Runs after each test, even one that stopped at a failed check. The hook is static, so a
    // lambda left in it would refer to locals that no longer exist.
    void cleanup() { controls::VForm::setShowHook({}); }

    // Alt+B opens the spell book from anywhere in the main window once a save is open; the
    // button's caption keeps no underlined letter.
    void altBOpensTheBook() {
        AppHarness h;
        SaveFixture save(".GM2");
        PlainHero(save, 0);
        h.show();
        TMainForm* m = h.main();
        int shown = 0;
        h.onModal([&](controls::VForm* f) {
            // The comparison adds 1 for the spell book and 0 for another form, so the counter
            // tells how often the book itself came up.
            shown += f == h.forms().SpellsList;
            // Ends whichever dialog came up, otherwise the key press that opened it would not
            // return.
            f->done(controls::kModalCancel);
        });
        // The same key on the same widget is tried again below with a save open, so the save is
        // what makes the difference.
        QTest::keyClick(m->saveList(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(shown, 0); // no save open yet
        h.openSave(QString::fromStdString(save.path()));
        QTest::keyClick(m->attackBox(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(shown, 1);
        h.show(); // the main window active again, as a window manager makes it
        QTest::keyClick(m->saveList(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(shown, 2);
        QCOMPARE(m->spellsButton()->text(), QStringLiteral("Add / Remove spells"));
        QCOMPARE(m->attackBox()->text(), QStringLiteral("1")); // the letter typed nothing
    }

    void dialogWindowFramesAndButtons() {
        AppHarness h;
        TSpellsList* book = h.forms().SpellsList;
        QCOMPARE(book->windowTitle(), QStringLiteral("Spell Book"));
        QCOMPARE(book->size(), QSize(586, 484));
        // Equal minimum and maximum sizes mean the user cannot resize the window, which the fixed
        // positions checked below rely on.
        QCOMPARE(book->minimumSize(), book->maximumSize());
        const Qt::WindowFlags flags = book->windowFlags();
        QCOMPARE(book->windowType(), Qt::Tool);
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        // Positions are relative to the dialog and frames may nest: Bevel3 spans x 224 to 401 and
        // y 384 to 425, inside Bevel1, and it encloses the All and None buttons.
        struct Frame {
            controls::VBevel* bevel;
            QRect rect;
            controls::Bevel style;
        };
        for (const Frame& f :
             {Frame{book->Bevel1, {12, 8, 405, 425}, controls::Bevel::Raised},
              Frame{book->Bevel2, {437, 8, 136, 425}, controls::Bevel::Raised},
              Frame{book->Bevel3, {224, 384, 177, 41}, controls::Bevel::Lowered}}) {
            QCOMPARE(f.bevel->geometry(), f.rect);
            QCOMPARE(f.bevel->outerBevel(), f.style);
        }

        struct Button {
            QPushButton* button;
            const char* caption;
            QRect rect;
            bool big;
        };
        for (const Button& b :
             {Button{book->All, "All", {240, 392, 57, 25}, false},
              Button{book->Non, "None", {328, 392, 57, 25}, false},
              Button{book->OKSpell, "Save Spell List", {16, 440, 129, 33}, true},
              Button{book->Abandon, "Abandon changes", {176, 440, 129, 33}, true}}) {
            QCOMPARE(b.button->text(), QLatin1String(b.caption));
            QCOMPARE(b.button->geometry(), b.rect);
            // With neither property set, Enter pressed on a check box does not click one of these
            // buttons, so the list cannot be saved or abandoned by accident.
            QVERIFY(!b.button->isDefault());
            QVERIFY(!b.button->autoDefault());
            const QFont font = b.button->font();
            QCOMPARE(font.family(),
                     b.big ? QStringLiteral("Times New Roman") : QStringLiteral("MS Sans Serif"));
            QCOMPARE(font.pixelSize(), b.big ? 16 : 11);
            QCOMPARE(font.bold(), b.big);
            // The caption fits the button.
            QVERIFY(QFontMetrics(font).horizontalAdvance(b.button->text()) < b.rect.width() - 6);
        }
    }

    void boxesStandInTheirColumns() {
        AppHarness h;
        TSpellsList* book = h.forms().SpellsList;
        // Searches the whole widget tree below the dialog, so a surplus box fails the count even
        // if no column below mentions it.
        const QList<QCheckBox*> all = book->findChildren<QCheckBox*>();
        QCOMPARE(all.size(), 65);

        const auto& columns = testfixture::ExpectedColumns();
        // Right edges each column must stay left of: the next column, or its frame's edge.
        const int limits[4] = {136, 256, 12 + 405, 437 + 136};
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < int(columns[c].size()); ++row) {
                const auto& [number, caption] = columns[c][row];
                // Looks the box up by object name and then compares it with box(number), so the
                // names and the numbering cannot drift apart unnoticed.
                auto* box = book->findChild<QCheckBox*>(QStringLiteral("B%1").arg(number));
                QVERIFY(box);
                QCOMPARE(box, book->box(number));
                QCOMPARE(box->text(), QLatin1String(caption));
                // Box 5, Teleport, is the one box with a grayed state. The step counts in the
                // click tests below depend on this.
                QCOMPARE(box->isTristate(), number == 5);
                QCOMPARE(box->checkState(), Qt::Unchecked);
                const QRect r = box->geometry();
                // Rows are 24 pixels apart and boxes 25 high, so row 0 covers y 16 to 40 and row 1
                // starts at 40, sharing one pixel row.
                QCOMPARE(r.topLeft(), QPoint(testfixture::kExpectedColumnLefts[c], 16 + 24 * row));
                QCOMPARE(r.height(), 25);
                QVERIFY2(r.width() >= box->sizeHint().width(), caption); // caption not cut
                // The free fonts run a few pixels wider than the old ones, so the widest
                // captions need more than the old 145: what matters is that they fit the frame.
                QVERIFY2(r.width() >= 41, caption);
                // QRect::right() is the last pixel inside the box and the limit is the first one
                // that is off bounds. For the third column that is 417, so a box may end at 416.
                QVERIFY2(r.right() < limits[c], caption);
                QCOMPARE(box->font().family(), QStringLiteral("MS Sans Serif"));
                QCOMPARE(box->font().pixelSize(), 11);
            }
        }
    }

    void tabGoesColumnByColumnThenTheButtons() {
        AppHarness h;
        TSpellsList* book = h.forms().SpellsList;
        QList<QWidget*> expected;
        for (const auto& column : testfixture::ExpectedColumns())
            for (const auto& entry : column)
                expected << book->box(entry.first);
        expected << book->All << book->Non << book->OKSpell << book->Abandon;

        // Follows the real focus chain from the first box. The chain is a ring that also holds
        // widgets Tab skips, hence the focus policy test. The size limit ends the walk once it has
        // one widget too many, which is enough for the comparison to fail.
        QList<QWidget*> order{expected.first()};
        for (QWidget* w = expected.first()->nextInFocusChain();
             w != expected.first() && order.size() <= expected.size(); w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) order << w;
        QCOMPARE(order, expected);
    }

    void readsEveryByteAndStoresZeroOrOne_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("slot");
        // The slots cover the first hero, the last (53) and some between, so a wrong record offset
        // shows at either end. The lower case row checks that the kind is recognised whatever the
        // case of the extension.
        QTest::newRow("GM1, first hero") << ".GM1" << 0;
        QTest::newRow("GM2, second hero") << ".GM2" << 1;
        QTest::newRow("GMC, a middle hero") << ".GMC" << 27;
        QTest::newRow("GX1, last hero") << ".GX1" << 53;
        QTest::newRow("GXC, last hero") << ".GXC" << 53;
        QTest::newRow("gm4 in lower case") << ".gm4" << 5;
    }
    void readsEveryByteAndStoresZeroOrOne() {
        QFETCH(QString, extension);
        QFETCH(int, slot);
        SaveFixture save(extension.toStdString());
        save.setSpells(slot, PatternArea());
        // The neighbours' areas hold other values, so reading the wrong hero shows.
        if (slot > 0) save.setSpells(slot - 1, {});
        // Taken after the fixture is filled and before the program opens the file, so that any
        // byte the program changes counts as a difference.
        const Bytes before = save.bytes();

        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        PickHero(h, slot);
        const QString panel0 = h.panel(0), panel1 = h.panel(1);
        const bool shown = RunSpellBook(h, [&](TSpellsList* book) {
            // The length is passed explicitly because the pattern begins with 0, and a QByteArray
            // built from the pointer alone would end there.
            QCOMPARE(States(book), StatesFor(QByteArray(
                                       reinterpret_cast<const char*>(PatternArea().data()), 65)));
            Perform(book, "save");
        });
        QVERIFY(shown);
        const Bytes after = save.bytes();
        // Compares the whole file, so a stray write to another hero's record fails too. Inside the
        // area 2, 255 and 128 must have become 1.
        COMPARE_BYTES(after, WithArea(before, save, slot, Normalised(PatternArea())));
        // The bytes on either side of the area, named since an off-by-one lands there.
        QCOMPARE(after[save.field(slot, 137)], before[save.field(slot, 137)]);
        // The area takes up record offsets 138 to 202, which makes 137 and 203 the nearest bytes
        // outside it.
        QCOMPARE(after[save.field(slot, 203)], before[save.field(slot, 203)]);
        // A successful save of the book is silent: both status panels keep the text they had
        // before it opened.
        QCOMPARE(h.panel(0), panel0);
        QCOMPARE(h.panel(1), panel1);
        QCOMPARE(h.forms().SpellsList->modalResult(), controls::kModalOk);
    }

    void answersInTheDialog_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("stored"); // empty: the file is left as it was

        const std::array<std::uint8_t, 65> area = PatternArea();
        // Guards the rows below against a change of the pattern. If Teleport started checked, one
        // click would uncheck it instead of graying it, and the expected click results would no
        // longer hold.
        QVERIFY(area[4] == 0); // Teleport starts unchecked in these rows
        QByteArray ticked = Normalised(area);

        QTest::newRow("unchanged save rewrites all as 0 or 1") << QStringList{"save"} << ticked;
        QTest::newRow("All then save") << QStringList{"all", "save"} << Filled(1);
        QTest::newRow("None then save") << QStringList{"none", "save"} << Filled(0);
        QTest::newRow("All then abandon") << QStringList{"all", "abandon"} << QByteArray();
        QTest::newRow("None then abandon") << QStringList{"none", "abandon"} << QByteArray();
        QTest::newRow("Escape, then save") << QStringList{"esc", "save"} << ticked;
        QTest::newRow("Escape, then abandon") << QStringList{"esc", "abandon"} << QByteArray();
        QTest::newRow("grayed Teleport stored as 0")
            << QStringList{"all", "B5", "B5", "save"} << [&] {
                   QByteArray a = Filled(1);
                   a[4] = 0; // checked -> unchecked -> grayed
                   return a;
               }();
        // One click takes Teleport from unchecked to grayed. Grayed is stored as 0, which is what
        // byte 4 held already, so the result equals a plain save.
        QTest::newRow("grayed Teleport from unchecked stored as 0")
            << QStringList{"B5", "save"} << ticked;
        // From unchecked the first click grays the box and the second checks it, so byte 4 is the
        // one difference from a plain save.
        QTest::newRow("Teleport clicked twice is checked")
            << QStringList{"B5", "B5", "save"} << [&] {
                   QByteArray a = ticked;
                   a[4] = 1;
                   return a;
               }();
        // All and None have to set the state outright. A simulated click or a test for "not
        // checked" could leave a grayed box behind.
        QTest::newRow("All reaches a grayed Teleport")
            << QStringList{"B5", "all", "save"} << Filled(1);
        QTest::newRow("None reaches a grayed Teleport")
            << QStringList{"B5", "none", "save"} << Filled(0);
        QTest::newRow("single boxes of both frames")
            << QStringList{"B1", "B2", "B48", "B49", "B65", "save"} << [&] {
                   QByteArray a = ticked;
                   // Box n belongs to byte n - 1. The pattern has bytes 0 and 48 clear and bytes
                   // 1, 47 and 64 set, so the clicks turn boxes 1 and 49 on and boxes 2, 48 and 65
                   // off.
                   for (int n : {1, 2, 48, 49, 65})
                       a[n - 1] = a[n - 1] ? 0 : 1;
                   return a;
               }();
        QTest::newRow("box clicks then abandon")
            << QStringList{"B1", "B49", "B5", "abandon"} << QByteArray();
    }
    void answersInTheDialog() {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, stored);
        SaveFixture save(".GM1");
        const int slot = 3;
        save.setSpells(slot, PatternArea());
        const Bytes before = save.bytes();

        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        PickHero(h, slot);
        const QString panel0 = h.panel(0), panel1 = h.panel(1);
        QVERIFY(RunSpellBook(h, [&](TSpellsList* book) {
            for (const QString& step : steps) {
                Perform(book, step);
                // Without this the remaining steps would run on a dialog in an unexpected state
                // and bury the first failure under later ones.
                if (QTest::currentTestFailed()) return;
            }
            // The last step of each row is "save" or "abandon", and either one has to close the
            // book by itself.
            QVERIFY(!book->isVisible());
        }));
        const Bytes expected = stored.isEmpty() ? before : WithArea(before, save, slot, stored);
        COMPARE_BYTES(save.bytes(), expected);
        QCOMPARE(h.panel(0), panel0);
        QCOMPARE(h.panel(1), panel1);
        // The modal result tells the two ways out apart, even where the file alone would not.
        QCOMPARE(h.forms().SpellsList->modalResult(),
                 steps.last() == "save" ? controls::kModalOk : controls::kModalCancel);
    }

    void allAndNoneTickBothFrames() {
        SaveFixture save(".GX2");
        save.setSpells(0, PatternArea());
        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        QVERIFY(RunSpellBook(h, [&](TSpellsList* book) {
            // Byte 4 of the pattern is 0, so this first click grays Teleport. No PickHero() is
            // needed, since opening a save shows the first hero.
            Perform(book, "B5"); // grayed
            Perform(book, "all");
            QCOMPARE(States(book), QList<Qt::CheckState>(65, Qt::Checked));
            QVERIFY(book->isVisible());
            Perform(book, "B5"); // checked -> unchecked
            Perform(book, "B5"); // -> grayed
            Perform(book, "none");
            QCOMPARE(States(book), QList<Qt::CheckState>(65, Qt::Unchecked));
            QVERIFY(book->isVisible());
            Perform(book, "abandon");
        }));
    }

    void teleportStepsThroughGrayedAndOthersDoNot() {
        SaveFixture save(".GM1");
        save.setSpells(0, {});
        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        QVERIFY(RunSpellBook(h, [&](TSpellsList* book) {
            QList<Qt::CheckState> teleport, fireBall;
            for (int i = 0; i < 3; ++i) {
                // The two boxes are clicked in turn from the same unchecked start, so a third
                // state leaking into an ordinary box would show beside Teleport's cycle.
                Perform(book, "B5");
                teleport << book->box(5)->checkState();
                Perform(book, "B1");
                fireBall << book->box(1)->checkState();
            }
            // A tristate QCheckBox steps unchecked, grayed, checked and back to unchecked, so
            // three clicks make one full round. An ordinary box ends its three clicks checked.
            QCOMPARE(teleport,
                     (QList<Qt::CheckState>{Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked}));
            QCOMPARE(fireBall, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
            Perform(book, "abandon");
        }));
    }

    void reopeningShowsTheFileNotTheLastTicks() {
        SaveFixture save(".GM1");
        save.setSpells(0, PatternArea());
        const Bytes before = save.bytes();
        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        // The harness has one dialog object that is shown again and again, so ticks left here
        // would still be there next time unless opening the book fills it anew.
        QVERIFY(RunSpellBook(h, [&](TSpellsList* book) {
            Perform(book, "all");
            Perform(book, "B5");
            Perform(book, "B5"); // Teleport left grayed
            Perform(book, "abandon");
        }));
        COMPARE_BYTES(save.bytes(), before);
        QVERIFY(RunSpellBook(h, [&](TSpellsList* book) {
            QCOMPARE(States(book), StatesFor(Normalised(PatternArea())));
            Perform(book, "abandon");
        }));
        // Another hero's book after this one's.
        PickHero(h, 1);
        // The area is cleared after the hero was picked. The book therefore has to read the file
        // when it opens, and values kept from the moment of the switch would fail here.
        save.setSpells(1, {});
        QVERIFY(RunSpellBook(h, [&](TSpellsList* book) {
            QCOMPARE(States(book), QList<Qt::CheckState>(65, Qt::Unchecked));
            Perform(book, "abandon");
        }));
    }

    void mainWindowSaveAndAbandonLeaveTheArea() {
        SaveFixture save(".GM1");
        save.setSpells(0, PatternArea()); // 2, 255 and 128 would turn into 1 if rewritten
        // Needed because the main window's save writes its other fields too. Only with values it
        // can show unchanged does the expected result differ in a single byte.
        PlainHero(save, 0);
        const Bytes before = save.bytes();
        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        TMainForm* m = h.main();

        // The edit is made twice: first to be abandoned, which must bring back "1" and leave the
        // file alone, then to be saved.
        m->attackBox()->setText(QStringLiteral("77"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
        QTest::mouseClick(m->abandonChangesButton(), Qt::LeftButton);
        QCOMPARE(m->attackBox()->text(), QStringLiteral("1"));
        COMPARE_BYTES(save.bytes(), before);

        m->attackBox()->setText(QStringLiteral("77"));
        QTest::mouseClick(m->saveChangesButton(), Qt::LeftButton);
        QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
        Bytes expected = before;
        // The attack value is the first skill byte. Everything else must match the snapshot,
        // including the 2, 255 and 128 of the spell area.
        expected[save.field(0, SaveFixture::kSkills)] = 77;
        COMPARE_BYTES(save.bytes(), expected);
    }

    void savingTheBookLeavesTheMainWindowAlone() {
        SaveFixture save(".GX1");
        save.setSpells(0, PatternArea());
        PlainHero(save, 0);
        const Bytes before = save.bytes();
        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        TMainForm* m = h.main();
        // Leaves two unsaved edits in the main window. Saving the book must neither write them to
        // the file nor discard them.
        m->attackBox()->setText(QStringLiteral("77"));
        m->countBox(1)->setText(QStringLiteral("999"));
        // A message the program would not produce itself, so any status text set by the book's
        // save would replace it and be noticed.
        m->ShowMessage(QStringLiteral("before the spell book"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
        const QString title = m->windowTitle();
        QStringList fields;
        for (auto& s : m->skills())
            fields << s.edit->text();
        for (auto& a : m->army())
            fields << a.count->text() << QString::number(a.list->currentIndex());

        QVERIFY(RunSpellBook(h, [&](TSpellsList* book) {
            Perform(book, "all");
            Perform(book, "save");
        }));
        // `before` predates the edits, so this also fails if the 77 or the 999 reached the file
        // along with the spells.
        COMPARE_BYTES(save.bytes(), WithArea(before, save, 0, Filled(1)));
        QStringList fieldsAfter;
        for (auto& s : m->skills())
            fieldsAfter << s.edit->text();
        for (auto& a : m->army())
            fieldsAfter << a.count->text() << QString::number(a.list->currentIndex());
        QCOMPARE(fieldsAfter, fields);
        QCOMPARE(h.panel(0), QStringLiteral("before the spell book"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
        QCOMPARE(m->windowTitle(), title);
        QVERIFY(h.errors.isEmpty());
    }

    void faultsLeaveTheFileAsItWas_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("message");
        // This is the one row where the book must not appear, as the file is gone before the
        // click. In the others the fill succeeds and the save is what fails.
        QTest::newRow("removed before opening the book")
            << "removed" << false
            << "The save could not be opened for reading: No such file or directory.";
        QTest::newRow("removed while the book is open")
            << "removed while open" << true
            << "The save could not be opened for writing: No such file or directory.";
        QTest::newRow("a folder in its place while the book is open")
            << "folder while open" << true
            << "The save could not be opened for writing: Is a directory.";
        QTest::newRow("ends inside the area")
            << "ends inside" << true
            << "The save file is too short for this hero; nothing was written.";
        QTest::newRow("ends before the record")
            << "ends before" << true
            << "The save file is too short for this hero; nothing was written.";
    }
    void faultsLeaveTheFileAsItWas() {
        QFETCH(QString, fault);
        QFETCH(bool, shown);
        QFETCH(QString, message);
        SaveFixture save(".GM2");
        const int slot = 53;
        save.setSpells(slot, PatternArea());
        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        PickHero(h, slot);
        const QString panel1 = h.panel(1);

        const std::int64_t area = save.field(slot, SaveFixture::kSpells);
        int present = 65; // area bytes still in the file
        if (fault == "removed") save.remove();
        // Sets `present` and the cut together: the file ends 30 bytes into the area, so boxes 1 to
        // 30 follow the pattern and 31 to 65 count as past the end.
        if (fault == "ends inside") save.truncate(area + (present = 30));
        // Cuts the file 20 bytes into the hero's record, ahead of the spell area, so no box has a
        // byte behind it and all 65 show as checked.
        if (fault == "ends before") save.truncate(save.record(slot) + 20), present = 0;
        // In the "removed" row there is no file left to take a snapshot of, and that row does not
        // use `before`.
        const bool exists = std::filesystem::exists(save.path());
        const Bytes before = exists ? save.bytes() : Bytes();

        const bool wasShown = RunSpellBook(h, [&](TSpellsList* book) {
            // Bytes past the end read as not 0: checked.
            QByteArray expected = Normalised(PatternArea());
            for (int i = present; i < 65; ++i)
                expected[i] = 1;
            QCOMPARE(States(book), StatesFor(expected));
            // These faults happen once the boxes are filled, so that opening for reading works and
            // opening for writing does not.
            if (fault == "removed while open") save.remove();
            if (fault == "folder while open") {
                save.remove();
                std::filesystem::create_directory(save.path());
            }
            // Clears all boxes first, so that even a partial write would differ from what the file
            // holds.
            Perform(book, "none");
            Perform(book, "save");
            // A failed save closes the book too, and the reason is left in the main window's first
            // status panel.
            QVERIFY(!book->isVisible());
        });
        QCOMPARE(wasShown, shown);
        QCOMPARE(h.panel(0), message);
        QCOMPARE(h.panel(1), panel1);
        if (fault.startsWith("removed")) {
            // The prefix matches both "removed" rows. Opening for writing must not create a
            // missing file, which would leave a save holding little but spells.
            QVERIFY2(!std::filesystem::exists(save.path()), "the save was made again");
        } else if (fault == "folder while open") {
            QVERIFY(std::filesystem::is_directory(save.path()));
            // The folder must stay empty too, so a failed write may not leave anything inside it.
            QVERIFY(std::filesystem::is_empty(save.path()));
        } else {
            // For the two truncated files: the content and the length must be the same, so the
            // file was not extended to make room for the area.
            COMPARE_BYTES(save.bytes(), before);
        }
        QVERIFY(h.errors.isEmpty());
    }

    void unknownKindDoesNothing() {
        SaveFixture save(".GM1");
        const std::string other = (save.folder() / "NOTES.TXT").string();
        {
            std::ofstream out(other, std::ios::binary);
            // The value 5 is neither 0 nor 1, so a book that wrote here would change bytes
            // whichever way the boxes stood. The inner block closes the file before the program
            // gets to it.
            out << std::string(20000, '\x05');
        }
        AppHarness h;
        h.openSave(QString::fromStdString(save.path()));
        TMainForm* m = h.main();
        // The open save's name turns into one of no known kind.
        m->saveList()->setMask(QStringLiteral("*.*"));
        m->openSave()->takeOver(*m->saveList(), QByteArray::fromStdString(other));
        // Makes sure the name really changed, otherwise the test would be running against the .GM1
        // save.
        QCOMPARE(m->openSave()->fileName(), QString::fromStdString(other));
        const QString panel0 = h.panel(0);
        // A disabled button would also keep the book from opening. This shows that the click
        // arrives and that the file's kind is what stops it.
        QVERIFY(m->spellsButton()->isEnabled());
        QVERIFY(!RunSpellBook(h, [&](TSpellsList* book) { Perform(book, "abandon"); }));
        QCOMPARE(h.panel(0), panel0);
        std::ifstream in(other, std::ios::binary);
        // The empty braces make the end-of-stream iterator, so the whole file is read and a change
        // in length fails as well.
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string(20000, '\x05'));
    }
};

QTEST_MAIN(SpellBookTest)
#include "tst_SpellBook.moc"
