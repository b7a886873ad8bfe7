// SPDX-License-Identifier: MIT
// The windows made the first time they are opened: each opens from its command exactly as one
// made at start-up does, and as it opens again; one never made before a save changes on disk
// shows the save as it is when it opens.
#include "app/SaveChangesPrompt.h"
#include "common/AppHarness.h"
#include "common/OpenedSave.h"
#include "common/SaveFixture.h"
#include "common/TownFixture.h"
#include "controls/VEdit.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"
#include "spells/SpellTable.h"
#include "spells/SpellsList.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <functional>

using testfixture::AppHarness;
using testfixture::TownSave;

namespace {

// A save of named heroes with players and two towns, open in the whole program.
struct Opened {
    // `early`: the window `name` is asked for at once, before the main window shows, as
    // start-up made every window before.
    Opened(const QString& name, bool early) : s(".GM1") {
        testfixture::KnownHeroes(s.save);
        s.put(3, {0, 0, 0x40 | 1u << 19, 0, "Avalon", false});
        s.put(10, {5, -1, 0x20 | 1u << 19, 0, "Graveyard", false});
        if (early) QVERIFY(window(name));
        h.show();
        h.openSave(QString::fromStdString(s.save.path()));
        QVERIFY(h.main()->windowTitle().contains(QStringLiteral("SAVE.GM1")));
    }

    // The window `name`, made now if it is not yet.
    QWidget* window(const QString& name) {
        AppForms& f = h.forms();
        if (name == "quit") return f.QuitPrompt;
        if (name == "about") return f.AboutEditor;
        if (name == "company") return f.AboutMakers;
        if (name == "readme") return f.ReadmeForm;
        if (name == "spells") return f.SpellsList;
        if (name == "question") return f.SaveChangesPrompt;
        if (name == "details") return f.HeroDetails;
        if (name == "kingdoms") return f.Kingdoms;
        if (name == "towns") return f.Towns;
        return f.BackupCopies;
    }
    bool made(const QString& name) {
        AppForms& f = h.forms();
        if (name == "quit") return f.QuitPrompt.made();
        if (name == "about") return f.AboutEditor.made();
        if (name == "company") return f.AboutMakers.made();
        if (name == "readme") return f.ReadmeForm.made();
        if (name == "spells") return f.SpellsList.made();
        if (name == "question") return f.SaveChangesPrompt.made();
        if (name == "details") return f.HeroDetails.made();
        if (name == "kingdoms") return f.Kingdoms.made();
        if (name == "towns") return f.Towns.made();
        return f.BackupCopies.made();
    }

    // Opens `name` as the player does; the question comes up for an edit left unsaved when
    // another hero is picked.
    void open(const QString& name) {
        TMainForm* m = h.main();
        if (name == "quit") return m->quitItem()->trigger();
        if (name == "about") return m->aboutEditorItem()->trigger();
        if (name == "company") return m->aboutMakersItem()->trigger();
        if (name == "readme") return m->readmeItem()->trigger();
        if (name == "spells") return QTest::mouseClick(m->spellsButton(), Qt::LeftButton);
        if (name == "details") return m->detailsItem()->trigger();
        if (name == "kingdoms") return m->kingdomsItem()->trigger();
        if (name == "towns") return m->townsItem()->trigger();
        if (name == "backups") return m->backupsItem()->trigger();
        m->attackBox()->setText(QString::number(m->attackBox()->text().toInt() + 1));
        m->heroList()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(m->heroList(), Qt::Key_Down);
    }

    TownSave s;
    AppHarness h;
};

// What the player sees of a window as it opens: its caption, size and place, the control with
// the focus and the default button, and every control's place, state and text.
QStringList Look(QWidget* window) {
    QStringList look{window->windowTitle(),
                     QStringLiteral("%1,%2 %3x%4")
                         .arg(window->x())
                         .arg(window->y())
                         .arg(window->width())
                         .arg(window->height()),
                     QStringLiteral("modal %1").arg(window->isModal())};
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    look << QStringLiteral("focus %1").arg(controls.indexOf(QApplication::focusWidget()));
    for (QWidget* w : controls) {
        QString line = QStringLiteral("%1 %2 %3,%4 %5x%6 shown %7 enabled %8")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->isVisible())
                           .arg(w->isEnabled());
        if (auto* label = qobject_cast<QLabel*>(w))
            line += QStringLiteral(" text %1 picture %2x%3")
                        .arg(label->text())
                        .arg(label->pixmap().width())
                        .arg(label->pixmap().height());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            line +=
                QStringLiteral(" text %1 checked %2").arg(button->text()).arg(button->isChecked());
        if (auto* button = qobject_cast<QPushButton*>(w))
            line += QStringLiteral(" default %1").arg(button->isDefault());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) line += " text " + edit->text();
        if (auto* list = qobject_cast<QComboBox*>(w))
            line += QStringLiteral(" row %1 of %2").arg(list->currentIndex()).arg(list->count());
        if (auto* list = qobject_cast<QListWidget*>(w))
            line += QStringLiteral(" row %1 of %2").arg(list->currentRow()).arg(list->count());
        if (auto* text = qobject_cast<QTextEdit*>(w)) line += " text " + text->toPlainText();
        if (auto* text = qobject_cast<QPlainTextEdit*>(w)) line += " text " + text->toPlainText();
        look << line;
    }
    return look;
}

// Opens `name` and returns what it looked like once up, then closes it as a cancel does.
QStringList OpenAndLook(Opened& o, const QString& name) {
    QStringList look;
    int shown = 0;
    o.h.onModal([&](controls::VForm* f) {
        ++shown;
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        look = Look(f);
        f->done(controls::kModalCancel);
    });
    o.open(name);
    o.h.onModal({});
    [&] { QCOMPARE(shown, 1); }();
    return look;
}

} // namespace

class FirstShowingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void firstShowingIsAsBefore_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"quit", "about", "company", "readme", "spells", "question",
                                 "details", "kingdoms", "towns", "backups"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Opened from its command while it has never been made, a window looks as one made at
    // start-up does at its first showing, and again at its second; it is made then, once.
    void firstShowingIsAsBefore() {
        QFETCH(QString, name);
        QStringList early;
        {
            Opened o(name, true);
            early = OpenAndLook(o, name);
        }
        QVERIFY(!early.isEmpty());
        Opened o(name, false);
        QVERIFY(!o.made(name));
        const std::size_t windows = o.h.app().windows().size();
        const QStringList first = OpenAndLook(o, name);
        QVERIFY(o.made(name));
        QCOMPARE(o.h.app().windows().size(), windows + 1);
        const QStringList second = OpenAndLook(o, name);
        QCOMPARE(o.h.app().windows().size(), windows + 1);
        QVERIFY2(first.value(3) != QStringLiteral("focus -1"), "no control has the focus");
        QCOMPARE(first, early);
        QCOMPARE(second, first);
        QCOMPARE(o.h.errors, QStringList());
    }

    void changedOnDiskBeforeFirstShowing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("details") << "details";
        QTest::newRow("towns") << "towns";
        QTest::newRow("spells") << "spells";
    }

    // A window that was never made while the save changed on disk reads the save as it is
    // when it opens.
    void changedOnDiskBeforeFirstShowing() {
        QFETCH(QString, name);
        Opened o(name, false);
        o.s.save.setName(0, "Renamed");
        o.s.put(3, {0, 0, 0x40 | 1u << 19, 0, "Camelot", false});
        std::array<std::uint8_t, testfixture::SaveFixture::kSpellCount> spells{};
        const spells::Spell& known = spells::kSpells[7];
        spells[std::size_t(spells::AreaIndex(known))] = 1;
        o.s.save.setSpells(0, spells);
        QVERIFY(!o.made(name));
        QString seen;
        o.h.onModal([&](controls::VForm* f) {
            if (auto* details = qobject_cast<THeroDetails*>(f))
                seen = details->HeroName->text();
            else if (auto* towns = qobject_cast<TTowns*>(f))
                seen = towns->townList()->item(0)->text();
            else if (auto* book = qobject_cast<TSpellsList*>(f))
                for (int n = 1; n <= testfixture::SaveFixture::kSpellCount; ++n)
                    if (book->box(n)->checkState() != Qt::Unchecked) seen += QString::number(n);
            f->done(controls::kModalCancel);
        });
        o.open(name);
        if (name == "details")
            QVERIFY2(seen.startsWith(QStringLiteral("Renamed")), qPrintable(seen));
        if (name == "towns") QVERIFY2(seen.startsWith(QStringLiteral("Camelot")), qPrintable(seen));
        if (name == "spells") QCOMPARE(seen, QString::number(known.number));
    }
};

QTEST_MAIN(FirstShowingTest)
#include "tst_FirstShowing.moc"
