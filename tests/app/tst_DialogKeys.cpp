// SPDX-License-Identifier: MIT
// Enter and Escape in every dialog, as a keyboard user meets them: the focus moved by Tab,
// the key sent to the focused control, the dialog's answer and its effect checked.
#include "app/VarmisForm.h"
#include "common/OpenedSave.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "sound/Settings.h"
#include "spells/SpellsList.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

namespace {
using Opened = testfixture::OpenedSave;
using testfixture::SaveFixture;

controls::VForm* Form(AppForms& f, const QString& name) {
    if (name == "quit") return f.HaluatkoLopettaa;
    if (name == "about") return f.TietojaEditorista;
    if (name == "company") return f.TietojaKRNKsta;
    if (name == "settings") return f.Settings;
    if (name == "spells") return f.SpellsList;
    if (name == "question") return f.VarmisForm;
    return f.ReadmeForm;
}

// The control that `name` names in the dialog; empty for the focus the dialog opens with.
QWidget* Control(AppForms& f, const QString& dialog, const QString& name) {
    if (name.isEmpty()) return nullptr;
    if (dialog == "quit")
        return name == "Yes" ? f.HaluatkoLopettaa->Button2 : f.HaluatkoLopettaa->Button1;
    if (dialog == "settings")
        return name == "OK" ? static_cast<QWidget*>(f.Settings->Button1)
                            : f.Settings->findChild<QWidget*>(name);
    if (dialog == "question") return name == "Save" ? f.VarmisForm->Button1 : f.VarmisForm->Button2;
    if (dialog == "readme") return f.ReadmeForm->Done;
    TSpellsList* book = f.SpellsList;
    if (name == "All") return book->All;
    if (name == "Save Spell List") return book->OKSpell;
    if (name == "Abandon changes") return book->Abandon;
    return book->box(name.mid(1).toInt());
}

// Moves the focus to `target` with Tab or Shift+Tab, as a user would; false when it never
// arrives.
bool TabTo(QWidget* window, QWidget* target, bool backwards) {
    for (int i = 0; i < 100 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == target;
}

bool AllTicked(TSpellsList* book) {
    for (int n = 1; n <= 65; ++n)
        if (book->box(n)->checkState() != Qt::Checked) return false;
    return true;
}

} // namespace

class DialogKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void keys_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("focus"); // reached by Shift+Tab; empty: as the dialog opens
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result"); // -1: the dialog stays open
        QTest::addColumn<QString>("effect");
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
        QTest::newRow("readme: Enter in the text presses nothing") << "readme"
                                                                   << "" << enter << -1 << "";
        QTest::newRow("readme: Escape") << "readme"
                                        << "" << esc << 1 << "";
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
        const std::vector<std::uint8_t> before = o.save.bytes();
        bool stayedOpen = false;
        bool focused = true;
        bool ticked = false;
        o.h.onModal([&](controls::VForm* shown) {
            if (shown != form) return;
            QApplication::setActiveWindow(shown);
            QVERIFY(QTest::qWaitForWindowActive(shown));
            if (QWidget* target = Control(f, dialog, focus)) focused = TabTo(shown, target, true);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown,
                            Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QCoreApplication::processEvents();
            ticked = dialog == "spells" && AllTicked(f.SpellsList);
            stayedOpen = shown->isVisible();
            if (stayedOpen) shown->done(99); // never leave the test hanging
        });
        const int closedWith = form->showModal();
        o.h.onModal({});
        QVERIFY2(focused, "Shift+Tab never reached the control");
        if (result == -2) { // "Yes": the program is asked to end
            QCOMPARE(o.h.endRequests, 1);
        } else {
            QCOMPARE(stayedOpen, result == -1);
            if (result >= 0) QCOMPARE(closedWith, result);
            QCOMPARE(o.h.endRequests, 0);
        }
        QCOMPARE(ticked, effect == "ticked");
        const std::vector<std::uint8_t> after = o.save.bytes();
        if (effect == "written") {
            for (int i = 0; i < SaveFixture::kSpellCount; ++i)
                QCOMPARE(int(after[o.save.field(0, SaveFixture::kSpells) + i]), 0);
        } else {
            QVERIFY(after == before);
        }
    }
};

QTEST_MAIN(DialogKeysTest)
#include "tst_DialogKeys.moc"
