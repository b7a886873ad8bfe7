// SPDX-License-Identifier: MIT
// Start-up, the no-file state, the folder stored in "Setup.Tuv", the menu keys and the
// mouse-over texts of the main window.
#include "app/SaveChangesPrompt.h"
#include "common/AppHarness.h"
#include "common/EventSpy.h"
#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "controls/VUpDown.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"
#include "spells/SpellsList.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using testfixture::AppHarness;
using testfixture::EventSpy;

// Starts the program in a harness and checks what a user meets before any save is open: what is
// loaded, which windows exist, and what the controls and status panels show. Apart from the
// extension-icon and mask checks, each test builds its own AppHarness, optionally handing it the
// bytes of the settings file, and reads the result through the main window. Functions ending in
// _data feed rows to the test of the same name. A test that may open a modal window installs its
// onModal handler before the action, because that handler has to close the window.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the other slots. The extension-icon test builds no harness of
    // its own, yet reads the application's style.
    void initTestCase() { Application::InitialiseApplication(); }

    // Start-up leaves sound to the first music or click, and pictures to ready pixels: no
    // sound library and no image format plugin is in the process once the window is up.
    void startUpLoadsNoSoundOrImageLibrary() {
        // Qt Test runs slots in the order of their declaration, so this check stays first: a
        // library loaded by an earlier test could still be mapped into the process and would fail
        // it.
        AppHarness h;
        h.show();
        // On Linux this lists the files mapped into the process, so it shows libraries linked in
        // as well as those loaded later as plugins.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QString mapped = QString::fromLocal8Bit(maps.readAll());
        // Names are matched as parts of a path, so a version suffix does not matter. The entries
        // between slashes are plugin folders: a single plugin from one of them is enough to fail.
        for (const char* library : {"libQt6Multimedia", "libfluidsynth", "libasound", "libpulse",
                                    "libQt6Svg", "/imageformats/", "/iconengines/"})
            QVERIFY2(!mapped.contains(QLatin1String(library)), library);
    }

    // The menu bar's extension icons, fetched only when drawn, are the platform style's own.
    void extensionIconsAreTheStyles_data() {
        // The enum travels as an int and is cast back in the test. The third row checks an icon
        // that is not one of the two extension icons.
        QTest::addColumn<int>("which");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("another icon") << int(QStyle::SP_DialogOkButton);
    }
    void extensionIconsAreTheStyles() {
        QFETCH(int, which);
        const auto pixmap = QStyle::StandardPixmap(which);
        auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        // Stops here if the style is no proxy, before the null pointer would be used.
        QVERIFY(proxy);
        const QIcon ours = proxy->standardIcon(pixmap);
        const QIcon base = proxy->baseStyle()->standardIcon(pixmap);
        // Two null icons would both report no sizes and compare equal, so both must be real before
        // the comparisons mean anything.
        QVERIFY(!base.isNull());
        QVERIFY(!ours.isNull());
        QCOMPARE(ours.availableSizes(), base.availableSizes());
        // Compared as images, because it is the pixels that must agree and not the identity of the
        // pixmaps.
        for (int size : {16, 32})
            QCOMPARE(ours.pixmap(size).toImage(), base.pixmap(size).toImage());
    }

    // Start-up makes the main window and the settings, which restore the sounds; every other
    // window is made the first time something asks for it, once. All go in the reverse order
    // of their making, and none is made after that (Backups here is never asked for).
    void windowsAreMadeWhenFirstAskedAndDestroyedInReverse() {
        AppHarness h;
        // Reads the live window list at each call, so the same helper gives the order of making at
        // different moments of the test.
        const auto made = [&h] {
            QStringList names;
            for (QWidget* w : h.app().windows())
                names << w->metaObject()->className();
            return names;
        };
        QCOMPARE(made(), (QStringList{"TMainForm", "TSettings"}));
        AppForms& f = h.forms();
        // made() only looks. If it created a window, TBackupCopies would turn up in the list
        // compared further down.
        QVERIFY(!f.QuitPrompt.made() && !f.AboutEditor.made() && !f.AboutMakers.made() &&
                !f.SpellsList.made() && !f.SaveChangesPrompt.made() && !f.ReadmeForm.made() &&
                !f.HeroDetails.made() && !f.Kingdoms.made() && !f.Towns.made() &&
                !f.BackupCopies.made());

        // The conversion to a pointer is what makes the window. Towns is asked for first and
        // therefore stands third, after the two made at start-up.
        QWidget* towns = f.Towns;
        QCOMPARE(static_cast<QWidget*>(f.Towns.made()), towns);
        // A braced list is evaluated from left to right, so this order is the order of making. Of
        // the ten requests, Towns and the second Kingdoms find an existing window; the other eight
        // bring the total from three to eleven.
        const QList<QWidget*> asked{
            f.Kingdoms,          f.QuitPrompt, f.AboutEditor, f.AboutMakers, f.SpellsList,
            f.SaveChangesPrompt, f.ReadmeForm, f.Towns,       f.HeroDetails, f.Kingdoms};
        QCOMPARE(asked.front(), asked.back()); // asked again, the same window
        QCOMPARE(asked[7], towns);
        QCOMPARE(made(), (QStringList{"TMainForm", "TSettings", "TTowns", "TKingdoms",
                                      "TQuitPrompt", "TAboutEditor", "TAboutMakers", "TSpellsList",
                                      "TSaveChangesPrompt", "TReadmeForm", "THeroDetails"}));
        QStringList captions;
        for (QWidget* w : h.app().windows())
            captions << w->windowTitle();
        // Skips the main window, whose title is checked in startsInTheNoFileState.
        QCOMPARE(captions.mid(1),
                 (QStringList{"Settings", "Towns", "Kingdoms", "End Program", "About Editor",
                              "Information about Kaarnikka Software", "Spell Book", "Save changes?",
                              "README", "Hero details"}));
        // Being made must not show a window; index 0, the main window, is left out.
        for (std::size_t i = 1; i < h.app().windows().size(); ++i)
            QVERIFY(!h.app().windows()[i]->isVisible());

        QStringList destroyed;
        for (QWidget* w : h.app().windows()) {
            // The name is taken now and captured by value: destroyed is emitted from the QObject
            // destructor, when the object no longer reports its own class.
            const QString name = w->metaObject()->className();
            connect(w, &QObject::destroyed, this, [&destroyed, name] { destroyed << name; });
        }
        // Taken before the windows go, since the list is empty afterwards.
        const QStringList creation = made();
        h.app().destroyWindows();
        QCOMPARE(destroyed, QStringList(creation.rbegin(), creation.rend()));
        // The form pointers read null after the destruction instead of pointing at dead windows.
        QVERIFY(!f.MainForm && !f.Settings);
        // Neither one made nor one never asked for comes back.
        QVERIFY(!f.Towns.get() && !f.BackupCopies.get());
        QVERIFY(h.app().windows().empty());
    }

    // The window's icon is not made before the first frame; it comes once that is drawn, in
    // its five sizes.
    void iconComesAfterTheFirstFrame() {
        AppHarness h;
        TMainForm* m = h.main();
        // The attribute tells whether this window was given an icon of its own. windowIcon() would
        // not do, as it can fall back to the application's icon.
        QVERIFY(!m->testAttribute(Qt::WA_SetWindowIcon));
        bool painted = false, iconBeforePaint = false;
        QList<QSize> sizes;
        // Notes at the moment of a paint event whether the icon was already there, which cannot be
        // told once the loop has ended.
        EventSpy paints(m, QEvent::Paint, [&] {
            painted = true;
            iconBeforePaint = m->testAttribute(Qt::WA_SetWindowIcon);
        });
        QTimer poll;
        // Runs inside the program's event loop and ends it with code 0 as soon as the icon is set,
        // after copying its sizes.
        connect(&poll, &QTimer::timeout, m, [&] {
            if (!m->testAttribute(Qt::WA_SetWindowIcon)) return;
            sizes = m->windowIcon().availableSizes();
            QCoreApplication::quit();
        });
        poll.start(5);
        // Without an icon the poll would wait forever. After ten seconds the loop ends with 99
        // instead, which fails the comparison with 0.
        QTimer::singleShot(10000, m, [] { QCoreApplication::exit(99); });
        QCOMPARE(h.app().run(), 0);
        QVERIFY(painted);
        QVERIFY(!iconBeforePaint);
        QCOMPARE(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    }

    // The window is never shown here, so the values are those set while it was built.
    void startsInTheNoFileState() {
        AppHarness h;
        TMainForm* m = h.main();
        QCOMPARE(m->windowTitle(), QStringLiteral(" Heroes II Valmora (No File)"));
        QCOMPARE(m->client()->size(), QSize(592, 407));
        // Both sides use the canonical path, so a temporary folder reached through a symbolic link
        // still compares equal.
        QCOMPARE(m->startFolderLabel()->text(), QDir(h.startFolder()).canonicalPath());
        QCOMPARE(m->BrowsingFolder(), QDir(h.startFolder()).canonicalPath());
        QCOMPARE(h.panel(0), TMainForm::kDefaultHint);
        QCOMPARE(h.panel(1), QString());
        QCOMPARE(m->heroList()->count(), 0);
        // Collects the controls that edit a hero, with the skill and army controls added below, so
        // that one loop can check that all of them are disabled.
        QList<QWidget*> editing{m->heroList(), m->spellsButton(), m->abandonChangesButton(),
                                m->saveChangesButton()};
        for (auto& s : m->skills()) {
            QCOMPARE(s.edit->text(), QStringLiteral("0"));
            editing << s.edit << s.spinner;
        }
        for (auto& s : m->army()) {
            QCOMPARE(s.count->text(), QStringLiteral("0"));
            // Nothing is selected although the 67 entries are already filled in. That differs from
            // "No creature", which is an entry of its own at index 40.
            QCOMPARE(s.list->currentIndex(), -1);
            QCOMPARE(s.list->count(), 67);
            editing << s.count << s.list << s.spinner;
        }
        for (QWidget* w : editing)
            QVERIFY2(!w->isEnabled(), qPrintable(w->metaObject()->className()));
        QVERIFY(!m->saveChangesItem()->isEnabled());
        QVERIFY(!m->abandonChangesItem()->isEnabled());
        QVERIFY(m->settingsItem()->isEnabled());
        // isVisibleTo(m) asks whether the control would appear if the main window were shown, so
        // it has a meaning even while the window is hidden.
        QVERIFY(!m->openSave()->isVisible() && !m->startFolderLabel()->isVisibleTo(m));
        QVERIFY(!m->shownHeroList()->isVisibleTo(m));
        QCOMPARE(m->creatureList(0)->itemText(40), QStringLiteral("No creature"));
        QCOMPARE(m->creatureList(4)->itemText(0), QStringLiteral("Archer"));
        QCOMPARE(m->saveChangesButton()->geometry(), QRect(456, 354, 121, 25));
        QCOMPARE(m->countBox(1)->geometry(), QRect(290, 217, 34, 21));
        // The status line closes the client area exactly: 388 + 19 = 407, the client height
        // checked above, at the full width of 592.
        QCOMPARE(m->statusLine()->geometry(), QRect(0, 388, 592, 19));
    }

    void storedFolder_data() {
        QTest::addColumn<QByteArray>("tail"); // the bytes from offset 7 on, after the folder
        QTest::addColumn<bool>("expectFolder");
        QTest::addColumn<bool>("expectError");
        QTest::newRow("folder alone") << QByteArray() << true << false;
        QTest::newRow("0xFF ends it") << QByteArray("\xFF/nonexistent") << true << false;
        // The length is given because the text begins with a zero byte, where a plain C string
        // would end: one zero and seven letters make 8.
        QTest::newRow("zero byte ends it") << QByteArray("\0garbage", 8) << true << false;
        // No real folder is put in front of this tail, so the tail itself is the stored folder.
        QTest::newRow("cannot be entered") << QByteArray("/no/such/folder") << false << true;
    }

    // The folder text starts at byte 7; what follows it decides how much of it counts.
    void storedFolder() {
        QFETCH(QByteArray, tail);
        QFETCH(bool, expectFolder);
        QFETCH(bool, expectError);
        // Declared before the harness and so removed after it, since the program makes this folder
        // its current one.
        QTemporaryDir saves;
        // Seven bytes, offsets 0 to 6, so the text appended next starts at offset 7. The explicit
        // length keeps the zero bytes inside.
        QByteArray setup("\xFF\x00\x00\x00\xFF\x01\x00", 7);
        if (expectFolder) setup += QFile::encodeName(QDir(saves.path()).canonicalPath());
        setup += tail;
        AppHarness h(setup);
        const QString start = QDir(h.startFolder()).canonicalPath();
        const QString expected = expectFolder ? QDir(saves.path()).canonicalPath() : start;
        // A usable folder moves both the browser and the process's current folder. The start
        // folder label keeps the folder the program was started in.
        QCOMPARE(h.main()->BrowsingFolder(), expected);
        QCOMPARE(QDir::currentPath(), expected);
        QCOMPARE(h.main()->startFolderLabel()->text(), start);
        QCOMPARE(h.errors.size(), expectError ? 1 : 0);
        if (expectError) QVERIFY(h.errors.first().endsWith(QLatin1Char('.')));
    }

    void aStoredFolderThatCannotBeEnteredSaysWhy_data() {
        QTest::addColumn<QString>("name"); // inside a temporary folder that holds a file "plain"
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "gone"
                                 << "it does not exist";
        QTest::newRow("a file") << "plain"
                                << "it is not a folder";
        // The path runs through a file, so nothing can exist below it; the reason is the same as
        // for a missing folder.
        QTest::newRow("a file on the way") << "plain/sub"
                                           << "it does not exist";
    }

    void aStoredFolderThatCannotBeEnteredSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir base;
        // The file has to exist before the harness is built, because the stored folder is tried
        // during start-up.
        QFile plain(QDir(base.path()).filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString path = QDir(base.path()).filePath(name);
        AppHarness h(QByteArray("\xFF\x00\x00\x00\xFF\x01\x00", 7) + QFile::encodeName(path));
        // Comparing the whole list also shows that the failure is reported once and nothing else
        // is.
        QCOMPARE(h.errors,
                 QStringList{QStringLiteral("Cannot open the folder %1: %2.").arg(path, reason)});
        QCOMPARE(h.main()->BrowsingFolder(), QDir(h.startFolder()).canonicalPath());
    }

    void shortOrMissingSettingsLeaveTheBrowser_data() {
        QTest::addColumn<QByteArray>("content");
        // Seven bytes end exactly where the folder text would begin, three end before that, and
        // the last row has none. None of them is an error: the browser stays in the start folder.
        QTest::newRow("seven bytes") << QByteArray("\xFF\x00\x00\x00\xFF\x01\x00", 7);
        QTest::newRow("three bytes") << QByteArray("\xFF\x00\x00", 3);
        QTest::newRow("empty") << QByteArray();
    }

    void shortOrMissingSettingsLeaveTheBrowser() {
        QFETCH(QByteArray, content);
        AppHarness h(content);
        QCOMPARE(h.main()->BrowsingFolder(), QDir(h.startFolder()).canonicalPath());
        QVERIFY(h.errors.isEmpty());
    }

    // Builds a folder whose path is exactly 255 long, stores it with four more bytes behind it and
    // no terminator, and expects the browser to arrive there.
    void aFolderTextIsCutAt255Bytes() {
        // 255 bytes name an existing folder only when cut exactly there.
        QTemporaryDir base;
        QString folder = QDir(base.path()).canonicalPath();
        // Grows in steps of 11 and stops between 240 and 250, which leaves room for a last part of
        // at least four letters. From 245, for example, a slash and 9 letters reach 255.
        while (folder.size() < 240)
            folder += QStringLiteral("/abcdefghij");
        folder += QStringLiteral("/") + QString(255 - folder.size() - 1, QLatin1Char('x'));
        QCOMPARE(folder.size(), 255);
        QVERIFY(QDir().mkpath(folder));
        QByteArray setup("\xFF\x00\x00\x00\xFF\x01\x00", 7);
        // The stored text is 259 bytes long. One byte more or less than 255 would name a folder
        // that was not created.
        setup += QFile::encodeName(folder) + QByteArray("yyyy");
        AppHarness h(setup);
        QCOMPARE(h.main()->BrowsingFolder(), folder);
    }

    void altKeysOfTheMenu() {
        AppHarness h;
        h.show();
        TMainForm* m = h.main();
        QStringList shown;
        // Records the title and closes the window at once; otherwise the key click would not
        // return from the modal window.
        h.onModal([&](controls::VForm* f) {
            shown << f->windowTitle();
            f->done(1);
        });
        m->attackBox()->setEnabled(true); // a box with the focus must not receive the letters
        m->attackBox()->setFocus();
        QTest::keyClick(m->attackBox(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(shown, QStringList{"Settings"});
        // With no file open, these three keys open no window and, as the check of the box shows,
        // type nothing either.
        for (Qt::Key key : {Qt::Key_Y, Qt::Key_S, Qt::Key_A})
            QTest::keyClick(m->attackBox(), key, Qt::AltModifier);
        QCOMPARE(shown, QStringList{"Settings"});
        QCOMPARE(m->attackBox()->text(), QStringLiteral("0"));
        QVERIFY(h.errors.isEmpty());
    }

    void mouseOverTexts() {
        AppHarness h;
        h.show();
        TMainForm* m = h.main();
        // The viewport is the part of a list that receives mouse events. The hint is awaited,
        // since it may change only after the event has been processed.
        QTest::mouseMove(m->saveList()->viewport(), QPoint(20, 20));
        QTRY_COMPARE(h.panel(0), TMainForm::kFileHint);
        // A bare spot of the client area brings the default hint back, so the next list has to set
        // its own.
        QTest::mouseMove(m->client(), QPoint(4, 170));
        QTRY_COMPARE(h.panel(0), TMainForm::kDefaultHint);
        QTest::mouseMove(m->folderList()->viewport(), QPoint(20, 20));
        QTRY_COMPARE(h.panel(0), TMainForm::kDirectoryHint);
        QTest::mouseMove(m->logo(), QPoint(30, 30));
        QTRY_COMPARE(h.panel(0), TMainForm::kDefaultHint);
    }

    void closingTheMainWindowEndsTheProgramWithoutAsking() {
        AppHarness h;
        h.show();
        h.main()->attackBox()->setEnabled(true);
        // Leaves a changed value in the box, so that closing has something it could ask about.
        h.main()->attackBox()->setText(QStringLiteral("7"));
        int asked = 0;
        // Not expected to run. It counts and closes a question if one does appear, so the test
        // fails on the count instead of waiting.
        h.onModal([&](controls::VForm* f) {
            ++asked;
            f->done(2);
        });
        QVERIFY(h.main()->close());
        QCOMPARE(h.endRequests, 1);
        QCOMPARE(asked, 0);
    }

    void filterListSetsTheMask() {
        AppHarness h;
        // The blank at the end belongs to the mask; the rows of masks_data use the same string.
        QCOMPARE(h.main()->saveList()->mask(), QStringLiteral("*.gm?;*.gx? "));
        QCOMPARE(h.main()->fileFilter()->count(), 4);
    }

    void masks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("matches");
        // With the next row this shows that masks are split at the semicolon, that letter case is
        // ignored, and that the blank after the second mask does not count.
        QTest::newRow("gm1") << "SAVE.GM1"
                             << "*.gm?;*.gx? " << true;
        QTest::newRow("gxc lower") << "camp.gxc"
                                   << "*.gm?;*.gx? " << true;
        // A question mark stands for exactly one character: GM10 has one too many here, and
        // SAVE.GM further down has one too few.
        QTest::newRow("gm10") << "SAVE.GM10"
                              << "*.gm?;*.gx? " << false;
        QTest::newRow("txt") << "notes.txt"
                             << "*.gm?;*.gx? " << false;
        QTest::newRow("all with dot") << "notes.txt"
                                      << "*.*" << true;
        // "*.*" accepts every name, even one without a dot, so it is not read literally.
        QTest::newRow("all without dot") << "README"
                                         << "*.*" << true;
        QTest::newRow("original only") << "SAVE.GX1"
                                       << "*.gm?" << false;
        QTest::newRow("several dots") << "my.old.save.gm1"
                                      << "*.gm?" << true;
        QTest::newRow("too short") << "SAVE.GM"
                                   << "*.gm?" << false;
        // The star takes EROE and the question mark takes M; the remaining letters match without
        // regard to case.
        QTest::newRow("star inside") << "HEROES.GM1"
                                     << "h*s.g?1" << true;
        // Brackets stand for themselves. Read as a character class, the mask would refuse this
        // name and accept the a.GM1 of the next row.
        QTest::newRow("brackets are plain") << "[a].GM1"
                                            << "[a].gm?" << true;
        QTest::newRow("brackets are no class") << "a.GM1"
                                               << "[a].gm?" << false;
        QTest::newRow("non-ASCII case") << "\u00C4IJ\u00C4.GM1"
                                        << "\u00E4ij\u00E4.gm?" << true;
        // Both halves are blank, and a blank mask matches nothing instead of everything.
        QTest::newRow("blank mask") << "SAVE.GM1"
                                    << " ; " << false;
    }

    void masks() {
        QFETCH(QString, name);
        QFETCH(QString, mask);
        QFETCH(bool, matches);
        QCOMPARE(controls::MatchesMask(name, mask), matches);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(StartUpTest)
#include "tst_StartUp.moc"
