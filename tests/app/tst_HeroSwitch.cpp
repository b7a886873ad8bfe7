// SPDX-License-Identifier: MIT
// Picking another hero, with the "Save changes?" question when the shown one has changes.
#include "app/SaveChangesPrompt.h"
#include "common/ByteDiff.h"
#include "common/OpenedSave.h"
#include "controls/VEdit.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <set>

using testfixture::AppHarness;
using testfixture::ChangedOffsets;

namespace {
using testfixture::OpenedSave;

// The user moves to the hero list and steps to the next hero with the arrow key.
void PickNextHero(OpenedSave& o) {
    QTest::mouseClick(o.m->attackBox(), Qt::LeftButton); // somewhere else first
    // The focus is set directly because a real click would open the list's popup. With the popup
    // closed, Key_Down moves the selection one entry and emits activated(), as a user's choice
    // does.
    o.m->heroList()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(o.m->heroList(), Qt::Key_Down);
}
} // namespace

// Every test builds its own fixture on the stack, so edits and handlers from one test don't reach
// the next.
class HeroSwitchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void noChangeNoQuestion() {
        OpenedSave o(".GX2");
        int asked = 0;
        // Closing an unexpected question lets the test go on to the count below, which then fails.
        o.h.onModal([&](controls::VForm* f) {
            ++asked;
            f->done(2);
        });
        const auto before = o.save.bytes();
        PickNextHero(o);
        QCOMPARE(asked, 0);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("9"));
        QCOMPARE(o.m->creatureList(1)->currentText(), QStringLiteral("Boar"));
        QCOMPARE(o.m->shownHeroList()->currentIndex(), 1);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        QCOMPARE(o.save.bytes(), before);
    }

    void answers_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save") << true;
        QTest::newRow("Don't save") << false;
    }

    void answers() {
        QFETCH(bool, save);
        OpenedSave o(".GX2");
        o.m->attackBox()->setText(QStringLiteral("42"));
        QString selectorDuringQuestion;
        bool heroListHidden = false;
        int asked = 0;
        bool saveHasFocus = false;
        // The handler runs while the question is open, so it only records what it sees. A failing
        // QVERIFY here would just return from the lambda, before the click that answers the
        // question.
        o.h.onModal([&](controls::VForm* f) {
            ++asked;
            auto* q = qobject_cast<TSaveChangesPrompt*>(f);
            saveHasFocus = q->focusWidget() == q->Button1;
            heroListHidden = !o.m->heroList()->isVisible() && o.m->shownHeroList()->isVisible();
            selectorDuringQuestion = o.m->shownHeroList()->currentText();
            QTest::mouseClick(save ? q->Button1 : q->Button2, Qt::LeftButton);
        });
        const auto before = o.save.bytes();
        PickNextHero(o);
        QCOMPARE(asked, 1);
        QVERIFY(saveHasFocus);
        QVERIFY(heroListHidden);
        QCOMPARE(selectorDuringQuestion, QStringLiteral("Hero0"));
        // isVisibleTo() asks whether the list itself is hidden within the form, whatever the state
        // of the window.
        QVERIFY(o.m->heroList()->isVisible() && !o.m->shownHeroList()->isVisibleTo(o.m));
        const auto after = o.save.bytes();
        const std::set<std::int64_t> changed = ChangedOffsets(before, after);
        if (save) {
            // Comparing the whole set proves that the save wrote the first hero's attack byte and
            // nothing else. The 42 has to differ from the stored value, or the set would be empty.
            QCOMPARE(changed, (std::set<std::int64_t>{o.save.field(0, 53)}));
            QCOMPARE(int(after[o.save.field(0, 53)]), 42);
            QCOMPARE(o.h.forms().SaveChangesPrompt->modalResult(), 0);
        } else {
            QVERIFY(changed.empty());
        }
        // Both answers end the same way: the switch goes through and the form shows the second
        // hero, whose attack is 9.
        QCOMPARE(o.m->heroList()->currentIndex(), 1);
        QCOMPARE(o.m->shownHeroList()->currentIndex(), 1);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("9"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));

        // A later switch with nothing changed asks nothing and writes nothing.
        const auto settled = o.save.bytes();
        // The handler is still installed and its counter isn't reset, so asked staying at 1 means
        // no second question came.
        PickNextHero(o);
        QCOMPARE(asked, 1);
        QCOMPARE(o.save.bytes(), settled);
        QCOMPARE(o.m->shownHeroList()->currentIndex(), 2);
    }

    // After a "Don't save" by the mouse, the next question (on a switch or before Hero
    // details) opens on "Save" again, so Enter keeps the edit.
    void enterAfterDontSaveSaves_data() {
        QTest::addColumn<bool>("details");
        QTest::newRow("hero switch") << false;
        QTest::newRow("before Hero details") << true;
    }

    void enterAfterDontSaveSaves() {
        QFETCH(bool, details);
        OpenedSave o(".GM4");
        int asked = 0;
        o.h.onModal([&](controls::VForm* f) {
            auto* q = qobject_cast<TSaveChangesPrompt*>(f);
            // Only the save question passes this cast, so asked doesn't count the Hero details
            // form.
            if (!q) return f->done(controls::kModalCancel); // Hero details: nothing to do there
            // QApplication::focusWidget() is null while no window of the program is active, so the
            // key press below needs this.
            q->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(q));
            // The second answer goes to whichever widget has the focus, so the edit is saved only
            // if that is "Save" again.
            if (++asked == 1)
                QTest::mouseClick(q->Button2, Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        o.m->attackBox()->setText(QStringLiteral("42"));
        PickNextHero(o);
        QCOMPARE(asked, 1);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("9")); // dropped, as answered
        // 43 goes into the second hero, hence field(1, 53) below, and can't be mistaken for the
        // dropped 42.
        o.m->attackBox()->setText(QStringLiteral("43"));
        if (details)
            o.m->detailsItem()->trigger();
        else
            PickNextHero(o);
        QCOMPARE(asked, 2);
        QCOMPARE(int(o.save.bytes()[std::size_t(o.save.field(1, 53))]), 43);
    }

    void theQuestionDialogsLayout() {
        AppHarness h;
        TSaveChangesPrompt* q = h.forms().SaveChangesPrompt;
        QCOMPARE(q->size(), QSize(256, 96));
        QCOMPARE(q->Button1->text(), QStringLiteral("Save"));
        QCOMPARE(q->Button2->text(), QStringLiteral("Don't save"));
        // The button ends at 150 + 75 = 225 of 256 across and 65 + 25 = 90 of 96 down, so it fits
        // the dialog.
        QCOMPARE(q->Button2->geometry(), QRect(150, 65, 75, 25));
        QVERIFY(!(q->windowFlags() & Qt::WindowCloseButtonHint));
    }

    void aFailedSaveKeepsTheShownHero() {
        OpenedSave o(".GX2");
        o.m->attackBox()->setText(QStringLiteral("42"));
        o.save.truncate(o.save.field(0, 60)); // the save cannot take the block any more
        o.h.onModal([&](controls::VForm* f) {
            QTest::mouseClick(qobject_cast<TSaveChangesPrompt*>(f)->Button1, Qt::LeftButton);
        });
        PickNextHero(o);
        QVERIFY(o.h.panel(0).contains(QStringLiteral("too short")));
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("42"));
        // The arrow key had moved the list to 1, so a failed save must put it back to 0.
        QCOMPARE(o.m->heroList()->currentIndex(), 0);
        QCOMPARE(o.m->shownHeroList()->currentIndex(), 0);
    }
};

// The .moc include has to follow because a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled here.
QTEST_MAIN(HeroSwitchTest)
#include "tst_HeroSwitch.moc"
