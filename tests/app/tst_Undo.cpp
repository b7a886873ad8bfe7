// SPDX-License-Identifier: MIT
// Undo and redo of the main window's edits to the shown hero, as far back as it was loaded or
// last saved: Ctrl+Z and Ctrl+Shift+Z from the box being edited, and the Edit menu's items,
// with "Modified" following the file on disk.
#include "common/OpenedSave.h"
#include "controls/VEdit.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {
using Opened = testfixture::OpenedSave;

void Type(controls::VEdit* edit, const QString& keys) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// The keys, sent to whatever has the focus, as a user presses them.
void Press(QWidget* window, QKeySequence::StandardKey key) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    QVERIFY(!keys.isEmpty());
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : window, keys.first());
}

// What the fields show: the four skills, then each slot's count and creature.
QString Shown(TMainForm* m) {
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << m->skillBox(i)->text();
    for (int i = 0; i < 5; ++i)
        parts << m->countBox(i)->text() + ":" + m->creatureList(i)->currentText();
    return parts.join(' ');
}

const QString kLoaded = "5 1 2 3 12:Archer 0:No creature 5:Boar 0:No creature 100:Bone Dragon";
} // namespace

class UndoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void undoAndRedoStepThroughTheEdits() {
        Opened o;
        QCOMPARE(Shown(o.m), kLoaded);
        QVERIFY(!o.m->undoItem()->isEnabled());
        QVERIFY(!o.m->redoItem()->isEnabled());

        Type(o.m->attackBox(), "9");
        Type(o.m->countBox(0), "0"); // the rule empties the slot too: one step
        QTest::mouseClick(o.m->creatureList(2), Qt::LeftButton);
        QTest::keyClick(o.m->creatureList(2)->view(), Qt::Key_Down);
        QTest::keyClick(o.m->creatureList(2)->view(), Qt::Key_Return);
        const QString edited = Shown(o.m);
        QCOMPARE(edited, "9 1 2 3 0:No creature 0:No creature 5:Bone Dragon 0:No creature "
                         "100:Bone Dragon");
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));

        // Ctrl+Z with the focus in a box steps the window back, not the box's own text.
        Type(o.m->attackBox(), "9"); // no change: no step
        Press(o.m, QKeySequence::Undo);
        QCOMPARE(Shown(o.m), "9 1 2 3 0:No creature 0:No creature 5:Boar 0:No creature "
                             "100:Bone Dragon");
        Press(o.m, QKeySequence::Undo);
        QCOMPARE(Shown(o.m), "9 1 2 3 12:Archer 0:No creature 5:Boar 0:No creature "
                             "100:Bone Dragon");
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        o.m->undoItem()->trigger();
        QCOMPARE(Shown(o.m), kLoaded);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        QVERIFY(!o.m->undoItem()->isEnabled());
        Press(o.m, QKeySequence::Undo); // nothing further back, and the box types nothing
        QCOMPARE(Shown(o.m), kLoaded);

        o.m->redoItem()->trigger();
        Press(o.m, QKeySequence::Redo);
        // Ctrl+Shift+Z on every desktop, whichever key comes first for it.
        QVERIFY(
            o.m->redoItem()->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
        QTest::keySequence(QApplication::focusWidget(),
                           QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
        QCOMPARE(Shown(o.m), edited);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        QVERIFY(!o.m->redoItem()->isEnabled());

        // A new edit after an undo ends what could be redone.
        Press(o.m, QKeySequence::Undo);
        Type(o.m->defenceBox(), "4");
        QVERIFY(!o.m->redoItem()->isEnabled());
        Press(o.m, QKeySequence::Undo);
        Press(o.m, QKeySequence::Undo);
        Press(o.m, QKeySequence::Undo);
        Press(o.m, QKeySequence::Undo);
        QCOMPARE(Shown(o.m), kLoaded);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
    }

    // Undo reaches back to the last save, not past it, and never writes.
    void undoStopsAtTheSave() {
        Opened o;
        Type(o.m->attackBox(), "9");
        QTest::mouseClick(o.m->saveChangesButton(), Qt::LeftButton);
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        QVERIFY(!o.m->undoItem()->isEnabled());
        const std::vector<std::uint8_t> saved = o.save.bytes();
        QCOMPARE(int(saved[std::size_t(o.save.field(0, 53))]), 9);

        Type(o.m->attackBox(), "7");
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
        Press(o.m, QKeySequence::Undo);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("9"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));
        QVERIFY(!o.m->undoItem()->isEnabled());
        QVERIFY(o.save.bytes() == saved);
    }

    // Another hero, an abandon or another save starts afresh.
    void aNewLoadStartsAfresh_data() {
        QTest::addColumn<QString>("load");
        QTest::newRow("another hero") << "hero";
        QTest::newRow("abandon") << "abandon";
        QTest::newRow("the folder left") << "folder";
    }

    void aNewLoadStartsAfresh() {
        QFETCH(QString, load);
        Opened o;
        Type(o.m->attackBox(), "9");
        QVERIFY(o.m->undoItem()->isEnabled());
        if (load == "hero") {
            o.h.onModal([](controls::VForm* f) { f->done(2); }); // "Don't save"
            QTest::mouseClick(o.m->heroList(), Qt::LeftButton);
            QTest::keyClick(o.m->heroList()->view(), Qt::Key_Down);
            QTest::keyClick(o.m->heroList()->view(), Qt::Key_Return);
            o.h.onModal({});
            QCOMPARE(o.m->heroList()->currentIndex(), 1);
        } else if (load == "abandon") {
            QTest::mouseClick(o.m->abandonChangesButton(), Qt::LeftButton);
            QCOMPARE(o.m->attackBox()->text(), QStringLiteral("5"));
        } else {
            o.m->folderList()->setDirectory(o.h.startFolder());
            QCOMPARE(o.m->windowTitle(), TMainForm::kNoFileTitle);
        }
        QVERIFY(!o.m->undoItem()->isEnabled());
        QVERIFY(!o.m->redoItem()->isEnabled());
        const QString shown = Shown(o.m);
        o.m->undoItem()->trigger();
        QCOMPARE(Shown(o.m), shown);
    }
};

QTEST_MAIN(UndoTest)
#include "tst_Undo.moc"
