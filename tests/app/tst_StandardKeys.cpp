// SPDX-License-Identifier: MIT
// The desktop's own keys (QKeySequence's standard keys: Ctrl+O, Ctrl+S, Ctrl+Q, F1 on
// Linux desktops) beside the window's Alt keys, which keep working.
#include "common/OpenedSave.h"
#include "controls/VEdit.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"

#include <QAction>
#include <QtTest>

namespace {
using Opened = testfixture::OpenedSave;

QKeySequence KeyOf(const QString& name) {
    if (name == "open") return QKeySequence::keyBindings(QKeySequence::Open).value(0);
    if (name == "save") return QKeySequence::keyBindings(QKeySequence::Save).value(0);
    if (name == "quit") return QKeySequence::keyBindings(QKeySequence::Quit).value(0);
    if (name == "help") return QKeySequence::keyBindings(QKeySequence::HelpContents).value(0);
    return QKeySequence(name);
}
} // namespace

class StandardKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void keys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("effect");
        QTest::newRow("Ctrl+O opens the dialog") << "open"
                                                 << "asked";
        QTest::newRow("Ctrl+S saves") << "save"
                                      << "written";
        QTest::newRow("Alt+S still saves") << "Alt+S"
                                           << "written";
        QTest::newRow("Ctrl+Q asks about quitting") << "quit"
                                                    << "End Program";
        QTest::newRow("Alt+Q still asks") << "Alt+Q"
                                          << "End Program";
        QTest::newRow("F1 shows the readme") << "help"
                                             << "README";
        QTest::newRow("Alt+V still shows it") << "Alt+V"
                                              << "README";
    }

    void keys() {
        QFETCH(QString, key);
        QFETCH(QString, effect);
        const QKeySequence sequence = KeyOf(key);
        // Off screen Qt takes the Windows keys, which have none for quitting; on an X11,
        // GNOME or KDE desktop it is Ctrl+Q (app_real_window_test presses it there).
        if (sequence.isEmpty()) QSKIP("this platform gives no such key");
        Opened o;
        // From a box being edited, as a player presses them.
        QTest::mouseClick(o.m->attackBox(), Qt::LeftButton);
        o.m->attackBox()->selectAll();
        QTest::keyClicks(o.m->attackBox(), "9");
        QString asked;
        o.h.forms().pickSave = [&](const QString& folder) {
            asked = folder;
            return QString();
        };
        QString shown;
        o.h.onModal([&](controls::VForm* f) {
            shown = f->windowTitle();
            f->done(controls::kModalCancel);
        });
        QTest::keySequence(o.m->attackBox(), sequence);
        o.h.onModal({});
        const int attack = o.save.bytes()[std::size_t(o.save.field(0, 53))];
        QCOMPARE(attack, effect == "written" ? 9 : 5);
        QCOMPARE(!asked.isEmpty(), effect == "asked");
        QCOMPARE(shown, effect == "written" || effect == "asked" ? QString() : effect);
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("9")); // no key typed into it
    }
};

QTEST_MAIN(StandardKeysTest)
#include "tst_StandardKeys.moc"
