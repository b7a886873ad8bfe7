// SPDX-License-Identifier: MIT
// The editing rules as a user meets them: keys and clicks on the real controls, focus
// moving by mouse and Tab, the status bar checked against the file on disk.
#include "common/OpenedSave.h"
#include "controls/VEdit.h"
#include "controls/VUpDown.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QtTest>

namespace {
using Opened = testfixture::OpenedSave;

// Clicks into the box (the focus arrives by mouse), selects all and types `keys`;
// "<del>" deletes the selection.
void Type(controls::VEdit* edit, const QString& keys) {
    // The click comes before selectAll(), since a click places the cursor and would drop the
    // selection.
    QTest::mouseClick(edit, Qt::LeftButton);
    // A failing QVERIFY returns from this helper only; the calling test goes on with the failure
    // recorded.
    QVERIFY(edit->hasFocus());
    edit->selectAll();
    // Keys are sent one at a time, so the rules run after each character as they do for a user:
    // "1x" is first a valid 1 and then a refused x.
    if (keys == QLatin1String("<del>"))
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, keys);
}

// Moves on by Tab, which makes the box run its rules for leaving, such as turning an emptied box
// into "0".
void Leave(controls::VEdit* edit) {
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
}
} // namespace

// Each test opens a fresh save, works on the real boxes, lists and spinners of its window, and
// reads the result from the controls and the status bar. Panel 0 holds the message and panel 1 the
// modified mark. The tests separate three sources of change: the user, who is bound by length
// limits and rules; the program, whose texts and rows are taken as they are; and the spinners,
// which keep to their own range. The expected values lean on the fixture's hero, with attack 5 and
// a first count of 12.
class EditingRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void typing_data() {
        QTest::addColumn<int>("box"); // 0..3 skills, 4..8 counts of slots 1..5
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("whileFocused");
        // Row 40 is the one a count of zero selects.
        QTest::addColumn<int>("rowWhileFocused"); // the slot's list, -2 for a skill
        // An empty text here means that the panel must still show what it showed before the
        // typing.
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<QString>("modified");
        QTest::addColumn<QString>("afterLeaving");
        QTest::addColumn<int>("rowAfterLeaving");
        const QString none;
        // The 1 fills the empty slot and selects row 0; the x then empties the box and brings up
        // the message, but the list stays at row 0. Only leaving turns the empty box into "0" and
        // the list to row 40.
        QTest::newRow("1x into a count") << 5 << "1x"
                                         << "" << 0 << "Only numbers allowed!"
                                         << "Modified: Yes"
                                         << "0" << 40;
        // A zero clears the slot's creature at once, without waiting for the box to be left.
        QTest::newRow("0 into a filled slot") << 4 << "0"
                                              << "0" << 40 << none << "Modified: Yes"
                                              << "0" << 40;
        QTest::newRow("5 into an empty slot") << 5 << "5"
                                              << "5" << 0 << none << "Modified: Yes"
                                              << "5" << 0;
        // The list follows the value, so it is at row 40 already; the text is shortened to "0"
        // only on leaving.
        QTest::newRow("00 stays while focused") << 4 << "00"
                                                << "00" << 40 << none << "Modified: Yes"
                                                << "0" << 40;
        // The first 0 clears the creature to row 40, and the 7 then fills the slot again with row
        // 0. Unlike "00", a number above zero keeps its leading zeros after leaving.
        QTest::newRow("007 keeps its zeros") << 4 << "007"
                                             << "007" << 0 << none << "Modified: Yes"
                                             << "007" << 0;
        QTest::newRow("skill 05 stays") << 0 << "05"
                                        << "05" << -2 << none << "Modified: Yes"
                                        << "05" << -2;
        // Emptying a box is not a wrong character, so no message appears; the "0" comes on
        // leaving.
        QTest::newRow("emptied skill is silent") << 0 << "<del>"
                                                 << "" << -2 << none << "Modified: Yes"
                                                 << "0" << -2;
        QTest::newRow("a letter in a skill") << 1 << "a"
                                             << "" << -2 << "Only numbers allowed!"
                                             << "Modified: Yes"
                                             << "0" << -2;
        QTest::newRow("typing is cut at two digits") << 2 << "123"
                                                     << "12" << -2 << none << "Modified: Yes"
                                                     << "12" << -2;
        // Box 8 is the count of slot 5, whose creature at row 2 stays because the count never
        // becomes zero.
        QTest::newRow("typing is cut at four digits") << 8 << "123456"
                                                      << "1234" << 2 << none << "Modified: Yes"
                                                      << "1234" << 2;
        // The typed value equals the stored one, so the save does not count as modified.
        QTest::newRow("the stored value again") << 0 << "5"
                                                << "5" << -2 << none << "Modified: No"
                                                << "5" << -2;
    }

    void typing() {
        QFETCH(int, box);
        QFETCH(QString, keys);
        QFETCH(int, rowWhileFocused);
        QFETCH(QString, panel0);
        QFETCH(int, rowAfterLeaving);
        Opened o;
        // Boxes 0 to 3 index the skills directly; from 4 on, 4 is subtracted, so box 5 is the
        // count at index 1, slot 2.
        controls::VEdit* edit = box < 4 ? o.m->skillBox(box) : o.m->countBox(box - 4);
        QComboBox* list = box < 4 ? nullptr : o.m->creatureList(box - 4);
        // Read before typing, for the rows that expect no new message.
        const QString panelBefore = o.h.panel(0);
        Type(edit, keys);
        QTEST(edit->text(), "whileFocused");
        if (list) QCOMPARE(list->currentIndex(), rowWhileFocused);
        QCOMPARE(o.h.panel(0), panel0.isEmpty() ? panelBefore : panel0);
        QTEST(o.h.panel(1), "modified");
        // The checks above have to come first, because leaving may rewrite the text and move the
        // list.
        Leave(edit);
        QTEST(edit->text(), "afterLeaving");
        if (list) QCOMPARE(list->currentIndex(), rowAfterLeaving);
    }

    // The stored attack is 5: typing 9 differs from it, and typing 5 matches it again. The mark
    // compares values and does not merely remember that something was typed.
    void revertingByHandShowsNotModified() {
        Opened o;
        Type(o.m->attackBox(), "9");
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        Type(o.m->attackBox(), "5");
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
    }

    // The program's text is kept whole however it reaches the box: through a plain QLineEdit
    // pointer (the box has no setter of its own to skip), and after the user typed.
    void aLoadedThreeDigitSkillIsNotCut_data() {
        QTest::addColumn<bool>("typedFirst");
        QTest::newRow("set at once") << false;
        QTest::newRow("set after the user typed") << true;
    }

    void aLoadedThreeDigitSkillIsNotCut() {
        QFETCH(bool, typedFirst);
        Opened o;
        if (typedFirst) Type(o.m->attackBox(), "9");
        QLineEdit* base = o.m->attackBox();
        base->setText(QStringLiteral("255"));
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("255"));
        QTest::mouseClick(o.m->attackBox(), Qt::LeftButton);
        // The click put the cursor where the mouse was; end(false) moves it behind the last digit
        // without selecting anything.
        o.m->attackBox()->end(false);
        QTest::keyClick(o.m->attackBox(), Qt::Key_7); // no room to grow
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("255"));
        // Deleting is allowed although the text is over the limit of two digits, so 255 shrinks to
        // 25.
        QTest::keyClick(o.m->attackBox(), Qt::Key_Backspace);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("25"));
    }

    // A loaded text longer than a box was made for shows whole, narrowed, not scrolled to its
    // last digits (65534 must not read "55534"); a text that fits keeps the normal font.
    void aLoadedTextShowsWhole_data() {
        QTest::addColumn<int>("box"); // 0 Attack, 4 the first count
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("skill 255") << 0 << "255" << false;
        QTest::newRow("count 65534") << 4 << "65534" << true;
        QTest::newRow("count 11111") << 4 << "11111" << true;
        QTest::newRow("count 9999") << 4 << "9999" << false;
        QTest::newRow("skill 7") << 0 << "7" << false;
    }

    void aLoadedTextShowsWhole() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(bool, narrowed);
        Opened o;
        controls::VEdit* edit = box == 0 ? o.m->attackBox() : o.m->countBox(0);
        edit->setText(QStringLiteral("65534")); // narrowed first: a shorter text widens again
        edit->setText(text);
        // The option is built by hand because QLineEdit's own initStyleOption() is protected.
        // initFrom() does not set the frame width, and the style needs it to work out the text
        // area.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect area =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        // A contents rectangle 40 pixels wide, for example, leaves 40 - 4 - 1 = 35 for the digits.
        const int room = area.width() - 2 * 2 - 1; // the edit's own side margins and the cursor
        QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(edit->fontMetrics().horizontalAdvance(text))
                                .arg(room)));
        const int stretch = edit->font().stretch();
        // A font with no stretch set reports AnyStretch, which is 0. Without the first test that
        // would count as less than 100 and pass for narrowed.
        QCOMPARE(stretch != QFont::AnyStretch && stretch < 100, narrowed);
    }

    // The maximum length binds every way a user can change a box's text. The hero comes
    // with attack 255 and a first count of 65534, longer than a user may type; the second
    // count reads "0".
    void everyWayInKeepsTheLimit_data() {
        QTest::addColumn<int>("box"); // 0 Attack, 4 and 5 the counts of slots 1 and 2
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length"); // the selection, from `from`; the cursor at its end
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // Replacing one digit by another would still leave three where two are allowed, so the key
        // is refused and the selected digit stays.
        QTest::newRow("a key over a digit of 255") << 0 << 0 << 1 << "key"
                                                   << "9"
                                                   << "255";
        QTest::newRow("a key over all of 255") << 0 << 0 << 3 << "key"
                                               << "9"
                                               << "9";
        QTest::newRow("a key over a digit of 65534") << 4 << 1 << 1 << "key"
                                                     << "9"
                                                     << "65534";
        // Taking out "55" leaves 634, three digits under a limit of four, so the 9 fits and gives
        // 6934.
        QTest::newRow("a key over two digits of 65534") << 4 << 1 << 2 << "key"
                                                        << "9"
                                                        << "6934";
        QTest::newRow("Ctrl+V over all of 255 keeps what fits") << 0 << 0 << 3 << "ctrl+v"
                                                                << "1234"
                                                                << "12";
        // Without the selected 2 the box still holds "55", which fills the limit; nothing can be
        // pasted, and the selection is not removed either.
        QTest::newRow("Ctrl+V with no room is refused") << 0 << 0 << 1 << "ctrl+v"
                                                        << "1234"
                                                        << "255";
        // Removing "34" leaves 655 and room for one digit, so only the 9 of 9876 goes in.
        QTest::newRow("Shift+Insert over 34 of 65534") << 4 << 3 << 2 << "shift+insert"
                                                       << "9876"
                                                       << "6559";
        // A pasted letter empties the box just as a typed one does.
        QTest::newRow("a pasted letter runs the digit test") << 0 << 0 << 3 << "ctrl+v"
                                                             << "x123"
                                                             << "";
        // The box holds "0" and has room for three more digits, so 987 lands in front of it.
        QTest::newRow("a drop before 0") << 5 << 0 << 0 << "drop"
                                         << "98765"
                                         << "9870";
        QTest::newRow("a drop onto 255") << 0 << 0 << 0 << "drop"
                                         << "1"
                                         << "255";
        // Only 123 of the committed text fits behind the 0.
        QTest::newRow("the input method after 0") << 5 << 1 << 0 << "ime"
                                                  << "123456"
                                                  << "0123";
        QTest::newRow("removing from 255 stands") << 0 << 0 << 1 << "key"
                                                  << "<del>"
                                                  << "55";
        // Undo restores the program's text, which may be longer than a user could type.
        QTest::newRow("undo brings 255 back whole") << 0 << 0 << 3 << "key"
                                                    << "<del><undo>"
                                                    << "255";
    }

    void everyWayInKeepsTheLimit() {
        QFETCH(int, box);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, way);
        QFETCH(QString, text);
        // The values go into the save before it is opened, so they arrive in the boxes as loaded
        // texts and not as typed ones.
        Opened o(".GM1", [](testfixture::SaveFixture& save) {
            save.setSkills(0, {255, 1, 2, 3});
            save.setCounts(0, {65534, 0, 5, 0, 100});
        });
        controls::VEdit* edit = box < 4 ? o.m->skillBox(box) : o.m->countBox(box - 4);
        // The click gives the focus and also moves the cursor, so the selection is made after it.
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
        edit->setSelection(from, length);
        // A length of 0 selects nothing, and `from` is then the place where the text goes in.
        if (length == 0) edit->setCursorPosition(from);
        if (way == "key") {
            // "<del><undo>" meets both this test and the one for "<undo>" below, so the deletion
            // runs first and Ctrl+Z after it.
            if (text.startsWith("<del>"))
                QTest::keyClick(edit, Qt::Key_Delete);
            else
                QTest::keyClicks(edit, text);
            if (text.endsWith("<undo>")) QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        } else if (way == "ctrl+v" || way == "shift+insert") {
            QGuiApplication::clipboard()->setText(text);
            if (way == "ctrl+v")
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "drop") {
            // The two events only point to this data and do not own it, so it has to outlive them
            // both.
            QMimeData data;
            data.setText(text);
            // One pixel inside the left edge, so the text drops in front of the first digit.
            const QPoint at(edit->contentsRect().left() + 1, edit->height() / 2);
            // A drag enters a widget before it drops, so the box gets both events in that order;
            // they are sent directly, with no real drag running.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
        } else {
            // An input method delivers its text in one piece and without key presses, so a limit
            // applied to keys alone would miss it.
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        }
        QTEST(edit->text(), "result");
    }

    // A refused key leaves the box as it was, ready to refuse the next one the same way.
    void aRefusedKeyIsRefusedAgain() {
        Opened o(".GM1", [](testfixture::SaveFixture& save) { save.setSkills(0, {255, 1, 2, 3}); });
        QTest::mouseClick(o.m->attackBox(), Qt::LeftButton);
        for (int i = 0; i < 2; ++i) {
            // The selection is made anew each time, so both rounds try the same replacement.
            o.m->attackBox()->setSelection(0, 1);
            QTest::keyClick(o.m->attackBox(), Qt::Key_9);
        }
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("255"));
        // The box still holds the 255 that the save holds, so two refused keys leave no change
        // behind.
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
    }

    // Type-ahead in a creature list is a pick by the user, as the popup is.
    void creaturePicks_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("creature");
        QTest::addColumn<QString>("count");
        QTest::newRow("No creature") << 0 << "No"
                                     << "No creature"
                                     << "0";
        // The second slot starts with a count of 0. A creature needs at least one, so the pick
        // raises the count to 1; a count already above zero, as in the next row, is kept.
        QTest::newRow("Boar beside 0") << 1 << "Bo"
                                       << "Boar"
                                       << "1";
        QTest::newRow("Boar beside 12") << 0 << "Bo"
                                        << "Boar"
                                        << "12";
    }

    void creaturePicks() {
        QFETCH(int, slot);
        QFETCH(QString, keys);
        Opened o;
        QComboBox* list = o.m->creatureList(slot);
        list->setFocus(Qt::TabFocusReason);
        // The letters arrive without a pause, so the list searches for "Bo" as one text and not
        // for "B" and then "o".
        QTest::keyClicks(list, keys);
        QTEST(list->currentText(), "creature");
        QTEST(o.m->countBox(slot)->text(), "count");
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
    }

    // In typing() row 40 goes with a count of 0, yet here the count keeps its 12. Qt emits
    // activated() only for a user's choice, while currentIndexChanged() is emitted for a row set
    // by the program too.
    void selectingARowFromTheProgramRunsNoRule() {
        Opened o;
        o.m->creatureList(0)->setCurrentIndex(40);
        QCOMPARE(o.m->countBox(0)->text(), QStringLiteral("12"));
    }

    void spinners_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        QTest::newRow("count 999 up") << 4 << "999" << true << "1000";
        QTest::newRow("count stops at 9999") << 4 << "9999" << true << "9999";
        QTest::newRow("skill stops at 99") << 0 << "99" << true << "99";
        QTest::newRow("no wrap below 0") << 0 << "0" << false << "0";
        // The loaded value is brought down to the largest allowed skill first: 255 becomes 99, and
        // one step down gives 98.
        QTest::newRow("a loaded 255 steps down from 99") << 0 << "255" << false << "98";
        // An empty box counts as 0, so one step up gives 1.
        QTest::newRow("empty steps from 0") << 5 << "" << true << "1";
    }

    void spinners() {
        QFETCH(int, box);
        QFETCH(QString, start);
        QFETCH(bool, up);
        Opened o;
        controls::VEdit* edit = box < 4 ? o.m->skillBox(box) : o.m->countBox(box - 4);
        controls::VUpDown* spinner = box < 4 ? o.m->skillSpinner(box) : o.m->countSpinner(box - 4);
        // Set by the program, so the typing limit does not cut 255 before the spinner sees it.
        edit->setText(start);
        int clicks = 0;
        connect(spinner, &controls::VUpDown::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(up ? spinner->upButton() : spinner->downButton(), Qt::LeftButton);
        QTEST(edit->text(), "result");
        // The signal must come exactly once for one press, also in the rows where the value is at
        // its end and does not change.
        QCOMPARE(clicks, 1);
    }

    void aSpinnerClickKeepsTheFocusWhereItWas() {
        Opened o;
        // Leaves the count box empty and focused. If the spinner took the focus, the box would run
        // its leaving rules and show "0".
        Type(o.m->countBox(0), "<del>");
        QTest::mouseClick(o.m->skillSpinner(0)->upButton(), Qt::LeftButton);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("6"));
        QCOMPARE(o.m->countBox(0)->text(), QString()); // no exit ran
    }

    void aMenuTakingTheFocusIsNoExit() {
        Opened o;
        Type(o.m->countBox(1), "<del>");
        // The event is sent straight to the box, so the real focus does not move; the box sees
        // only a loss of focus with the menu bar as its reason. It must stay empty, where leaving
        // by Tab would fill in "0".
        QFocusEvent out(QEvent::FocusOut, Qt::MenuBarFocusReason);
        QApplication::sendEvent(o.m->countBox(1), &out);
        QCOMPARE(o.m->countBox(1)->text(), QString());
    }
};

QTEST_MAIN(EditingRulesTest)
#include "tst_EditingRules.moc"
