// SPDX-License-Identifier: MIT
// The map from the command line: --print's "map", the map edits of --set and the bytes they
// write, --map's picture, and --diff's words for map changes.
#include "cli/SaveCommand.h"
#include "common/ByteDiff.h"
#include "common/MapFixture.h"
#include "common/RealSaves.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using testfixture::Bytes;
using testfixture::MapSave;
using testfixture::PutLe;

namespace {

struct Run {
    int code;
    std::string out;
    std::string err;
};

Run RunCommand(const QStringList& arguments) {
    std::vector<std::string> storage{"valmora"};
    for (const QString& argument : arguments)
        storage.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    std::ostringstream out, err;
    const int code = cli::RunSaveCommand(int(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

QJsonObject PrintedMap(const std::string& path) {
    const Run run = RunCommand({"--print", QString::fromStdString(path)});
    if (run.code != 0) qFatal("--print failed: %s", run.err.c_str());
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["map"].toObject();
}

// A map with a blue gold mine at 5, 5, a neutral sawmill at 10, 10 (its flag tile free), a
// red lighthouse at 20, 3, and fog: blue has seen 40 tiles, red 3.
void PutObjects(MapSave& s) {
    s.putCapturable(0, 0, 6, 5, 5);
    s.putTile(5, 5, 0x97, 14, 14);
    s.putCapturable(1, 0xFF, 0, 10, 10);
    s.putTile(10, 10, 0x9D, 0, 255);
    s.putCapturable(7, 1, 100, 20, 3);
    s.putTile(20, 3, 0x95, 14, 42 + 2);
    for (int i = 0; i < 40; ++i)
        s.save.setByte(s.fog + i, i < 3 ? 0x03 : 0x01);
}

} // namespace

class MapCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // "map" gives the name, the size, the tiles each player has seen and every capturable
    // object with its owner's colour.
    void printTellsTheMap() {
        MapSave s(".GX1");
        PutObjects(s);
        s.save.setBytes(12 + 58, {'S', 't', 'y', 'x', 0});
        const QJsonObject map = PrintedMap(s.save.path());
        QCOMPARE(map["name"].toString(), QString("Styx"));
        QCOMPARE(map["width"].toInt(), 36);
        QCOMPARE(map["height"].toInt(), 36);
        const QJsonArray seen = map["seen"].toArray();
        QCOMPARE(seen.size(), 3); // blue, red and green take part
        QCOMPARE(seen[0].toObject()["colour"].toString(), QString("blue"));
        QCOMPARE(seen[0].toObject()["tiles"].toInt(), 40);
        QCOMPARE(seen[1].toObject()["colour"].toString(), QString("red"));
        QCOMPARE(seen[1].toObject()["tiles"].toInt(), 3);
        QCOMPARE(seen[2].toObject()["tiles"].toInt(), 0);
        const QJsonArray objects = map["objects"].toArray();
        QCOMPARE(objects.size(), 3);
        const auto object = [&](int i) { return objects[i].toObject(); };
        QCOMPARE(object(0)["kind"].toString(), QString("goldMine"));
        QCOMPARE(object(0)["x"].toInt(), 5);
        QCOMPARE(object(0)["owner"].toString(), QString("blue"));
        QCOMPARE(object(1)["kind"].toString(), QString("sawmill"));
        QVERIFY(object(1)["owner"].isNull());
        QCOMPARE(object(2)["kind"].toString(), QString("lighthouse"));
        QCOMPARE(object(2)["y"].toInt(), 3);
        QCOMPARE(object(2)["owner"].toString(), QString("red"));
    }

    // A save whose map does not walk prints its heroes, players and towns all the same, and
    // says in "map" why its map is not given.
    void aMapThatDoesNotWalkIsRefusedAlone() {
        MapSave s(".GM1");
        s.save.truncate(std::int64_t(s.save.bytes().size()) - 1);
        const Run run = RunCommand({"--print", QString::fromStdString(s.save.path())});
        QCOMPARE(run.code, 0);
        const QJsonObject save =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        QCOMPARE(save["heroes"].toArray().size(), 54);
        QCOMPARE(save["players"].toArray().size(), 3);
        const QJsonObject map = save["map"].toObject();
        QCOMPARE(map.keys(), QStringList{"refused"});
        QVERIFY2(map["refused"].toString().startsWith(
                     "The map of this save could not be read: the marker after the cell extras"),
                 qPrintable(map["refused"].toString()));
    }

    // On every real save: the objects --print lists are the records in use, each at its place.
    void printListsTheRealObjects_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void printListsTheRealObjects() {
        QFETCH(QString, path);
        const QJsonObject map = PrintedMap(path.toStdString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        int used = 0;
        for (int r = 0; r < 144; ++r) {
            const int at = 22027 + 7 * r;
            if (quint8(bytes[at + 1]) == 0xFF && quint8(bytes[at + 2]) == 0xFF) continue;
            const QJsonObject object = map["objects"].toArray()[used++].toObject();
            QCOMPARE(object["x"].toInt(), int(quint8(bytes[at + 5])));
            QCOMPARE(object["y"].toInt(), int(quint8(bytes[at + 6])));
            QCOMPARE(object["owner"].isNull(), quint8(bytes[at + 1]) == 0xFF);
        }
        QCOMPARE(map["objects"].toArray().size(), used);
        QCOMPARE(map["width"].toInt(), int(quint8(bytes[0])));
    }
};

QTEST_APPLESS_MAIN(MapCommandsTest)
#include "tst_MapCommands.moc"
