// SPDX-License-Identifier: MIT
// "World map" through the whole program: its File menu entry (made only when first asked
// for), the picture in owners' colours with the fog of the player chosen, zoom, the hover
// line, the list and its search, revealing the map and giving a mine to another player
// (exactly their bytes written), a hero double-clicked picked in the main window, a save
// whose map does not walk still open for its heroes, and a second showing as the first.
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/MapFixture.h"
#include "common/OpenedSave.h"
#include "common/RealSaves.h"
#include "common/TownFixture.h"
#include "controls/VEdit.h"
#include "kingdom/Towns.h"
#include "kingdom/WorldMap.h"
#include "savefile/MapPicture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using testfixture::Bytes;
using testfixture::MapSave;

namespace {

// A blue gold mine at 5, 5, a neutral sawmill at 10, 10, hero 3 standing at 12, 12; blue has
// seen the first row, red nothing.
struct OpenedMap {
    explicit OpenedMap(bool walks = true) : s(".GM1") {
        testfixture::KnownHeroes(s.save);
        // Towns as the game keeps them: Blue's "Avalon" (town 4) entered at 20, 20.
        testfixture::TownSave towns(".GM1");
        towns.put(4, {0, 0, 0x00080040, 0, "Avalon", false, 20, 20});
        const Bytes block = towns.save.bytes();
        s.save.setBytes(towns.towns(),
                        Bytes(block.begin() + towns.towns(), block.begin() + towns.towns() + 7281));
        s.save.setByte(s.tile(20, 20) + 9, 0xA3);
        s.putCapturable(0, 0, 6, 5, 5);
        s.putTile(5, 5, 0x97, 14, 14);
        s.putCapturable(1, 0xFF, 0, 10, 10);
        s.putTile(10, 10, 0x9D, 0, 255);
        s.save.setBytes(s.tile(12, 12) + 4, {3 << 3, 0});
        s.save.setByte(s.tile(12, 12) + 9, 0xAA);
        for (int x = 0; x < 36; ++x)
            s.save.setByte(s.fog + x, 0x01);
        if (!walks) s.save.truncate(std::int64_t(s.save.bytes().size()) - 1);
        h.show();
        h.openSave(QString::fromStdString(s.save.path()));
        m = h.main();
    }
    MapSave s;
    testfixture::AppHarness h;
    TMainForm* m = nullptr;
};

// The command line's line as the window reads it: our UTF-8, the game's names as Latin-1.
QString AsShown(const std::string& line) {
    const QString utf8 = QString::fromUtf8(line.data(), qsizetype(line.size()));
    return utf8.contains(QChar::ReplacementCharacter)
               ? QString::fromLatin1(line.data(), qsizetype(line.size()))
               : utf8;
}

QRgb Pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

QRgb Colour(savefile::Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

int RowOf(TWorldMap* w, const QString& start) {
    for (int row = 0; row < w->thingList()->count(); ++row)
        if (w->thingList()->item(row)->text().startsWith(start)) return row;
    return -1;
}

void Choose(QComboBox* list, const QString& text) {
    list->setFocus(Qt::MouseFocusReason);
    while (list->currentText() != text && list->currentIndex() + 1 < list->count())
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), text);
}

} // namespace

class WorldMapWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    // After Backups in the File menu, Alt+W; nothing of it is made until the player asks.
    void menuEntry() {
        OpenedMap o;
        const QList<QAction*> file = o.m->fileMenu()->actions();
        QCOMPARE(file.value(file.indexOf(o.m->backupsItem()) + 1), o.m->worldMapItem());
        QCOMPARE(o.m->worldMapItem()->text(), QStringLiteral("&World map..."));
        QCOMPARE(o.m->worldMapItem()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_W));
        QVERIFY(!o.h.forms().WorldMap.made());
        int shown = 0;
        o.h.onModal([&](controls::VForm* f) {
            shown += qobject_cast<TWorldMap*>(f) != nullptr;
            f->done(controls::kModalCancel);
        });
        QTest::keyClick(o.m->attackBox(), Qt::Key_W, Qt::AltModifier);
        QCOMPARE(shown, 1);

        testfixture::AppHarness fresh;
        QVERIFY(!fresh.main()->worldMapItem()->isEnabled());
    }

    // What a new user does: looks at the picture, zooms, hovers, searches, looks through red's
    // eyes, reveals the map for red and gives the blue mine to red. Each write holds exactly
    // the bytes of its edit.
    void aUserLooksRevealsAndGivesAMine() {
        OpenedMap o;
        const Bytes before = o.s.save.bytes();
        bool answered = false;
        o.h.onModal([&](controls::VForm* f) {
            auto* w = qobject_cast<TWorldMap*>(f);
            if (!w) return;
            answered = true;
            const QImage& picture = w->picture();
            QCOMPARE(picture.size(), QSize(36, 36));
            QCOMPARE(Pixel(picture, 5, 5), Colour(savefile::kOwnerColours[0]));
            QCOMPARE(Pixel(picture, 10, 10), Colour(savefile::kNeutralColour));
            QCOMPARE(Pixel(picture, 0, 20), Colour(savefile::kTerrainColours[0]));
            QCOMPARE(w->focusWidget(), w->thingList());

            Choose(w->zoomList(), QStringLiteral("8\u00d7"));
            QCOMPARE(w->view()->width(), 36 * 8);
            QTest::mouseMove(w->view(), QPoint(10 * 8 + 3, 10 * 8 + 3));
            QCOMPARE(w->hoverLine()->text(), QStringLiteral("10, 10: grass, Sawmill, neutral"));

            QTest::keyClicks(w->searchBox(), QStringLiteral("gold mine"));
            int visible = 0;
            for (int row = 0; row < w->thingList()->count(); ++row)
                visible += !w->thingList()->item(row)->isHidden();
            QCOMPARE(visible, 1);
            w->searchBox()->clear();

            Choose(w->seenByList(), QStringLiteral("Red"));
            QVERIFY(qGray(Pixel(w->picture(), 5, 5)) < qGray(Colour(savefile::kOwnerColours[0])));
            QVERIFY(w->revealButton()->isEnabled());
            QTest::mouseClick(w->revealButton(), Qt::LeftButton);
            QCOMPARE(w->messageLabel()->text(), QStringLiteral("The map is revealed for Red."));
            Bytes revealed = before;
            for (int i = 0; i < 36 * 36; ++i)
                revealed[std::size_t(o.s.fog + i)] |= 0x02; // red is player 1
            COMPARE_BYTES(o.s.save.bytes(), revealed);
            QCOMPARE(Pixel(w->picture(), 5, 5), Colour(savefile::kOwnerColours[0]));

            const int mine = RowOf(w, QStringLiteral("5, 5: Gold mine of Blue"));
            QVERIFY(mine >= 0);
            w->thingList()->setCurrentRow(mine);
            QVERIFY(w->ownerList()->isEnabled());
            Choose(w->ownerList(), QStringLiteral("Red"));
            Bytes given = revealed;
            given[std::size_t(o.s.capturable(0) + 1)] = 1;
            given[std::size_t(o.s.ownerCopy(0))] = 1;
            given[std::size_t(o.s.tile(5, 5) + 7)] = 14 + 2;
            COMPARE_BYTES(o.s.save.bytes(), given);
            QVERIFY(RowOf(w, QStringLiteral("5, 5: Gold mine of Red")) >= 0);
            QCOMPARE(Pixel(w->picture(), 5, 5), Colour(savefile::kOwnerColours[2]));

            // "Save picture..." writes what the window shows, at its zoom of 8 pixels a tile.
            QTemporaryDir folder;
            const QString pictureFile = folder.filePath(QStringLiteral("world.png"));
            w->askPictureName = [&pictureFile] { return pictureFile; };
            QTest::mouseClick(w->pictureButton(), Qt::LeftButton);
            const QImage saved(pictureFile);
            QCOMPARE(saved.size(), QSize(36 * 8, 36 * 8));
            QCOMPARE(Pixel(saved, 5 * 8 + 4, 5 * 8 + 4), Colour(savefile::kOwnerColours[2]));
            f->done(controls::kModalCancel);
        });
        o.m->worldMapItem()->trigger();
        QVERIFY(answered);

        // Shown again, it opens as it first did.
        o.h.onModal([&](controls::VForm* f) {
            auto* w = qobject_cast<TWorldMap*>(f);
            if (!w) return;
            QCOMPARE(w->focusWidget(), w->thingList());
            QCOMPARE(w->zoomList()->currentText(), QStringLiteral("Fit"));
            QCOMPARE(w->seenByList()->currentText(), QStringLiteral("Everyone"));
            QVERIFY(w->searchBox()->text().isEmpty());
            QVERIFY(w->messageLabel()->text().isEmpty());
            f->done(controls::kModalCancel);
        });
        o.m->worldMapItem()->trigger();
    }

    // Double-clicking a hero on the picture picks that hero in the main window and closes the
    // map, so the player sees the hero.
    void aHeroDoubleClickedIsPicked() {
        OpenedMap o;
        QCOMPARE(o.m->heroList()->currentIndex(), 0);
        o.h.onModal([&](controls::VForm* f) {
            auto* w = qobject_cast<TWorldMap*>(f);
            if (!w) return;
            Choose(w->zoomList(), QStringLiteral("4\u00d7"));
            QTest::mouseDClick(w->view(), Qt::LeftButton, {}, QPoint(12 * 4 + 2, 12 * 4 + 2));
        });
        o.m->worldMapItem()->trigger();
        QCOMPARE(o.m->heroList()->currentIndex(), 3);
        QVERIFY(!o.h.forms().WorldMap->isVisible());
    }

    // Double-clicking a town opens it in Towns; its owner is told as not written here.
    void aTownDoubleClickedOpensInTowns() {
        OpenedMap o;
        QString opened;
        o.h.onModal([&](controls::VForm* f) {
            if (auto* t = qobject_cast<TTowns*>(f)) {
                opened = t->townList()->currentItem()->text();
                f->done(controls::kModalCancel);
                return;
            }
            auto* w = qobject_cast<TWorldMap*>(f);
            if (!w) return;
            const int town = RowOf(w, QStringLiteral("20, 20: Avalon, Knight castle of Blue"));
            QVERIFY(town >= 0);
            QCOMPARE(Pixel(w->picture(), 20, 20), Colour(savefile::kOwnerColours[0]));
            w->thingList()->setCurrentRow(town);
            QVERIFY(!w->ownerList()->isEnabled());
            QVERIFY(w->messageLabel()->text().contains(QStringLiteral("not written")));
            Choose(w->zoomList(), QStringLiteral("4\u00d7"));
            QTest::mouseDClick(w->view(), Qt::LeftButton, {}, QPoint(20 * 4 + 2, 20 * 4 + 2));
            f->done(controls::kModalCancel);
        });
        o.m->worldMapItem()->trigger();
        QVERIFY2(opened.startsWith(QStringLiteral("Avalon")), qPrintable(opened));
    }

    // A search that hides the chosen row lets go of it: the mark, the owner box and the
    // message go with it, and Enter in the emptied list opens nothing.
    void aSearchThatHidesTheChosenRowLetsGoOfIt() {
        OpenedMap o;
        QStringList opened;
        o.h.onModal([&](controls::VForm* f) {
            if (qobject_cast<TTowns*>(f)) {
                opened << QStringLiteral("Towns");
                f->done(controls::kModalCancel);
                return;
            }
            auto* w = qobject_cast<TWorldMap*>(f);
            if (!w) return;
            w->thingList()->setCurrentRow(RowOf(w, QStringLiteral("5, 5: Gold mine of Blue")));
            QVERIFY(w->ownerList()->isEnabled());
            QTest::keyClicks(w->searchBox(), QStringLiteral("sawmill"));
            QCOMPARE(w->thingList()->currentRow(), -1);
            QVERIFY(!w->ownerList()->isEnabled());

            w->searchBox()->clear();
            w->thingList()->setCurrentRow(RowOf(w, QStringLiteral("20, 20: Avalon")));
            QVERIFY(w->messageLabel()->text().contains(QStringLiteral("not written")));
            QTest::keyClicks(w->searchBox(), QStringLiteral("no such thing"));
            QVERIFY(w->messageLabel()->text().isEmpty());
            w->thingList()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w->thingList(), Qt::Key_Return);
            QTest::keyClick(w->thingList(), Qt::Key_Down);
            QTest::keyClick(w->thingList(), Qt::Key_Return);
            QCOMPARE(w->thingList()->currentRow(), -1);
            f->done(controls::kModalCancel);
        });
        o.m->worldMapItem()->trigger();
        QCOMPARE(opened, QStringList());
    }

    // In English the window composes each list line and hover line as the command line words
    // it (`--map`), for every kind of thing a real map holds and for the fixture's town, hero,
    // and owned and neutral mines.
    void linesAreTheCommandLines_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("fixture") << QString();
        for (const QString& save : testfixture::RealSaves())
            QTest::newRow(qPrintable(QFileInfo(save).fileName())) << save;
    }
    void linesAreTheCommandLines() {
        QFETCH(QString, path);
        std::optional<OpenedMap> fixture;
        std::optional<testfixture::AppHarness> harness;
        QTemporaryDir folder;
        if (path.isEmpty()) {
            path = QString::fromStdString(fixture.emplace().s.save.path());
        } else {
            const QString copy = folder.filePath(QFileInfo(path).fileName());
            QVERIFY(QFile::copy(path, copy));
            path = copy;
            harness.emplace().show();
            harness->openSave(path);
        }
        std::optional<savefile::WorldMap> map;
        if (!savefile::WorldMap::Read(path.toStdString(), map).ok())
            QSKIP("this save's map does not walk");
        const std::vector<savefile::MapThing> things = savefile::MapThings(*map);
        QVERIFY(!things.empty());
        AppForms& forms = (fixture ? fixture->h : *harness).forms();
        QVERIFY(forms.WorldMap->loadMap());
        TWorldMap* w = forms.WorldMap.get();
        QCOMPARE(w->thingList()->count(), int(things.size()));
        for (int row = 0; row < w->thingList()->count(); ++row) {
            const savefile::MapThing& thing = things[std::size_t(row)];
            QCOMPARE(w->thingList()->item(row)->text(),
                     QStringLiteral("%1, %2: ").arg(thing.x).arg(thing.y) + AsShown(thing.text));
            w->thingList()->setCurrentRow(row);
            QCOMPARE(w->hoverLine()->text(),
                     AsShown(savefile::TileLine(*map, things, thing.x, thing.y)));
        }
    }

    // A message belongs to the action that made it: looking through other eyes or zooming lets
    // go of "The owner is written." (picking another row does too, as that row says its own).
    void aMessageGoesWithItsAction_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("seen by") << "seen by";
        QTest::newRow("zoom") << "zoom";
    }

    void aMessageGoesWithItsAction() {
        QFETCH(QString, then);
        OpenedMap o;
        bool answered = false;
        o.h.onModal([&](controls::VForm* f) {
            auto* w = qobject_cast<TWorldMap*>(f);
            if (!w) return;
            answered = true;
            w->thingList()->setCurrentRow(RowOf(w, QStringLiteral("5, 5: Gold mine of Blue")));
            Choose(w->ownerList(), QStringLiteral("Red"));
            QCOMPARE(w->messageLabel()->text(), QStringLiteral("The owner is written."));
            if (then == QLatin1String("seen by"))
                Choose(w->seenByList(), QStringLiteral("Blue"));
            else
                Choose(w->zoomList(), QStringLiteral("4\u00d7"));
            QVERIFY2(w->messageLabel()->text().isEmpty(), qPrintable(w->messageLabel()->text()));
            f->done(controls::kModalCancel);
        });
        o.m->worldMapItem()->trigger();
        QVERIFY(answered);
    }

    // "Reveal" is there only while the player chosen has tiles left to see.
    void revealIsOnlyForWhatIsLeftToSee() {
        OpenedMap o;
        bool answered = false;
        o.h.onModal([&](controls::VForm* f) {
            auto* w = qobject_cast<TWorldMap*>(f);
            if (!w) return;
            answered = true;
            QVERIFY(!w->revealButton()->isEnabled()); // everyone: no one player to reveal for
            Choose(w->seenByList(), QStringLiteral("Red"));
            QVERIFY(w->revealButton()->isEnabled());
            QTest::mouseClick(w->revealButton(), Qt::LeftButton);
            QCOMPARE(w->messageLabel()->text(), QStringLiteral("The map is revealed for Red."));
            QVERIFY(!w->revealButton()->isEnabled());
            w->seenByList()->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(w->seenByList(), Qt::Key_Up);
            QCOMPARE(w->seenByList()->currentText(), QStringLiteral("Blue"));
            QVERIFY(w->revealButton()->isEnabled());
            QTest::keyClick(w->seenByList(), Qt::Key_Down);
            QCOMPARE(w->seenByList()->currentText(), QStringLiteral("Red"));
            QVERIFY(!w->revealButton()->isEnabled());
            f->done(controls::kModalCancel);
        });
        o.m->worldMapItem()->trigger();
        QVERIFY(answered);
    }

    // A save whose map does not walk: the window is not shown, panel 0 says where the walk
    // failed, and the heroes stay editable.
    void aMapThatDoesNotWalkIsRefused() {
        OpenedMap o(false);
        int shown = 0;
        o.h.onModal([&](controls::VForm* f) {
            shown += qobject_cast<TWorldMap*>(f) != nullptr;
            f->done(controls::kModalCancel);
        });
        o.m->worldMapItem()->trigger();
        QCOMPARE(shown, 0);
        QVERIFY2(o.h.panel(0).startsWith(
                     QStringLiteral("The map of this save could not be read: the marker after")),
                 qPrintable(o.h.panel(0)));
        QVERIFY(o.m->attackBox()->isEnabled());
    }
};

QTEST_MAIN(WorldMapWindowTest)
#include "tst_WorldMap.moc"
