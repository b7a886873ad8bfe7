// SPDX-License-Identifier: MIT
// The quit question, the About and makers' dialogs, and the readme viewer as the menu shows
// them: captions, sizes, first focus, the closing buttons; "Yes" ending the program.
#include "common/AppHarness.h"
#include "common/SaveFixture.h"
#include "controls/VEdit.h"
#include "controls/VPanel.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using testfixture::AppHarness;
using testfixture::SaveFixture;

namespace {

// What one dialog looks like to the tests.
struct Dialog {
    QAction* menuItem;
    controls::VForm* form;
    QWidget* firstFocus;
    QAbstractButton* closer; // the button that closes it with a result
};

Dialog DialogNamed(AppHarness& h, const QString& name) {
    TMainForm* m = h.main();
    AppForms& f = h.forms();
    if (name == "quit")
        return {m->quitItem(), f.QuitPrompt, f.QuitPrompt->Button1, f.QuitPrompt->Button1};
    if (name == "about")
        return {m->aboutEditorItem(), f.AboutEditor, f.AboutEditor->Button1,
                f.AboutEditor->Button1};
    if (name == "company")
        return {m->aboutMakersItem(), f.AboutMakers, f.AboutMakers->Button1,
                f.AboutMakers->Button1};
    return {m->readmeItem(), f.ReadmeForm, f.ReadmeForm->RichEdit1, f.ReadmeForm->Done};
}

// Makes the dialog the active window, so keys and focus behave as for a user.
void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class InfoDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void shownFromTheMenu_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("result");
        QTest::newRow("quit") << "quit"
                              << "End Program" << QSize(256, 96) << 2;
        QTest::newRow("about") << "about"
                               << "About Editor" << QSize(362, 245) << 1;
        QTest::newRow("company") << "company"
                                 << "Information about Kaarnikka Software" << QSize(369, 234) << 1;
        QTest::newRow("readme") << "readme"
                                << "README" << QSize(403, 273) << 1;
    }

    // Opened from its menu item, modal, at its size, the first control focused; the
    // closing button gives its result and the program goes on.
    void shownFromTheMenu() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(int, result);
        AppHarness h;
        h.show();
        const Dialog d = DialogNamed(h, name);
        QStringList shown;
        QWidget* focused = nullptr;
        bool modal = false;
        QSize shownSize, minimum, maximum;
        h.onModal([&](controls::VForm* f) {
            shown << f->windowTitle();
            modal = f->isModal();
            shownSize = f->size();
            minimum = f->minimumSize();
            maximum = f->maximumSize();
            Activate(f);
            focused = f->focusWidget();
            QTest::mouseClick(d.closer, Qt::LeftButton);
            if (f->isVisible()) f->done(99); // never leave the test hanging
        });
        d.menuItem->trigger();
        QCOMPARE(shown, QStringList{caption});
        QVERIFY(modal);
        QCOMPARE(shownSize, size);
        QCOMPARE(minimum, size); // a fixed border: it cannot be resized
        QCOMPARE(maximum, size);
        QCOMPARE(focused, d.firstFocus);
        QCOMPARE(d.form->modalResult(), result);
        QVERIFY(!d.form->isVisible());
        QCOMPARE(h.endRequests, 0);
        QVERIFY(h.main()->isVisible());
        QCOMPARE(h.errors, QStringList());
    }

    // The free font is wider than the old one: every line must still show whole.
    void noTextIsCut() {
        AppHarness h;
        const QList<QWidget*> dialogs{h.forms().QuitPrompt, h.forms().AboutEditor,
                                      h.forms().AboutMakers, h.forms().ReadmeForm};
        int checked = 0;
        for (QWidget* dialog : dialogs) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue; // a picture
                const QString what = dialog->windowTitle() + ": " + label->text();
                const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
                QVERIFY2(needed <= label->width(), qPrintable(what));
                // and the label itself inside its panel's bevels
                const QRect inside = label->parentWidget()->rect().adjusted(2, 2, -2, -2);
                QVERIFY2(inside.contains(label->geometry()), qPrintable(what));
                ++checked;
            }
            for (auto* panel : dialog->findChildren<controls::VPanel*>()) {
                if (panel->caption().isEmpty()) continue;
                const int needed = QFontMetrics(panel->font()).horizontalAdvance(panel->caption());
                QVERIFY2(needed <= panel->width() - 8, qPrintable(panel->caption()));
                ++checked;
            }
        }
        QCOMPARE(checked, 10 + 6 + 3); // About's and the makers' lines, and three panel captions
    }

    // The pictures are drawn when their dialog is first shown.
    // The readme the program ships is the player's manual inside the program: every command
    // of the File menu is told there under its own caption.
    void shippedReadmeTellsEveryFileCommand() {
        const QByteArray source = qgetenv("VALMORA_SOURCE_DIR");
        QVERIFY2(!source.isEmpty(), "VALMORA_SOURCE_DIR is not set");
        QFile file(QDir(QFile::decodeName(source)).filePath("assets/Readme.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString readme = QString::fromUtf8(file.readAll());
        AppHarness h;
        int told = 0;
        for (const QAction* item : h.main()->fileMenu()->actions()) {
            if (item->isSeparator()) continue;
            QString caption = item->text().remove(QLatin1Char('&'));
            if (caption.endsWith(QLatin1String("..."))) caption.chop(3);
            QVERIFY2(readme.contains(caption), qPrintable(caption));
            ++told;
        }
        QVERIFY(told > 0);
    }

    void pictures() {
        AppHarness h;
        QLabel* ground = h.forms().QuitPrompt->Image1;
        QVERIFY(ground->pixmap().isNull());
        QSize groundSize, member1, member2;
        h.onModal([&](controls::VForm* f) {
            groundSize = ground->pixmap().size();
            member1 = h.forms().AboutMakers->Image2->pixmap().size();
            member2 = h.forms().AboutMakers->Image1->pixmap().size();
            f->done(2);
        });
        h.forms().QuitPrompt->showModal();
        QCOMPARE(groundSize, QSize(256, 96));
        QCOMPARE(ground->geometry(), QRect(0, 0, 257, 97));
        // under everything else
        QCOMPARE(h.forms().QuitPrompt->children().indexOf(ground), 0);
        h.forms().AboutMakers->showModal();
        QCOMPARE(member1, QSize(85, 103));
        QCOMPARE(member2, QSize(91, 104));
    }

    void yesAsksTheProgramToEnd() {
        AppHarness h;
        h.show();
        int requestsAtYes = -1;
        int resultAfterYes = -1;
        h.onModal([&](controls::VForm* f) {
            auto* quit = static_cast<TQuitPrompt*>(f);
            QTest::mouseClick(quit->Button2, Qt::LeftButton);
            requestsAtYes = h.endRequests;
            resultAfterYes = quit->modalResult();
            // the recording end request leaves the dialog open; the real one ends its loop
            f->done(0);
        });
        h.main()->quitItem()->trigger();
        QCOMPARE(requestsAtYes, 1);
        QCOMPARE(resultAfterYes, controls::kModalNone);
        QCOMPARE(h.errors, QStringList());
    }

    void enterAnswersNo_data() {
        QTest::addColumn<bool>("tabbedToYesBefore");
        QTest::newRow("first showing") << false;
        QTest::newRow("after Tab to Yes in the last showing") << true;
    }

    void enterAnswersNo() {
        QFETCH(bool, tabbedToYesBefore);
        AppHarness h;
        h.show();
        TQuitPrompt* quit = h.forms().QuitPrompt;
        if (tabbedToYesBefore) {
            QWidget* focusedAfterTab = nullptr;
            h.onModal([&](controls::VForm* f) {
                Activate(f);
                QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
                focusedAfterTab = f->focusWidget();
                f->close();
            });
            h.main()->quitItem()->trigger();
            QCOMPARE(focusedAfterTab, quit->Button2);
        }
        h.onModal([&](controls::VForm* f) {
            Activate(f);
            QTest::keyClick(f->focusWidget(), Qt::Key_Return);
            if (f->isVisible()) f->done(99);
        });
        h.main()->quitItem()->trigger();
        QCOMPARE(quit->modalResult(), controls::kModalCancel);
        QCOMPARE(h.endRequests, 0);
        QVERIFY(h.main()->isVisible());
    }

    void closeBoxGoesOn() {
        AppHarness h;
        h.show();
        h.onModal([](controls::VForm* f) { f->close(); });
        h.main()->quitItem()->trigger();
        QCOMPARE(h.forms().QuitPrompt->modalResult(), controls::kModalCancel);
        QVERIFY(!h.forms().QuitPrompt->isVisible());
        QCOMPARE(h.endRequests, 0);
        QVERIFY(h.main()->isVisible());
    }

    // The real end: "Yes" in the running program with an edited, unsaved hero. The message
    // loop ends without another question, the save keeps its bytes, and taking the windows
    // down writes the settings file.
    void yesEndsTheRunningProgram() {
        SaveFixture save{".GM1"};
        save.setName(0, "Ardent");
        save.setSkills(0, {5, 1, 2, 3});
        AppHarness h;
        h.show();
        h.openSave(QString::fromStdString(save.path()));
        TMainForm* m = h.main();
        QCOMPARE(m->attackBox()->text(), QStringLiteral("5"));
        m->attackBox()->setText(QStringLiteral("42"));
        QCOMPARE(h.panel(1), QStringLiteral("Modified: Yes"));
        const auto before = save.bytes();
        const QString setup = QDir(h.startFolder()).filePath(QStringLiteral("Setup.Tuv"));
        QFile::remove(setup);

        h.forms().endProgram = [] { QCoreApplication::quit(); };
        QStringList asked;
        h.onModal([&](controls::VForm* f) {
            asked << f->windowTitle();
            if (f == h.forms().QuitPrompt)
                QTest::mouseClick(h.forms().QuitPrompt->Button2, Qt::LeftButton);
            else
                f->done(2);
        });
        QTimer::singleShot(0, m, [m] { m->quitItem()->trigger(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        const int code = h.app().run();
        watchdog.stop();

        QCOMPARE(code, 0);
        QCOMPARE(asked, QStringList{"End Program"});
        QCOMPARE(h.forms().QuitPrompt->modalResult(), controls::kModalCancel);
        QVERIFY(!QFile::exists(setup));
        h.destroy();
        QVERIFY(QFile::exists(setup));
        QCOMPARE(save.bytes(), before);
        QCOMPARE(h.errors, QStringList());
    }
};

QTEST_MAIN(InfoDialogsTest)
#include "tst_InfoDialogs.moc"
