// SPDX-License-Identifier: MIT
// Opening a save the desktop's ways: File "Open..." (its dialog answered in the test's place),
// a save dropped on the window, and "Recent saves", kept in a file of its own in the start
// folder. Each opens the save as if the player had browsed to it and double-clicked it.
#include "app/RecentSaves.h"
#include "common/OpenedSave.h"
#include "controls/VEdit.h"

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
using testfixture::AppHarness;
using testfixture::KnownHeroes;
using testfixture::SaveFixture;

QString PathOf(const SaveFixture& save) {
    return QString::fromStdString(save.path());
}

// A drag of `urls` entering `m` and, when it is taken, dropped on it.
bool Drop(QWidget* m, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    // File managers give the path as text too, which a box would take.
    if (!urls.isEmpty()) data.setText(urls.first().toLocalFile());
    const QPoint at(m->width() / 2, m->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m, &drop);
    return drop.isAccepted();
}

// The entries "Recent saves" shows as it opens.
QStringList RecentEntries(TMainForm* m) {
    emit m->recentMenu()->aboutToShow();
    QStringList texts;
    for (const QAction* entry : m->recentMenu()->actions())
        texts << entry->text();
    return texts;
}

QByteArray RecentFile(const AppHarness& h) {
    return h.nativeStartFolder() + '/' + recentsaves::kFileName;
}

QByteArray ReadAll(const QByteArray& path) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void VerifyOpened(AppHarness& h, const SaveFixture& save) {
    TMainForm* m = h.main();
    const QString path = PathOf(save);
    QCOMPARE(m->windowTitle(), QStringLiteral(" Heroes II Valmora (%1)").arg(path));
    // The browser stands where the player would have walked to open it.
    QCOMPARE(m->BrowsingFolder(), QFileInfo(path).absolutePath());
    QCOMPARE(m->saveList()->fileName(), path);
    QCOMPARE(h.panel(1), QStringLiteral("Modified: No"));
    QCOMPARE(m->attackBox()->text(), QStringLiteral("5"));
}

} // namespace

class OpenWaysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void openAsksTheDesktopsDialogInTheBrowsedFolder() {
        SaveFixture save(".GM2");
        KnownHeroes(save);
        AppHarness h;
        h.show();
        QStringList askedIn;
        h.forms().pickSave = [&](const QString& folder) {
            askedIn << folder;
            return PathOf(save);
        };
        h.main()->openItem()->trigger();
        QCOMPARE(askedIn, QStringList{h.startFolder()});
        VerifyOpened(h, save);

        // Cancelled: nothing changes, and nothing is said.
        h.forms().pickSave = [&](const QString& folder) {
            askedIn << folder;
            return QString();
        };
        h.main()->openItem()->trigger();
        QCOMPARE(askedIn.last(), QFileInfo(PathOf(save)).absolutePath());
        VerifyOpened(h, save);
    }

    // One local file is taken and opens; two files or a web address are not taken.
    void aDroppedSaveOpens() {
        SaveFixture save(".GX1");
        KnownHeroes(save);
        AppHarness h;
        h.show();
        const QUrl file = QUrl::fromLocalFile(PathOf(save));
        QVERIFY(!Drop(h.main(), {file, file}));
        QVERIFY(!Drop(h.main(), {QUrl("https://example.org/SAVE.GX1")}));
        QCOMPARE(h.main()->windowTitle(), TMainForm::kNoFileTitle);
        QVERIFY(Drop(h.main(), {file}));
        VerifyOpened(h, save);
    }

    // Dropped on a number box, a save opens too: the box does not take its path as text.
    void aSaveDroppedOnABoxOpens() {
        SaveFixture first(".GM1"), second(".GM2");
        KnownHeroes(first);
        KnownHeroes(second);
        AppHarness h;
        h.show();
        h.openSave(PathOf(first));
        QVERIFY(Drop(h.main()->attackBox(), {QUrl::fromLocalFile(PathOf(second))}));
        VerifyOpened(h, second);
    }

    // The last eight saves opened, newest first, each once, in a file of their own; the
    // settings file is written as before, and a new run lists them again.
    void recentSavesKeepTheLastEight() {
        std::vector<std::unique_ptr<SaveFixture>> saves;
        for (int i = 0; i < 10; ++i) {
            saves.push_back(std::make_unique<SaveFixture>(".GM1"));
            KnownHeroes(*saves.back());
        }
        {
            AppHarness h;
            h.show();
            QCOMPARE(RecentEntries(h.main()), QStringList{"No saves opened yet"});
            for (int i = 0; i < 10; ++i)
                h.openSave(PathOf(*saves[std::size_t(i)])); // a double-click, as ever
            h.openSave(PathOf(*saves[4]));                  // again: it moves to the top
            QStringList expected;
            for (int i : {4, 9, 8, 7, 6, 5, 3, 2})
                expected << QStringLiteral("&%1 %2")
                                .arg(expected.size() + 1)
                                .arg(PathOf(*saves[std::size_t(i)]));
            QCOMPARE(RecentEntries(h.main()), expected);
            QByteArray file;
            for (int i : {4, 9, 8, 7, 6, 5, 3, 2})
                file += QByteArray::fromStdString(saves[std::size_t(i)]->path()) + '\n';
            QCOMPARE(ReadAll(RecentFile(h)), file);
            h.destroy();
            // The settings file holds what it always held: the options and the folder.
            const QByteArray setup = h.setupFile().value_or(QByteArray());
            QVERIFY(!setup.isEmpty());
            QVERIFY(!setup.contains(QByteArray::fromStdString(saves[9]->path())));
        }
    }

    void aRecentSaveOpensAsIfBrowsedTo() {
        SaveFixture save(".GM3");
        KnownHeroes(save);
        AppHarness h;
        QVERIFY(recentsaves::Write(RecentFile(h), {QByteArray::fromStdString(save.path())}));
        h.show();
        const QStringList entries = RecentEntries(h.main());
        QCOMPARE(entries, QStringList{"&1 " + PathOf(save)});
        h.main()->recentMenu()->actions().first()->trigger();
        VerifyOpened(h, save);

        // A save gone since is reported, and nothing else changes.
        SaveFixture gone(".GM4");
        const QByteArray gonePath = QByteArray::fromStdString(gone.path());
        gone.remove();
        QVERIFY(recentsaves::Write(RecentFile(h), {gonePath}));
        RecentEntries(h.main());
        h.main()->recentMenu()->actions().first()->trigger();
        QVERIFY2(h.panel(0).contains(QLatin1String("No such file")), qPrintable(h.panel(0)));
        VerifyOpened(h, save);
    }

    // A name with an ampersand shows it, not an underline.
    void anAmpersandShowsAsItIs() {
        SaveFixture save(".GM1", -1, "A&B");
        KnownHeroes(save);
        AppHarness h;
        h.show();
        h.openSave(PathOf(save));
        QString shown = PathOf(save);
        shown.replace("&", "&&");
        QCOMPARE(RecentEntries(h.main()), QStringList{"&1 " + shown});
    }
};

QTEST_MAIN(OpenWaysTest)
#include "tst_OpenWays.moc"
