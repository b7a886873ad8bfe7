// SPDX-License-Identifier: MIT
// The background music and the spinners' click, with a recording back-end. Time is driven
// by firing the music timer, as the end of each play length would.
#include "common/AppHarness.h"

#include "common/SaveFixture.h"
#include "controls/SaveBrowser.h"
#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "controls/VUpDown.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>
#include <ctime>

using testfixture::AppHarness;
using testfixture::SetupBytes;

namespace {
constexpr int On = 0xFF;
// Start-up with the music off, Sounds ON and row "1-2-3".
const QByteArray kSilentStart = SetupBytes({On, 0, 0, 0, 0, 1, On});
const QByteArray kSoundsOff = SetupBytes({0, 0, 0, 0, 0, 1, On});

controls::VRadioButton* Option(TSettings* s, const QString& name) {
    return s->findChild<controls::VRadioButton*>(name);
}
} // namespace

class MusicTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void sequences_data() {
        QTest::addColumn<int>("row"); // picked first, while the music is off
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("heard"); // the option's piece, then one per firing
        QTest::addColumn<QList<int>>("periods");

        QTest::newRow("Background music 1")
            << 1 << "musa1" << QStringList{"1", "1 again", "1 again"}
            << QList<int>{125000, 125000, 125000};
        QTest::newRow("Background music 2")
            << 1 << "musa2" << QStringList{"2", "2 again", "2 again"}
            << QList<int>{158000, 158000, 158000};
        QTest::newRow("Background music 3")
            << 1 << "musa3" << QStringList{"3", "3 again", "3 again"}
            << QList<int>{165000, 165000, 165000};
        const QList<int> len{0, 125000, 158000, 165000};
        const struct {
            const char* name;
            int row;
            int a, b, c;
        } orders[]{{"1-2-3", 1, 1, 2, 3}, {"1-3-2", 2, 1, 3, 2}, {"2-1-3", 3, 2, 1, 3},
                   {"2-3-1", 4, 2, 3, 1}, {"3-1-2", 5, 3, 1, 2}, {"3-2-1", 6, 3, 2, 1}};
        for (const auto& o : orders) {
            QTest::newRow(o.name) << o.row << "ChangeOrder"
                                  << QStringList{QString::number(o.a), QString::number(o.b),
                                                 QString::number(o.c), QString::number(o.a)}
                                  << QList<int>{len[o.a], len[o.b], len[o.c], len[o.a]};
        }
    }

    void sequences() {
        QFETCH(int, row);
        QFETCH(QString, option);
        QFETCH(QStringList, heard);
        QFETCH(QList<int>, periods);
        AppHarness h(kSilentStart);
        QCOMPARE(h.heard(), QStringList());
        h.pickRow(row);
        QCOMPARE(h.heard(), QStringList()); // a row alone starts nothing
        Option(h.settings(), option)->click();
        QList<int> seen{h.period()};
        for (int i = 1; i < periods.size(); ++i) {
            h.music().Playtime1->fire();
            seen << h.period();
        }
        QCOMPARE(h.heard(), heard);
        QCOMPARE(seen, periods);
        QCOMPARE(h.shown(), TSettings::PieceFile(heard.last().left(1).toInt()));
        QVERIFY(h.music().Playtime1->isRunning());
        QVERIFY(h.errors.isEmpty());
    }

    // A row picked outside the varying mode waits for it; inside, it starts its first piece
    // at once, whatever plays.
    void rowTakesEffectInTheVaryingMode() {
        AppHarness h(SetupBytes({On, On, 0, 0, 0, 1, 0}));
        QCOMPARE(h.heard(), QStringList{"1"});
        h.pickRow(5);
        QCOMPARE(h.heard(), QStringList{"1"});
        QCOMPARE(h.period(), 125000);
        h.music().Playtime1->fire();
        QCOMPARE(h.heard(), (QStringList{"1", "1 again"}));
        h.settings()->ChangeOrder->click();
        QCOMPARE(h.heard(), (QStringList{"1", "1 again", "3"}));
        h.pickRow(1);
        h.pickRow(1); // the same row again still restarts its first piece
        QCOMPARE(h.heard(), (QStringList{"1", "1 again", "3", "1", "1"}));
        QCOMPARE(h.shown(), QStringLiteral("music1.mid"));
    }

    // Clicking the option already chosen runs nothing.
    void chosenOptionAgainDoesNothing() {
        AppHarness h(SetupBytes({On, 0, On, 0, 0, 1, 0}));
        h.sound.clearLog();
        h.settings()->music2Option->click();
        h.settings()->music2Option->click();
        QCOMPARE(h.sound.log(), QStringList());
    }

    // "Rand" seeds with the calendar second before each draw: within one second the same
    // piece comes up, the one that seed gives.
    void randomPieceDependsOnTheSecond() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            AppHarness h(kSilentStart);
            const std::time_t before = std::time(nullptr);
            h.pickRow(0);
            h.settings()->ChangeOrder->click();
            h.music().Playtime1->fire();
            h.music().Playtime1->fire();
            if (std::time(nullptr) != before) continue; // crossed a second; try again
            std::srand(static_cast<unsigned>(before));
            const int piece = std::rand() % 3 + 1;
            const QString p = QString::number(piece);
            QCOMPARE(h.heard(), (QStringList{p, p, p}));
            QCOMPARE(h.period(), TSettings::PieceLength(piece));
            return;
        }
        QFAIL("every attempt crossed a second");
    }

    void noBackgroundMusic() {
        AppHarness h(SetupBytes({On, 0, On, 0, 0, 1, 0}));
        h.sound.clearLog();
        h.settings()->musicOffOption->click();
        QCOMPARE(h.sound.log(), QStringList{"stop music2.mid"});
        QCOMPARE(h.shown(), QStringLiteral("No music"));
        QCOMPARE(h.period(), 0);
        QVERIFY(!h.music().Playtime1->isRunning());
        QVERIFY(h.music().Taustamusiikki->isOpen());
        QCOMPARE(h.music().Taustamusiikki->fileName(), QString());
        h.settings()->music1Option->click();
        QCOMPARE(h.heard(), QStringList{"1"});
        QCOMPARE(h.period(), 125000);
        QVERIFY(h.errors.isEmpty());
    }

    // A first piece missing from the start folder is reported once, by the main window's
    // opening; the restoring does not report it again, and the editor starts silent.
    void missingFirstPieceIsReportedOnce() {
        AppHarness h(std::nullopt, {QStringLiteral("music1.mid")});
        QCOMPARE(h.errors.size(), 1);
        QVERIFY2(h.errors.first().contains(QLatin1String("music1.mid")),
                 qPrintable(h.errors.first()));
        QCOMPARE(h.shown(), QStringLiteral("music1.mid"));
        QCOMPARE(h.heard(), QStringList());
        // Chosen later by the user, the same piece is tried again and reported again.
        h.settings()->music2Option->click();
        h.settings()->music1Option->click();
        QCOMPARE(h.errors.size(), 2);
    }

    // A piece that cannot be opened: the box, its name shown, nothing plays, the timer keeps
    // its period. The timer then leaves the closed player alone, and the next piece plays.
    void missingPiece() {
        AppHarness h(SetupBytes({On, On, 0, 0, 0, 1, 0}), {QStringLiteral("music2.mid")});
        QVERIFY(h.errors.isEmpty());
        h.sound.clearLog();
        h.settings()->music2Option->click();
        QCOMPARE(h.errors.size(), 1);
        QVERIFY2(h.errors.first().contains(QLatin1String("music2.mid")),
                 qPrintable(h.errors.first()));
        QCOMPARE(h.shown(), QStringLiteral("music2.mid"));
        QCOMPARE(h.heard(), QStringList());
        QCOMPARE(h.period(), 125000);
        QVERIFY(!h.music().Taustamusiikki->isOpen());

        h.music().Playtime1->fire();
        QCOMPARE(h.heard(), QStringList());
        QCOMPARE(h.errors.size(), 1);

        h.settings()->music3Option->click();
        QCOMPARE(h.heard(), QStringList{"3"});
        QCOMPARE(h.errors.size(), 1);
    }

    // Every open of a piece happens in the start folder, and the browsing folder is the
    // working folder again afterwards.
    void piecesOpenInTheStartFolder() {
        QTemporaryDir saves;
        const QString browse = QDir(saves.path()).canonicalPath();
        AppHarness h(SetupBytes({On, 0, 0, 0, On, 1, 0}, browse));
        QCOMPARE(QDir::currentPath(), browse);
        h.settings()->music2Option->click();
        QCOMPARE(QDir::currentPath(), browse);
        h.settings()->ChangeOrder->click();
        h.music().Playtime1->fire();
        QCOMPARE(QDir::currentPath(), browse);
        h.pickRow(0);
        h.music().Playtime1->fire();
        QCOMPARE(QDir::currentPath(), browse);
        QCOMPARE(h.heard().size(), 6);
        // Both players and the first piece at start-up, then each piece started here.
        QCOMPARE(h.openFolders.size(), 3 + 5);
        for (const QString& folder : h.openFolders)
            QCOMPARE(folder, h.startFolder());
    }

    void spinnerClick_data() {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Sounds ON") << kSilentStart << 2;
        QTest::newRow("Sounds OFF") << kSoundsOff << 0;
    }

    // The click sounds with Sounds ON only; the spinners step the same either way.
    void spinnerClick() {
        QFETCH(QByteArray, setup);
        QFETCH(int, clicks);
        testfixture::SaveFixture save(".GM1");
        save.setSkills(0, {3, 4, 5, 6});
        save.setCounts(0, {10, 0, 0, 0, 0});
        AppHarness h(setup);
        TMainForm* m = h.main();
        m->folderList()->setDirectory(QString::fromStdString(save.folder().string()));
        const auto items = testfixture::RowsShowing(m->saveList(), QStringLiteral("SAVE.GM1"));
        QCOMPARE(items.size(), 1);
        m->saveList()->setCurrentIndex(items.first());
        emit m->saveList()->doubleClicked();
        QVERIFY(m->skillSpinner(0)->isEnabled());
        const QString attack = m->attackBox()->text();
        const QString count = m->countBox(0)->text();

        QTest::mouseClick(m->skillSpinner(0)->upButton(), Qt::LeftButton);
        QTest::mouseClick(m->countSpinner(0)->downButton(), Qt::LeftButton);
        QCOMPARE(h.clicks().size(), clicks);
        QCOMPARE(m->attackBox()->text(), QString::number(attack.toInt() + 1));
        QCOMPARE(m->countBox(0)->text(), QString::number(count.toInt() - 1));
        QCOMPARE(m->statusLine()->panelText(1), QStringLiteral("Modified: Yes"));
        QVERIFY(h.errors.isEmpty());
    }

    // A click sound that could not be opened at start-up is reported once; the clicks are
    // then silent, without a box each.
    void missingClickSound() {
        AppHarness h(kSilentStart, {QStringLiteral("Click.wav")});
        QCOMPARE(h.errors.size(), 1);
        emit h.main()->skillSpinner(0)->clicked(true);
        QCOMPARE(h.clicks().size(), 0);
        QCOMPARE(h.errors.size(), 1);
    }
};

QTEST_MAIN(MusicTest)
#include "tst_Music.moc"
