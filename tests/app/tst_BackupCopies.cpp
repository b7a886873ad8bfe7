// SPDX-License-Identifier: MIT
// The Backups window: a save edited over two runs, its copies listed newest first with what
// each differs in from the save as it is now, the first copy put back and the save the
// original again; the window opens the second time as it did the first.
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/OpenedSave.h"
#include "controls/VEdit.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/PutBackPrompt.h"
#include "savefile/Backups.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <filesystem>

using namespace testfixture;

namespace {

template <typename Control> Control* Find(QWidget* window, const char* name) {
    return window->findChild<Control*>(QString::fromLatin1(name));
}

// Takes the URLs the program asks the desktop to open, in its place.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class BackupCopiesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void menuEntry() {
        AppHarness h;
        TMainForm* m = h.main();
        const QList<QAction*> file = m->fileMenu()->actions();
        QCOMPARE(file.value(file.indexOf(m->townsItem()) + 1), m->backupsItem());
        QCOMPARE(m->backupsItem()->text(), QStringLiteral("&Backups..."));
        QVERIFY(!m->backupsItem()->isEnabled());
        SaveFixture save(".GM1");
        KnownHeroes(save);
        h.show();
        h.openSave(QString::fromStdString(save.path()));
        QVERIFY(m->backupsItem()->isEnabled());
    }

    void putTheFirstCopyBack() {
        OpenedSave o(".GX2");
        const Bytes original = o.save.bytes();
        o.m->attackBox()->setText(QStringLiteral("9"));
        o.m->saveChangesButton()->click();
        QCOMPARE(o.h.panel(0), QStringLiteral("Skills and armies saved"));
        // The next run writes again: its copy holds the first run's attack.
        savefile::SetBackupFolder(savefile::BackupFolder());
        o.m->attackBox()->setText(QStringLiteral("12"));
        o.m->knowledgeBox()->setText(QStringLiteral("8"));
        o.m->saveChangesButton()->click();
        const Bytes edited = o.save.bytes();

        int shown = 0;
        QStringList asked; // what "Put this copy back?" listed, each time it asked
        o.h.onModal([&](controls::VForm* form) {
            if (auto* question = qobject_cast<TPutBackPrompt*>(form)) {
                // Every showing opens on the answer that writes nothing.
                QCOMPARE(question->focusWidget(), question->KeepButton);
                asked << question->Changes->toPlainText();
                QTest::mouseClick(asked.size() == 1 ? question->KeepButton
                                                    : question->PutBackButton,
                                  Qt::LeftButton);
                return;
            }
            auto* window = qobject_cast<TBackupCopies*>(form);
            QVERIFY(window);
            ++shown;
            auto* list = Find<QListWidget>(window, "Copies");
            auto* changes = Find<QPlainTextEdit>(window, "Changes");
            QCOMPARE(window->focusWidget(), list);
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(changes->toPlainText(), QStringLiteral("Hero0: attack 9 → 12\n"
                                                            "Hero0: knowledge 3 → 8"));
            list->setCurrentRow(1); // the oldest: the save as it was
            QCOMPARE(changes->toPlainText(), QStringLiteral("Hero0: attack 5 → 12\n"
                                                            "Hero0: knowledge 3 → 8"));
            QTest::mouseClick(Find<QPushButton>(window, "PutBack"), Qt::LeftButton);
            // "Keep the save": nothing is written and the window stays.
            QVERIFY(window->isVisible());
            QCOMPARE(o.save.bytes(), edited);
            QTest::mouseClick(Find<QPushButton>(window, "PutBack"), Qt::LeftButton);
        });
        o.m->backupsItem()->trigger();
        QCOMPARE(shown, 1);
        // It lists what putting the copy back changes: the save as it is now, to the copy.
        const QString changes = QStringLiteral("Hero0: attack 12 → 5\nHero0: knowledge 8 → 3");
        QCOMPARE(asked, (QStringList{changes, changes}));
        COMPARE_BYTES(o.save.bytes(), original);
        QVERIFY2(o.h.panel(0).startsWith(QStringLiteral("The copy of ")), qPrintable(o.h.panel(0)));
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("5")); // the window reads the save again
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: No"));

        // Putting back can be undone: the save as it was just before is the newest copy. The
        // second showing opens on the list again, on the newest copy.
        o.h.onModal([&](controls::VForm* form) {
            auto* window = qobject_cast<TBackupCopies*>(form);
            ++shown;
            auto* list = Find<QListWidget>(window, "Copies");
            QCOMPARE(window->focusWidget(), list);
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(Find<QPlainTextEdit>(window, "Changes")->toPlainText(),
                     QStringLiteral("Hero0: attack 12 → 5\nHero0: knowledge 8 → 3"));
            QVERIFY(savefile::ListBackups(o.save.path()).front().path.size() > 0);
            QCOMPARE(SaveFixture::readFile(savefile::ListBackups(o.save.path()).front().path),
                     edited);
            list->setCurrentRow(2);
            QCOMPARE(Find<QPlainTextEdit>(window, "Changes")->toPlainText(),
                     QStringLiteral("The save is as this copy is."));
            QTest::keyClick(window, Qt::Key_Escape);
        });
        o.m->backupsItem()->trigger();
        QCOMPARE(shown, 2);
        COMPARE_BYTES(o.save.bytes(), original);
    }

    // "Open the Backups folder" shows the picked copy's folder, this save's in Backups, in the
    // desktop's file manager; with no folder yet it says so.
    void openTheFolder() {
        OpenedSave o(".GM1");
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QString said;
        auto openFolder = [&](controls::VForm* form) {
            QTest::mouseClick(Find<QPushButton>(form, "OpenFolder"), Qt::LeftButton);
            said = Find<QLabel>(form, "Message")->text();
            QVERIFY(form->isVisible());
            QTest::keyClick(form, Qt::Key_Escape);
        };
        o.h.onModal(openFolder);
        QVERIFY(!QFileInfo::exists(QFile::decodeName(savefile::BackupFolder().c_str())));
        o.m->backupsItem()->trigger();
        QCOMPARE(said, QStringLiteral("There is no Backups folder yet."));
        QCOMPARE(catcher.opened, QList<QUrl>());

        o.m->attackBox()->setText(QStringLiteral("9"));
        o.m->saveChangesButton()->click(); // the first copy
        o.h.onModal(openFolder);
        o.m->backupsItem()->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(said, QString());
        const std::string copy = savefile::ListBackups(o.save.path()).front().path;
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(
                                     QFileInfo(QFile::decodeName(copy.c_str())).absolutePath())});
    }

    // No copy yet: said so, nothing to put back, and Close focused, the second time too.
    void noCopiesYet() {
        OpenedSave o(".GM1");
        int shown = 0;
        o.h.onModal([&](controls::VForm* form) {
            ++shown;
            QCOMPARE(form->focusWidget(), Find<QPushButton>(form, "Close"));
            QVERIFY(!Find<QPushButton>(form, "PutBack")->isEnabled());
            QVERIFY(form->findChild<QLabel*>(QStringLiteral("Message"))
                        ->text()
                        .startsWith(QStringLiteral("No copies of this save yet")));
            QTest::keyClick(form, Qt::Key_Escape);
        });
        o.m->backupsItem()->trigger();
        o.m->backupsItem()->trigger();
        QCOMPARE(shown, 2);
    }

    void onlyThisSavesCopies_data() {
        QTest::addColumn<bool>("linked"); // the save's folder of copies is a link
        QTest::newRow("a save of the same name elsewhere has copies") << false;
        QTest::newRow("the save's folder of copies is a link") << true;
    }

    // The window lists the open save's own copies only: another save of its name keeps its
    // own, and a folder of copies that is a link is said so, not followed.
    void onlyThisSavesCopies() {
        QFETCH(bool, linked);
        OpenedSave o(".GM1");
        SaveFixture other(".GM1"); // "SAVE.GM1" in another folder
        KnownHeroes(other);
        QTemporaryDir outside;
        const std::string own =
            savefile::BackupFolder() + "/" + savefile::CopiesFolderName(o.save.path());
        if (linked) {
            std::filesystem::create_directories(savefile::BackupFolder());
            std::filesystem::copy_file(
                o.save.path(), outside.filePath("SAVE 2026-01-01 00-00-00.GM1").toStdString());
            std::filesystem::create_directory_symlink(outside.path().toStdString(), own);
        } else {
            const savefile::HeroFields values{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {9, 9, 9, 9}};
            QVERIFY(savefile::WriteHeroFields(other.path(), 0, values).ok());
            QCOMPARE(savefile::ListBackups(other.path()).size(), std::size_t(1));
        }
        int shown = 0;
        o.h.onModal([&](controls::VForm* form) {
            ++shown;
            QCOMPARE(Find<QListWidget>(form, "Copies")->count(), 0);
            QVERIFY(!Find<QPushButton>(form, "PutBack")->isEnabled());
            QCOMPARE(form->focusWidget(), Find<QPushButton>(form, "Close"));
            const QString message = Find<QLabel>(form, "Message")->text();
            if (linked)
                QCOMPARE(message, QString::fromStdString(own) +
                                      QStringLiteral(" is a link, and the editor never keeps "
                                                     "copies through a link; its copies are not "
                                                     "listed."));
            else
                QVERIFY2(message.startsWith(QStringLiteral("No copies of this save yet")),
                         qPrintable(message));
            QTest::keyClick(form, Qt::Key_Escape);
        });
        o.m->backupsItem()->trigger();
        QCOMPARE(shown, 1);
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files).size(), linked ? 1 : 0);
    }
};

QTEST_MAIN(BackupCopiesTest)
#include "tst_BackupCopies.moc"
