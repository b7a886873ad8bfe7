// SPDX-License-Identifier: MIT
// Enter and Escape in every dialog, as a keyboard user meets them: the focus moved by Tab,
// the key sent to the focused control, the dialog's answer and its effect checked.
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

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>
#include <QTextEdit>
#include <QtTest>

namespace {
using Opened = testfixture::OpenedSave;
using testfixture::SaveFixture;

// Finds the window for a row's dialog name. A name without a line of its own yields the readme,
// which is how "readme" itself is found, so a new dialog needs its line before the last one.
controls::VForm* Form(AppForms& f, const QString& name) {
    if (name == "quit") return f.QuitPrompt;
    if (name == "about") return f.AboutEditor;
    if (name == "company") return f.AboutMakers;
    if (name == "settings") return f.Settings;
    if (name == "spells") return f.SpellsList;
    if (name == "question") return f.SaveChangesPrompt;
    if (name == "details") return f.HeroDetails;
    if (name == "kingdoms") return f.Kingdoms;
    if (name == "towns") return f.Towns;
    if (name == "backups") return f.BackupCopies;
    if (name == "drop") return f.HeroDetails->dropChangesPrompt();
    if (name == "putback") return f.BackupCopies->putBackPrompt();
    return f.ReadmeForm;
}

// The control each dialog opens on, every time.
QWidget* FirstField(AppForms& f, const QString& dialog) {
    if (dialog == "quit") return f.QuitPrompt->Button1; // "No"
    if (dialog == "about") return f.AboutEditor->Button1;
    if (dialog == "company") return f.AboutMakers->Button1;
    if (dialog == "settings") return f.Settings->Button1; // "OK"
    // The expected box follows the column order on screen, so it need not be box 1.
    if (dialog == "spells") return f.SpellsList->box(spells::ColumnOrder().front().spell);
    if (dialog == "question") return f.SaveChangesPrompt->Button1; // "Save"
    if (dialog == "details") return f.HeroDetails->Experience;
    if (dialog == "drop") return f.HeroDetails->dropChangesPrompt()->KeepButton;
    if (dialog == "putback") return f.BackupCopies->putBackPrompt()->KeepButton;
    if (dialog == "kingdoms") { // the first player who takes part, in whichever record
        // isHidden() is asked instead of isVisible() because the window is not shown yet: until it
        // is, no child counts as visible, while a row hidden on purpose already says so.
        for (const TKingdoms::PlayerRow& row : f.Kingdoms->Players)
            if (!row.colour->isHidden()) return row.resources[0];
        return nullptr;
    }
    return f.ReadmeForm->RichEdit1;
}

// The focus frame is drawn: the control has the focus and the window shows focus marks.
bool FocusMarked(QWidget* w) {
    QStyleOption option;
    // initFrom() copies both facts into the state: whether the widget has the focus, and whether
    // its window carries the attribute that keyboard focus changes set. Either alone is not enough
    // for the mark.
    option.initFrom(w);
    return (option.state & QStyle::State_HasFocus) &&
           (option.state & QStyle::State_KeyboardFocusChange);
}

// The control that `name` names in the dialog; empty for the focus the dialog opens with.
QWidget* Control(AppForms& f, const QString& dialog, const QString& name) {
    // The null pointer tells keys() to skip the tabbing and send the key where the dialog opened.
    if (name.isEmpty()) return nullptr;
    if (dialog == "quit") return name == "Yes" ? f.QuitPrompt->Button2 : f.QuitPrompt->Button1;
    // Options are looked up by object name, so a row must spell the name exactly; a lookup that
    // finds nothing returns null, which keys() reads as "stay where the dialog opened".
    if (dialog == "settings")
        return name == "OK" ? static_cast<QWidget*>(f.Settings->Button1)
                            : f.Settings->findChild<QWidget*>(name);
    if (dialog == "question")
        return name == "Save" ? f.SaveChangesPrompt->Button1 : f.SaveChangesPrompt->Button2;
    if (dialog == "readme") return f.ReadmeForm->Done;
    // Named controls of the remaining dialogs are taken for the spell book's. The about and makers
    // rows leave the name empty and have already returned.
    TSpellsList* book = f.SpellsList;
    if (name == "All") return book->All;
    if (name == "Save Spell List") return book->OKSpell;
    if (name == "Abandon changes") return book->Abandon;
    // The leading letter is dropped and the rest read as a number: "B40" becomes box 40.
    return book->box(name.mid(1).toInt());
}

// Moves the focus to `target` with Tab or Shift+Tab, as a user would; false when it never
// arrives.
bool TabTo(QWidget* window, QWidget* target, bool backwards) {
    // Each key goes to whichever control has the focus now, because the previous key moved it. The
    // bound ends the loop when the target is out of reach; 100 steps exceed the spell book's 65
    // boxes and the three buttons Control() names.
    for (int i = 0; i < 100 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == target;
}

bool AllTicked(TSpellsList* book) {
    // Boxes are numbered from 1, and a partially checked box counts as not ticked.
    for (int n = 1; n <= 65; ++n)
        if (book->box(n)->checkState() != Qt::Checked) return false;
    return true;
}

} // namespace

// Each test registers a handler with onModal() and then calls showModal(), which returns only once
// the window is closed. The handler therefore does the user's part while the dialog is open and
// has to close it itself if the keys did not. What it sees goes into locals that the test checks
// after showModal() returns. The _data slots supply the rows, and Form(), FirstField() and
// Control() turn their names into widgets.
class DialogKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, before the first test, so the application is set up before a
    // save is opened.
    void initTestCase() { Application::InitialiseApplication(); }

    void keys_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("focus"); // reached by Shift+Tab; empty: as the dialog opens
        QTest::addColumn<int>("key");
        // Besides -1 there is -2, for the program being asked to end; the other values are
        // compared with what showModal() returns.
        QTest::addColumn<int>("result"); // -1: the dialog stays open
        // keys() acts on "ticked" and "written" only. With any other text the save must stay byte
        // for byte the same; "ended" is checked through the result -2.
        QTest::addColumn<QString>("effect");
        // The main Enter key and the one on the keypad have different key codes in Qt, so the rows
        // use both.
        const int enter = Qt::Key_Return, pad = Qt::Key_Enter, esc = Qt::Key_Escape;
        QTest::newRow("book: Enter on Save Spell List")
            << "spells"
            << "Save Spell List" << enter << 1 << "written";
        QTest::newRow("book: keypad Enter on All") << "spells"
                                                   << "All" << pad << -1 << "ticked";
        QTest::newRow("book: Enter on a box presses nothing") << "spells"
                                                              << "B40" << enter << -1 << "";
        QTest::newRow("book: Enter on Abandon changes") << "spells"
                                                        << "Abandon changes" << enter << 2 << "";
        QTest::newRow("book: Escape leaves it open") << "spells"
                                                     << "" << esc << -1 << "";
        QTest::newRow("quit: Enter on Yes ends") << "quit"
                                                 << "Yes" << enter << -2 << "ended";
        QTest::newRow("quit: Enter as opened is No") << "quit"
                                                     << "" << enter << 2 << "";
        // The focus is first moved to Yes, so a result of 2 shows that Escape answers No whatever
        // button is focused.
        QTest::newRow("quit: Escape is No") << "quit"
                                            << "Yes" << esc << 2 << "";
        QTest::newRow("question: Enter on Don't save") << "question"
                                                       << "Don't save" << enter << 2 << "";
        QTest::newRow("question: Escape answers nothing") << "question"
                                                          << "" << esc << -1 << "";
        QTest::newRow("settings: Enter on an option presses nothing")
            << "settings"
            << "SoundsOff" << enter << -1 << "";
        QTest::newRow("settings: Enter on OK") << "settings"
                                               << "OK" << enter << 1 << "";
        QTest::newRow("settings: Escape is OK") << "settings"
                                                << "MusicOrder" << esc << 1 << "";
        QTest::newRow("about: Escape") << "about"
                                       << "" << esc << 1 << "";
        QTest::newRow("makers: Enter") << "company"
                                       << "" << pad << 1 << "";
        QTest::newRow("readme: Enter on Done") << "readme"
                                               << "Done" << enter << 1 << "";
        // The focus name is empty because the readme opens with the focus already in its text.
        QTest::newRow("readme: Enter in the text presses nothing") << "readme"
                                                                   << "" << enter << -1 << "";
        QTest::newRow("readme: Escape") << "readme"
                                        << "" << esc << 1 << "";
    }

    // Every dialog opens on its first field with the focus mark, also when the last showing
    // ended with the focus elsewhere: moved by Tab, or on the button the mouse pressed.
    void reopensOnItsFirstField_data() {
        QTest::addColumn<QString>("dialog");
        for (const char* dialog : {"quit", "about", "company", "settings", "spells", "question",
                                   "readme", "details", "kingdoms", "drop", "putback"})
            QTest::newRow(dialog) << dialog;
    }

    void reopensOnItsFirstField() {
        QFETCH(QString, dialog);
        // Players 1 (Red) and 4 (Yellow) take part: the first row is not the first record.
        Opened o(".GM1", [](SaveFixture& save) {
            // The player records are located from the position of field(0, 0), not from a fixed
            // place in the file.
            const std::int64_t players = save.field(0, 0) - 1253;
            // Sets one byte in each of six records, 207 bytes apart: record 1's, at players + 207,
            // becomes 2, record 4's, at players + 828, becomes 3, and the others become 0xFF.
            for (int p = 0; p < 6; ++p)
                save.setByte(players + 207 * p, p == 1 ? 2 : p == 4 ? 3 : 0xFF);
        });
        AppForms& f = o.h.forms();
        controls::VForm* form = Form(f, dialog);
        // QVERIFY leaves only the lambda when it fails; the failure is still recorded for the
        // test.
        auto load = [&] {
            if (dialog == "details") QVERIFY(f.HeroDetails->loadHero());
            if (dialog == "kingdoms") QVERIFY(f.Kingdoms->loadKingdoms());
        };
        // Loading comes before FirstField(), which for the kingdoms depends on which player rows
        // are hidden.
        load();
        QWidget* first = FirstField(f, dialog);
        QVERIFY(first);
        // The two about boxes have one control only: the focus cannot leave it.
        const bool alone = dialog == "about" || dialog == "company";
        QList<QWidget*> opened;
        QList<bool> marked;
        bool moved = true;
        int showing = 0;
        o.h.onModal([&](controls::VForm* shown) {
            if (shown != form) return;
            // QApplication::focusWidget() reports a control only in the active window, so the
            // focus is read after the window has become active.
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            opened << QApplication::focusWidget();
            marked << FocusMarked(first);
            // Leave with the focus elsewhere: by Shift+Tab the first time, by a mouse click
            // on another button ("Don't save", "Abandon") the second.
            QPushButton* other = nullptr;
            // The last button found that is not the first field wins; it stays null in a dialog
            // without another button.
            for (QPushButton* b : shown->findChildren<QPushButton*>())
                if (b != first) other = b;
            // The increment stands first so that it counts each showing, even when there is no
            // other button. Showings 1 and 3 take the Shift+Tab branch.
            if (++showing == 2 && other)
                QTest::mouseClick(other, Qt::LeftButton);
            else
                QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
            // The window is asked, not the application: a window remembers its focused child even
            // after the click has closed it, and that child would get the focus back at the next
            // showing.
            moved = moved && shown->focusWidget() != first;
            // The mouse click may have closed the dialog already.
            if (shown->isVisible()) shown->done(controls::kModalCancel);
        });
        // The first showing checks the fresh dialog, the second the one left by Shift+Tab, the
        // third the one left by the mouse.
        for (int i = 0; i < 3; ++i) {
            if (i > 0) load();
            form->showModal();
        }
        // The handler refers to locals of this test, so it is taken away before they go out of
        // scope.
        o.h.onModal({});
        QVERIFY2(moved || alone, "the focus never left the first field");
        QCOMPARE(opened, QList<QWidget*>(3, first));
        QCOMPARE(marked, QList<bool>(3, true));
    }

    // Every button of the windows over the save has an underlined letter, none twice in a
    // window (a caption's letter counts too), and Alt with it presses the button.
    void everyButtonHasItsLetter_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("close"); // the button whose letter is pressed: it closes
        QTest::newRow("hero details") << "details"
                                      << "Abandon";
        QTest::newRow("kingdoms") << "kingdoms"
                                  << "Abandon";
        QTest::newRow("towns") << "towns"
                               << "Abandon";
        QTest::newRow("backups") << "backups"
                                 << "Close";
        QTest::newRow("drop changes?") << "drop"
                                       << "Keep";
        QTest::newRow("put this copy back?") << "putback"
                                             << "Keep";
    }

    void everyButtonHasItsLetter() {
        QFETCH(QString, dialog);
        QFETCH(QString, close);
        // A save with one town, for the Towns window.
        testfixture::OpenedTowns opened(".GM1");
        testfixture::AppHarness& h = opened.h;
        AppForms& f = h.forms();
        controls::VForm* form = Form(f, dialog);
        if (dialog == "details") QVERIFY(f.HeroDetails->loadHero());
        if (dialog == "kingdoms") QVERIFY(f.Kingdoms->loadKingdoms());
        if (dialog == "towns") QVERIFY(f.Towns->loadTowns());
        if (dialog == "backups") QVERIFY(f.BackupCopies->loadCopies());
        QStringList letters;
        QPushButton* closing = nullptr;
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            // mnemonic() turns the letter after an ampersand into a shortcut, so "&Keep" gives
            // Alt+K, and returns an empty sequence for a text without one.
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(button->text()));
            letters << letter.toString();
            // The row gives the button's object name, not its caption.
            if (button->objectName() == close) closing = button;
        }
        // A label's letter works only when the label has a buddy to pass the focus to, so other
        // labels cannot clash with a button.
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy() && !QKeySequence::mnemonic(label->text()).isEmpty())
                letters << QKeySequence::mnemonic(label->text()).toString();
        // removeDuplicates() changes the list in place, so it works on a copy: letters K, A, K
        // leave two of three, and the sizes differ.
        QStringList once = letters;
        once.removeDuplicates();
        QCOMPARE(letters.size(), once.size());
        QVERIFY(closing);

        bool closed = false;
        h.onModal([&](controls::VForm* shown) {
            if (shown != form) return;
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QTest::keySequence(shown->focusWidget() ? shown->focusWidget() : shown,
                               QKeySequence::mnemonic(closing->text()));
            // A button's letter presses it as a click seen: a moment later.
            closed = QTest::qWaitFor([shown] { return !shown->isVisible(); }, 2000);
            // Closes the window if the letter did nothing, so that showModal() returns and the
            // check of `closed` can fail.
            if (!closed) shown->done(controls::kModalCancel);
        });
        form->showModal();
        h.onModal({});
        QVERIFY(closed);
        // The fallback in the handler also closes with kModalCancel, so this result says something
        // only once `closed` has been verified.
        QCOMPARE(form->modalResult(), controls::kModalCancel);
    }

    void keys() {
        QFETCH(QString, dialog);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(QString, effect);
        Opened o;
        AppForms& f = o.h.forms();
        controls::VForm* form = Form(f, dialog);
        // A snapshot of the whole save, taken before the dialog can write anything.
        const std::vector<std::uint8_t> before = o.save.bytes();
        bool stayedOpen = false;
        bool focused = true;
        bool ticked = false;
        o.h.onModal([&](controls::VForm* shown) {
            if (shown != form) return;
            shown->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(shown));
            // Without a target `focused` keeps its initial true, and the check after showModal()
            // passes.
            if (QWidget* target = Control(f, dialog, focus)) focused = TabTo(shown, target, true);
            // A real keypad Enter carries the keypad modifier, so the simulated one does too.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown,
                            Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            // Lets events queued by the key run before the state of the dialog is read.
            QCoreApplication::processEvents();
            ticked = dialog == "spells" && AllTicked(f.SpellsList);
            stayedOpen = shown->isVisible();
            // No row expects 99, so a dialog closed here cannot pass for one that the key closed.
            if (stayedOpen) shown->done(99); // never leave the test hanging
        });
        const int closedWith = form->showModal();
        o.h.onModal({});
        QVERIFY2(focused, "Shift+Tab never reached the control");
        // For this row neither the visibility nor the modal result is compared, only the request
        // to end.
        if (result == -2) { // "Yes": the program is asked to end
            QCOMPARE(o.h.endRequests, 1);
        } else {
            QCOMPARE(stayedOpen, result == -1);
            if (result >= 0) QCOMPARE(closedWith, result);
            QCOMPARE(o.h.endRequests, 0);
        }
        // Compared in both directions: the boxes must be all ticked in the "All" row and must not
        // be in the others.
        QCOMPARE(ticked, effect == "ticked");
        const std::vector<std::uint8_t> after = o.save.bytes();
        if (effect == "written") {
            // The row ticks nothing before it saves, and each spell byte of the first record must
            // then read 0. The cast gives both sides the type int, which QCOMPARE needs to match
            // them.
            for (int i = 0; i < SaveFixture::kSpellCount; ++i)
                QCOMPARE(int(after[o.save.field(0, SaveFixture::kSpells) + i]), 0);
        } else {
            QVERIFY(after == before);
        }
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(DialogKeysTest)
#include "tst_DialogKeys.moc"
