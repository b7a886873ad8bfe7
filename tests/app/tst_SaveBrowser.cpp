// SPDX-License-Identifier: MIT
// The save browser through its real controls: which entries it lists, names that are not
// UTF-8, and the mouse and keys that open the selected file.
#include "common/AppHarness.h"
#include "common/OpenedSave.h"
#include "common/SaveFixture.h"
#include "controls/Folders.h"
#include "controls/SaveBrowser.h"
#include "controls/VEdit.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using testfixture::AppHarness;
using testfixture::KnownHeroes;
using testfixture::OpenedSave;
using testfixture::SaveFixture;

namespace {

QByteArray Native(const std::filesystem::path& path) {
    return QByteArray::fromStdString(path.native());
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

QStringList Rows(const QAbstractItemView* list) {
    QStringList rows;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, 0).data().toString().trimmed();
    return rows;
}

void DoubleClickRow(QAbstractItemView* list, const QString& text) {
    const auto items = testfixture::RowsShowing(list, text);
    QVERIFY2(items.size() == 1, qPrintable(QStringLiteral("not listed once: ") + text));
    const QPoint at = list->visualRect(items.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The filter list's row, picked from the keyboard as a user would.
void PickFilter(QComboBox* filter, int row) {
    filter->setFocus(Qt::TabFocusReason);
    QTest::keyClick(filter, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(filter->currentIndex(), row);
}

} // namespace

class SaveBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void aNameThatIsNotUtf8OpensThatVeryFile_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("hero");
        QTest::addColumn<bool>("named"); // on the command line, instead of double-clicked
        for (const bool named : {false, true}) {
            const char* how = named ? ", named" : ", double-clicked";
            QTest::addRow("Latin-1 byte%s", how)
                << QStringLiteral("a\u00FF.GM1") << QByteArray("LATIN") << named;
            QTest::addRow("replacement character%s", how)
                << QStringLiteral("a\uFFFD.GM1") << QByteArray("REPLACEMENT") << named;
        }
    }

    // Two names that decode alike once the stray byte is replaced: each row shows, opens
    // and saves its own file.
    void aNameThatIsNotUtf8OpensThatVeryFile() {
        QFETCH(QString, shown);
        QFETCH(QByteArray, hero);
        QFETCH(bool, named);
        SaveFixture latin(".GM1", -1, "a\xff");
        KnownHeroes(latin);
        latin.setName(0, "REPLACEMENT");
        const std::filesystem::path replacement = latin.folder() / "a\xef\xbf\xbd.GM1";
        std::filesystem::copy_file(latin.path(), replacement);
        latin.setName(0, "LATIN");
        const std::filesystem::path latinPath = latin.path();
        const std::filesystem::path chosen = hero == "LATIN" ? latinPath : replacement;
        const std::filesystem::path other = hero == "LATIN" ? replacement : latinPath;
        const std::string otherBefore = ReadAll(other);

        AppHarness h;
        h.show();
        TMainForm* m = h.main();
        m->folderList()->setNativeDirectory(Native(latin.folder()));
        QCOMPARE(Rows(m->saveList()),
                 (QStringList{QStringLiteral("a\u00FF.GM1"), QStringLiteral("a\uFFFD.GM1")}));
        if (named)
            m->openNamedSave(Native(chosen));
        else
            DoubleClickRow(m->saveList(), shown);
        QCOMPARE(m->heroList()->currentText(), QString::fromLatin1(hero));
        QVERIFY(m->windowTitle().endsWith(QLatin1Char('/') + shown + QLatin1Char(')')));

        m->attackBox()->setFocus(Qt::MouseFocusReason);
        m->attackBox()->selectAll();
        QTest::keyClicks(m->attackBox(), QStringLiteral("42"));
        QTest::mouseClick(m->saveChangesButton(), Qt::LeftButton);
        QCOMPARE(h.panel(0), QStringLiteral("Skills and armies saved"));
        QCOMPARE(int(ReadAll(chosen).at(std::size_t(latin.field(0, SaveFixture::kSkills)))), 42);
        QVERIFY(ReadAll(other) == otherBefore);
        QVERIFY(h.errors.isEmpty());
    }

    // A folder whose name is not UTF-8, stored in "Setup.Tuv": entered at start-up, shown
    // readably, its saves opened, and written back byte for byte at the end of the run.
    void aFolderNameThatIsNotUtf8IsKeptByteForByte() {
        SaveFixture save(".GM1");
        KnownHeroes(save);
        const std::filesystem::path folder = save.folder() / "Pelit \xe4";
        std::filesystem::create_directory(folder);
        std::filesystem::rename(save.path(), folder / "SAVE.GM1");
        const QByteArray settings = QByteArray("\xFF\x00\x00\x00\xFF\x01\x00", 7);
        AppHarness h(settings + Native(folder));
        TMainForm* m = h.main();
        QCOMPARE(m->NativeBrowsingFolder(), Native(folder));
        QVERIFY(m->folderLabel()->toolTip().endsWith(QStringLiteral("/Pelit \u00E4")));
        QCOMPARE(Native(std::filesystem::current_path()), Native(folder));

        h.show();
        DoubleClickRow(m->saveList(), QStringLiteral("SAVE.GM1"));
        QCOMPARE(m->heroList()->currentText(), QStringLiteral("Hero0"));
        QCOMPARE(m->openSavePath(), (folder / "SAVE.GM1").native());
        QVERIFY(h.errors.isEmpty());

        const QString setupTuv = QDir(h.startFolder()).filePath(QStringLiteral("Setup.Tuv"));
        h.destroy();
        QFile written(setupTuv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), settings + Native(folder));
    }

    // Typing in the folder list jumps to the folder whose name starts with what was typed,
    // as in any list; the rows' indentation is not part of the name.
    void typingPicksAFolderByName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::newRow("a letter") << "b"
                                  << "beta";
        QTest::newRow("a longer start") << "br"
                                        << "bravo";
        QTest::newRow("either case") << "BR"
                                     << "bravo";
        QTest::newRow("the letter again steps on") << "bb"
                                                   << "bravo";
    }

    void typingPicksAFolderByName() {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QTemporaryDir games;
        for (const char* name : {"alpha", "beta", "bravo", "charlie"})
            QVERIFY(QDir(games.path()).mkdir(QString::fromLatin1(name)));
        AppHarness h;
        h.show();
        controls::DirectoryList* folders = h.main()->folderList();
        folders->setDirectory(games.path());
        folders->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(folders, typed);
        QVERIFY(folders->currentItem());
        QCOMPARE(folders->currentItem()->text().trimmed(), picked);
        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(folders->directory(), QDir(games.path()).filePath(picked));
    }

    // A screen reader hears each list's name, and each folder row's name, without the indent
    // that shows its depth, and its level.
    void theListsAndTheFolderRowsAreNamed() {
        QTemporaryDir games;
        QVERIFY(QDir(games.path()).mkdir(QStringLiteral("sub")));
        AppHarness h;
        TMainForm* m = h.main();
        m->folderList()->setDirectory(games.path());
        QAccessibleInterface* files = QAccessible::queryAccessibleInterface(m->saveList());
        QAccessibleInterface* folders = QAccessible::queryAccessibleInterface(m->folderList());
        QVERIFY(files && folders);
        QCOMPARE(files->text(QAccessible::Name), QStringLiteral("Saves"));
        QCOMPARE(folders->text(QAccessible::Name), QStringLiteral("Folders"));

        // "/", each folder on the way down, then the subfolder one level further.
        QStringList names{QStringLiteral("/")};
        names << QDir(games.path()).canonicalPath().split(QLatin1Char('/'), Qt::SkipEmptyParts)
              << QStringLiteral("sub");
        QCOMPARE(folders->childCount(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QAccessibleInterface* row = folders->child(i);
            QVERIFY(row);
            QCOMPARE(row->text(QAccessible::Name), names[i]);
            QCOMPARE(row->text(QAccessible::Description), QStringLiteral("Level %1").arg(i + 1));
        }
    }

    // Choosing a filter reads the folder again: a save the game wrote while the editor was
    // open is listed, one it removed is gone. Only the listed files change; the open save,
    // the shown hero and its unsaved edit stay as they are.
    void aFilterListsTheFolderAsItIsNow_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("Expans. saves") << 3 << QStringList{"NEW.GX1"};
        QTest::newRow("All files") << 1 << QStringList{"NEW.GX1", "notes.txt", "SAVE.GM1"};
        QTest::newRow("Original saves") << 2 << QStringList{"SAVE.GM1"};
    }

    void aFilterListsTheFolderAsItIsNow() {
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        OpenedSave o(".GM1");
        const std::filesystem::path folder = o.save.folder();
        std::ofstream(folder / "OLD.GM2");
        o.m->folderList()->setNativeDirectory(Native(folder));
        DoubleClickRow(o.m->saveList(), QStringLiteral("SAVE.GM1"));
        QCOMPARE(Rows(o.m->saveList()), (QStringList{"OLD.GM2", "SAVE.GM1"}));
        o.m->heroList()->setCurrentIndex(1);
        o.m->attackBox()->setText(QStringLiteral("44"));
        QCOMPARE(o.h.panel(1), TMainForm::kModified);

        // Another program, with the editor open.
        std::ofstream(folder / "NEW.GX1");
        std::ofstream(folder / "notes.txt");
        std::filesystem::remove(folder / "OLD.GM2");
        PickFilter(o.m->fileFilter(), filter);
        QCOMPARE(Rows(o.m->saveList()), listed);

        QCOMPARE(o.m->openSavePath(), o.save.path());
        QCOMPARE(o.m->heroList()->currentText(), QStringLiteral("Hero1"));
        QCOMPARE(o.m->attackBox()->text(), QStringLiteral("44"));
        QCOMPARE(o.h.panel(1), TMainForm::kModified);
        QVERIFY(o.h.errors.isEmpty());
    }

    // A folder too big to read at once is read on another thread: the window shows the
    // folder it was in until the new one is read, then both lists and the label change
    // together. A filter reads it again there too, and lists what was written meanwhile.
    void aBigFolderIsListedOnceReadInTheBackground() {
        QTemporaryDir games;
        const QDir base(games.path());
        QVERIFY(base.mkpath(QStringLiteral("big/inner")));
        const std::string big =
            QFile::encodeName(base.filePath(QStringLiteral("big"))).toStdString();
        // Big enough to be sorted in two halves, then merged.
        for (int i = 0; i < 25000; ++i)
            std::ofstream(big + (i % 2 ? "/Note " : "/note ") + std::to_string(i) + ".txt");
        for (const char* save : {"b.GM1", "A.GM2", "c.gx1"})
            std::ofstream(big + '/' + save);
        const QStringList saves{"A.GM2", "b.GM1", "c.gx1"};

        AppHarness h;
        h.show();
        TMainForm* m = h.main();
        controls::DirectoryList* folders = m->folderList();
        folders->setDirectory(games.path());
        const QString label = m->folderLabel()->text();
        const auto enterBig = [&] { // its row comes last, below the folder it is in
            folders->setCurrentRow(folders->count() - 1);
            QCOMPARE(folders->currentItem()->text().trimmed(), QStringLiteral("big"));
            QTest::keyClick(folders, Qt::Key_Return);
        };
        folders->setFocus(Qt::TabFocusReason);
        enterBig();
        QCOMPARE(folders->directory(), games.path()); // as it was, until read
        QCOMPARE(m->folderLabel()->text(), label);
        QCOMPARE(m->saveList()->count(), 0);
        // The working folder follows the folder shown, even when something (the music, a
        // click) steps into the start folder and back while the new one is read.
        QCOMPARE(Native(std::filesystem::current_path()), QFile::encodeName(games.path()));
        { const InStartFolder ownFiles(*m); }
        QTRY_COMPARE(folders->directory(), base.filePath(QStringLiteral("big")));
        QCOMPARE(Rows(m->saveList()), saves);
        QVERIFY(Rows(folders).contains(QStringLiteral("inner")));
        QVERIFY(m->folderLabel()->toolTip().endsWith(QStringLiteral("/big")));
        QCOMPARE(Native(std::filesystem::current_path()), QFile::encodeName(folders->directory()));

        std::ofstream(big + "/d.GM1"); // after the reading, by another program
        PickFilter(m->fileFilter(), 1);
        QTRY_COMPARE(m->saveList()->count(), 25004);
        const QStringList all = Rows(m->saveList());
        QVERIFY(std::is_sorted(all.begin(), all.end(), [](const QString& a, const QString& b) {
            return a.toCaseFolded() < b.toCaseFolded();
        }));
        // The row picked while the folder is read again stays picked.
        std::ofstream(big + "/e.GM1");
        PickFilter(m->fileFilter(), 0);
        QVERIFY(m->saveList()->selectFile("b.GM1"));
        QTRY_COMPARE(Rows(m->saveList()), saves + (QStringList{"d.GM1", "e.GM1"}));
        QCOMPARE(m->saveList()->filePath(), QByteArray(big.c_str()) + "/b.GM1");

        // A folder entered while another is still being read wins, whatever comes late.
        folders->setDirectory(games.path());
        enterBig();
        folders->setDirectory(base.filePath(QStringLiteral("big/inner")));
        folders->setNativeDirectory(QFile::encodeName(base.filePath(QStringLiteral("big"))));
        QCOMPARE(m->saveList()->count(), 5); // read whole before it returns
        folders->setDirectory(games.path());
        QCoreApplication::processEvents(); // the readings that lost, delivered
        QCOMPARE(folders->directory(), games.path());
        QCOMPARE(m->saveList()->count(), 0);

        // The window may go while a reading is still on its way.
        enterBig();
        h.destroy();
        QVERIFY(h.errors.isEmpty());
    }

    // Only regular files, or links to one, are listed, and listing never opens an entry: a
    // FIFO that nobody writes to would hold the window otherwise. A put-back's temporary file
    // is never listed.
    void onlyRegularFilesAreListed() {
        SaveFixture save(".GM1", -1, "real");
        const std::filesystem::path dir = save.folder();
        QCOMPARE(mkfifo((dir / "fifo.GM1").c_str(), 0600), 0);
        const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(sock >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string socketPath = (dir / "socket.GM1").native();
        QVERIFY(socketPath.size() < sizeof address.sun_path);
        socketPath.copy(address.sun_path, socketPath.size());
        QCOMPARE(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        std::filesystem::create_symlink("/dev/null", dir / "device.GM1");
        std::filesystem::create_symlink(dir / "fifo.GM1", dir / "fifolink.GM1");
        std::filesystem::create_symlink(dir / "gone.GM1", dir / "broken.GM1");
        std::filesystem::create_symlink(save.path(), dir / "link.GM1");
        std::filesystem::create_directory(dir / "folder.GM1");
        // A put-back's new file, half written: not listed even among all files.
        std::filesystem::copy_file(save.path(), dir / ".real.GM1.4242-1.restore");

        AppHarness h;
        TMainForm* m = h.main();
        m->folderList()->setDirectory(QString::fromStdString(dir.native()));
        QCOMPARE(Rows(m->saveList()), (QStringList{"link.GM1", "real.GM1"}));
        PickFilter(m->fileFilter(), 1); // "All files (*.*)"
        QCOMPARE(Rows(m->saveList()), (QStringList{"link.GM1", "real.GM1"}));
        QVERIFY(Rows(m->folderList()).contains(QStringLiteral("folder.GM1")));
        ::close(sock);
    }

    void aDoubleClickWithNoFileSelectedResets_data() {
        QTest::addColumn<int>("filter");
        QTest::newRow("empty list") << 3;    // "Expans. saves (*.gx*)" in a folder of .GM1 saves
        QTest::newRow("none selected") << 0; // the save is listed, but no row is selected
    }

    void aDoubleClickWithNoFileSelectedResets() {
        QFETCH(int, filter);
        OpenedSave o(".GM1");
        PickFilter(o.m->fileFilter(), filter);
        QCOMPARE(o.m->saveList()->count(), filter == 3 ? 0 : 1);
        o.m->saveList()->clearSelection();
        const QString panel0 = o.h.panel(0);
        QTest::mouseDClick(o.m->saveList()->viewport(), Qt::LeftButton, {}, QPoint(60, 100));
        QCOMPARE(o.m->windowTitle(), TMainForm::kNoFileTitle);
        QCOMPARE(o.m->heroList()->count(), 0);
        QVERIFY(!o.m->saveChangesButton()->isEnabled());
        QCOMPARE(o.h.panel(1), QString());
        QCOMPARE(o.h.panel(0), panel0);
        QVERIFY(o.h.errors.isEmpty());
    }

    // The row with the focus frame is the selected one, so Enter opens it however the frame
    // got there; with no row selected no row has the frame, and Enter opens nothing.
    void enterOpensTheSelectedFile_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("reach"); // how the row is reached
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "click";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "click";
        QTest::newRow("tabbed into the list")
            << int(Qt::Key_Return) << int(Qt::NoModifier) << "tab";
        QTest::newRow("nothing selected")
            << int(Qt::Key_Return) << int(Qt::NoModifier) << "deselect";
    }

    void enterOpensTheSelectedFile() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, reach);
        const bool select = reach != QLatin1String("deselect");
        SaveFixture save(".GM1");
        KnownHeroes(save);
        save.setName(0, "Keyboard");
        AppHarness h;
        h.show();
        TMainForm* m = h.main();
        m->folderList()->setDirectory(QString::fromStdString(save.folder().native()));
        controls::FileList* list = m->saveList();
        m->fileFilter()->setFocus(Qt::TabFocusReason); // the last in the tab order
        QTest::keyClick(m->fileFilter(), Qt::Key_Tab);
        QVERIFY(list->hasFocus());
        const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
        if (reach != QLatin1String("tab"))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        if (reach == QLatin1String("deselect")) // Ctrl and a click take the selection away
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row);
        QCOMPARE(list->currentIndex().isValid(), select);
        QCOMPARE(list->selectionModel()->isSelected(list->currentIndex()), select);
        QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (select) {
            QCOMPARE(m->heroList()->count(), 54);
            QCOMPARE(m->heroList()->currentText(), QStringLiteral("Keyboard"));
            QCOMPARE(m->windowTitle(),
                     QStringLiteral(" Heroes II Valmora (%1)").arg(m->openSave()->fileName()));
            QCOMPARE(h.panel(1), TMainForm::kNotModified);
        } else {
            QCOMPARE(m->windowTitle(), TMainForm::kNoFileTitle);
        }
        QVERIFY(h.errors.isEmpty());
    }
};

QTEST_MAIN(SaveBrowserTest)
#include "tst_SaveBrowser.moc"
