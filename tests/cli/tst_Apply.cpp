// SPDX-License-Identifier: MIT
// --apply: what --print writes reads back unchanged on every real save; one value edited in
// it writes the bytes --set writes for that value; a bad value, or a JSON of another save's
// shape, is refused by its path with the save untouched; edits of several records are one
// block write, all or nothing; "-" reads standard input.
#include "cli/Apply.h"
#include "cli/SaveCommand.h"
#include "common/ByteDiff.h"
#include "common/FailingFiles.h"
#include "common/RealSaves.h"
#include "common/RunCommand.h"
#include "common/SaveFixture.h"
#include "common/TownFixture.h"
#include "savefile/GameTables.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <sstream>

using testfixture::Bytes;
using testfixture::SaveFixture;

using testfixture::Run;
using testfixture::RunCommand;
using testfixture::SaveCopy;

namespace {

// Feeds JSON text to cli::ApplyJson in this process and checks the save's bytes against what they
// should be. A test takes --print's output as an object, changes it by path with Edited, turns it
// back to text with Text and passes it here; a copy edited with --set, the fixture's earlier bytes
// or a worked-out byte then serves as the measure. "edit.json" is just the label that error
// messages carry, and no such file exists. The slots share the temporary working folder that
// initTestCase enters, so it must run before any of them writes.
Run Apply(const QString& save, const QByteArray& json) {
    std::ostringstream out, err;
    const int code = cli::ApplyJson(save.toStdString(), "edit.json", json.toStdString(), out, err);
    return {code, out.str(), err.str()};
}

// A file that cannot be opened gives an empty vector, not a test failure, so a caller that
// compares two results also needs some check that there was something to read.
Bytes FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// Keeps standard output alone; the exit code and the error text are dropped, so a caller that
// depends on the print having worked checks the text itself.
QByteArray Printed(const QString& save) {
    const Run run = RunCommand({"--print", save});
    return QByteArray::fromStdString(run.out);
}

// QJsonObject keeps its keys sorted, so the order --print wrote them in is gone here. A test that
// needs the printed layout itself works on Printed instead.
QJsonObject PrintedObject(const QString& save) {
    return QJsonDocument::fromJson(Printed(save)).object();
}

// Compact form puts the whole save on one line with sorted keys, so the tests that use it also
// show that --apply does not depend on --print's spacing or key order.
QByteArray Text(const QJsonObject& json) {
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// The value at `path` ("heroes[3].attack") set to `to`, or removed when there is none; an
// index one past an array's end appends.
QJsonValue Put(const QJsonValue& at, QStringList steps, const std::optional<QJsonValue>& to) {
    // The path is used up, so this is the place itself. `to` has a value here, because a removal
    // is done one level up, by the array or object that holds the last step.
    if (steps.isEmpty()) return *to;
    const QString step = steps.takeFirst();
    bool isIndex = false;
    // A step that reads as a number is taken as an array index, anything else as an object key.
    // "heroes.3.attack" thus goes through the object, the array and the hero object in turn.
    const int index = step.toInt(&isIndex);
    if (isIndex) {
        // toArray gives a copy, so a change made here reaches the document only because it is
        // returned and the caller stores it in its own copy, level by level up to the root.
        QJsonArray array = at.toArray();
        // Removing an entry closes the gap: taking players[1] out of two leaves an array of one,
        // not an array with a null at its end.
        if (steps.isEmpty() && !to)
            array.removeAt(index);
        else if (index == array.size())
            array.append(Put(QJsonValue(), steps, to));
        else
            array[index] = Put(array[index], steps, to);
        return array;
    }
    // A value that is no object becomes an empty one here, and an absent key is created by the
    // assignment below. That is how a row can add a key such as "luck" that --print never wrote.
    QJsonObject object = at.toObject();
    if (steps.isEmpty() && !to)
        object.remove(step);
    else
        object[step] = Put(object[step], steps, to);
    return object;
}

// Leaves `json` as it was and returns the changed document, so edits can be nested or chained. An
// empty `to` removes the key or entry at the path.
QJsonObject Edited(const QJsonObject& json, const QString& path,
                   const std::optional<QJsonValue>& to) {
    // Both bracket forms become dots: "heroes[3].attack" turns into "heroes.3].attack", then
    // "heroes.3.attack", which splits into the three steps Put walks. The copy is needed because
    // replace and remove work in place.
    QString dotted = path;
    dotted.replace('[', '.').remove(']');
    return Put(json, dotted.split('.'), to).toObject();
}

// A first-release save with hero 3 plain (attack 7, no secondary skill, no artifact), two
// players (blue, red) and town 5 (a knight's castle of blue's).
struct Fixture {
    Fixture() : towns(".GM1") {
        testfixture::TownSpec spec;
        spec.owner = 0;
        towns.put(5, spec);
        // Field 0 is the start of hero 3's record, so n + 106 and n + 203 below are places in the
        // file, whereas setSkills takes the hero's number itself.
        const std::int64_t n = save().field(3, 0);
        // Attack comes first: the 7 that aNumberTheJsonChangesIsWritten relies on as the printed
        // value.
        save().setSkills(3, {7, 3, 2, 1});
        // With no secondary skill the JSON list is empty, so a path of secondarySkills[0] is one
        // past its end and Put appends there.
        save().setBytes(n + 106, Bytes(32, 0));
        // 0xFF marks an empty artifact slot, and all 14 are emptied. The first of them, at 203, is
        // where a later test looks for artifact 17.
        save().setBytes(n + 203, Bytes(14, 0xFF));
    }
    // The save belongs to `towns`; this and path() are short ways to it, and the reference lives
    // no longer than the Fixture.
    SaveFixture& save() { return towns.save; }
    QString path() { return QString::fromStdString(save().path()); }
    testfixture::TownSave towns;
};

} // namespace

class ApplyTest : public QObject {
    Q_OBJECT

private slots:
    // The writes copy the save into "Backups" of the folder they run in: the test's own.
    void initTestCase() {
        QVERIFY(start_.isValid());
        QVERIFY(QDir::setCurrent(start_.path()));
    }
    void unchangedWritesNothing_data() { REAL_SAVE_ROWS_OR_SKIP(); }
    void unchangedWritesNothing();
    void anEditWritesWhatSetWrites_data();
    void anEditWritesWhatSetWrites();
    void badValuesAreRefusedByTheirPath_data();
    void badValuesAreRefusedByTheirPath();
    void badTextsAreRefused_data();
    void badTextsAreRefused();
    void aNumberTheJsonChangesIsWritten_data();
    void aNumberTheJsonChangesIsWritten();
    void theLevelMayBeGivenAsItWillBe_data();
    void theLevelMayBeGivenAsItWillBe();
    void editsOfSeveralRecordsAreOneWrite();
    void standardInputIsRead_data();
    void standardInputIsRead();

private:
    // The folder is deleted together with the test object, and with it the copies the writes leave
    // in its "Backups".
    QTemporaryDir start_;
};

// What --print wrote, as it is and as another writer lays it out (keys sorted, no spaces),
// writes nothing and makes no copy.
void ApplyTest::unchangedWritesNothing() {
    QFETCH(QString, path);
    SaveCopy copy(path);
    const Bytes before = FileBytes(copy.path());
    const QByteArray printed = Printed(copy.path());
    QVERIFY(!printed.isEmpty());
    // Both texts go to the same copy in turn. The second can only be judged against an unwritten
    // save, which is also why one byte comparison after the loop covers the two runs.
    for (const QByteArray& json : {printed, Text(QJsonDocument::fromJson(printed).object())}) {
        const Run run = Apply(copy.path(), json);
        QVERIFY2(run.code == 0, run.err.c_str());
        QCOMPARE(run.out, std::string("No changes made!\n"));
        QVERIFY(run.err.empty());
    }
    COMPARE_BYTES(FileBytes(copy.path()), before);
    // A write would leave a folder named after the save here. The tests that do write put their
    // copies under the same "Backups", so this slot has to stay declared before them: Qt Test runs
    // slots in the order of their declaration.
    QVERIFY(!QDir(start_.filePath("Backups")).exists(QFileInfo(path).fileName() + " copies"));
}

// Makes a row for each pair of save and edit. Edits such as "attack=42" go to --set as they stand;
// "formation", "skill.first=0", "artifact-=first" and the two "town ..." ones are labels, which
// the test replaces with real arguments once it has seen what the save holds.
void ApplyTest::anEditWritesWhatSetWrites_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("edit");
    const QStringList saves = testfixture::RealSaves();
    if (saves.isEmpty()) QSKIP("no real saves here (VALMORA_REAL_SAVES)");
    const QStringList edits{"experience=22101",  "spellPoints=77",    "attack=42",
                            "knowledge=0",       "movementLeft=5000", "formation",
                            "skill.logistics=3", "skill.first=0",     "artifact+=17",
                            "artifact-=first",   "gold=50000",        "puzzleBonus=48",
                            "town name=Valmora", "town builtToday"};
    for (const QString& save : saves)
        for (const QString& edit : edits)
            QTest::newRow(qPrintable(QFileInfo(save).fileName() + " " + edit)) << save << edit;
}

// One value changed in the JSON, and the same value given to --set on another copy: the two
// files are alike, byte for byte, and differ from the save.
void ApplyTest::anEditWritesWhatSetWrites() {
    QFETCH(QString, path);
    QFETCH(QString, edit);
    SaveCopy applied(path), set(path);
    // Read from the original, which neither run touches, so it stands for the starting bytes of
    // both copies.
    const Bytes before = FileBytes(path);
    const QJsonObject json = PrintedObject(path);
    const QJsonArray heroes = json["heroes"].toArray();
    // The first hero an edit fits: room for an artifact and a skill, or an artifact or skill
    // to take away.
    int slot = -1;
    for (int s = 0; s < heroes.size() && slot < 0; ++s) {
        const QJsonObject hero = heroes[s].toObject();
        const QJsonArray artifacts = hero["artifacts"].toArray();
        const bool held = std::any_of(artifacts.begin(), artifacts.end(),
                                      [](const QJsonValue& a) { return !a.isNull(); });
        const bool free = std::any_of(artifacts.begin(), artifacts.end(),
                                      [](const QJsonValue& a) { return a.isNull(); });
        const QJsonArray skills = hero["secondarySkills"].toArray();
        // A hero who already has logistics at level 3 would make the logistics edit no edit at
        // all, and the test demands that the file change.
        const bool expertLogistics =
            skills.contains(QJsonObject{{"skill", "logistics"}, {"level", 3}});
        // Taking an artifact needs one held and taking a skill needs one learned. The other edits,
        // those of players and towns included, share one condition: a free artifact slot, fewer
        // than 8 skills, no expert logistics, and attack below 99, which leaves room within 0 to
        // 99 for the +1 that artifact 17 brings.
        if (edit == "artifact-=first" ? held
            : edit == "skill.first=0"
                ? !skills.isEmpty()
                : free && skills.size() < 8 && !expertLogistics && hero["attack"].toInt() < 99)
            slot = s;
    }
    if (slot < 0) QSKIP("no hero of this save fits the edit");
    const QString hero = QStringLiteral("heroes[%1].").arg(slot);
    const QJsonObject shown = heroes[slot].toObject();
    // The form a plain hero edit takes. The branches below replace the last argument where the
    // label is not a real edit, or the whole list for a player or a town.
    QStringList arguments{"--hero", QString::number(slot), edit};
    QJsonObject edited;
    // The text before the first "=" is the JSON key as well for these five, so "experience=22101"
    // becomes the number 22101 at heroes[slot].experience and the --set argument needs no change.
    if (const QString key = edit.section('=', 0, 0);
        QStringList{"experience", "spellPoints", "attack", "knowledge", "movementLeft"}.contains(
            key)) {
        edited = Edited(json, hero + key, edit.section('=', 1).toInt());
    } else if (edit == "formation") {
        // The other formation is chosen from what the hero has now, so the edit is a change
        // whichever one the save holds.
        const QString other = shown["formation"] == "spread" ? "grouped" : "spread";
        edited = Edited(json, hero + "formation", other);
        arguments.last() = "formation=" + other;
    } else if (edit == "skill.logistics=3") {
        const QJsonArray skills = shown["secondarySkills"].toArray();
        // Stops at the hero's logistics, or at the list's size when he has none. With three other
        // skills `at` ends as 3, and Put appends a fourth entry; otherwise the level is replaced
        // in place.
        qsizetype at = 0;
        while (at < skills.size() && skills[at].toObject()["skill"] != "logistics")
            ++at;
        edited = Edited(json, hero + QStringLiteral("secondarySkills[%1]").arg(at),
                        QJsonObject{{"skill", "logistics"}, {"level", 3}});
    } else if (edit == "skill.first=0") {
        // The JSON says it by leaving the entry out, --set by giving the skill's name level 0.
        edited = Edited(json, hero + "secondarySkills[0]", std::nullopt);
        arguments.last() =
            "skill." + shown["secondarySkills"][0].toObject()["skill"].toString() + "=0";
    } else if (edit.startsWith("artifact")) {
        const QJsonArray artifacts = shown["artifacts"].toArray();
        const bool add = edit == "artifact+=17";
        qsizetype at = 0;
        // When adding, this passes over held slots and stops at the first null; when removing, it
        // passes over nulls and stops at the first held one. It has no bound of its own: the
        // choice of `slot` above guarantees that such an entry exists.
        while (artifacts[at].isNull() == !add)
            ++at;
        // An emptied slot is written as null and not removed, since the array's positions are the
        // hero's slots and its length must stay the same.
        edited = Edited(json, hero + QStringLiteral("artifacts[%1]").arg(at),
                        add ? QJsonValue(17) : QJsonValue(QJsonValue::Null));
        if (!add) arguments.last() = "artifact-=" + QString::number(artifacts[at].toInt());
    } else if (edit == "gold=50000" || edit == "puzzleBonus=48") {
        const QJsonObject player = json["players"][0].toObject();
        const QString key = edit.section('=', 0, 0);
        // Gold lies one level deeper, under "resources", while puzzleBonus is a key of the player
        // itself.
        edited = Edited(json, key == "gold" ? "players[0].resources.gold" : "players[0]." + key,
                        edit.section('=', 1).toInt());
        // The first entry of "players" need not be player 0, because the array lists those who
        // take part. --player therefore gets the entry's own "index".
        arguments = QStringList{"--player", QString::number(player["index"].toInt()), edit};
    } else if (edit.startsWith("town ")) {
        const QJsonObject town = json["towns"][0].toObject();
        if (edit == "town name=Valmora") {
            edited = Edited(json, "towns[0].name", "Valmora");
            arguments = QStringList{"name=Valmora"};
        } else {
            // Flipped from what the town shows, so there is always a change. The JSON takes a
            // boolean where --set takes yes or no.
            const bool built = town["builtToday"].toBool();
            edited = Edited(json, "towns[0].builtToday", !built);
            arguments = QStringList{QStringLiteral("builtToday=") + (built ? "no" : "yes")};
        }
        // Prepended in reverse: the number first, then "--town" before it, which gives --town,
        // number, edit.
        arguments.prepend(QString::number(town["index"].toInt()));
        arguments.prepend("--town");
    }

    const Run run = Apply(applied.path(), Text(edited));
    QVERIFY2(run.code == 0, run.err.c_str());
    QVERIFY2(run.out.ends_with(" saved\n"), run.out.c_str());
    const Run bySet = RunCommand(QStringList{"--set", set.path()} + arguments);
    QVERIFY2(bySet.code == 0, bySet.err.c_str());
    // Without this, two runs that both wrote nothing would leave equal copies and pass the
    // comparison below.
    QVERIFY(FileBytes(applied.path()) != before);
    COMPARE_BYTES(FileBytes(applied.path()), FileBytes(set.path()));
}

void ApplyTest::badValuesAreRefusedByTheirPath_data() {
    QTest::addColumn<QString>("path");  // where the JSON is changed
    QTest::addColumn<QString>("value"); // the JSON put there; empty takes the key away
    QTest::addColumn<QString>("told");  // after "valmora: edit.json: ", before "; nothing..."
    // Qt Test turns a const char* into a QString as UTF-8, which the row with "Välmora" needs for
    // its name to arrive whole.
    const auto row = [](const char* name, const char* path, const char* value, const char* told) {
        QTest::newRow(name) << path << value << told;
    };
    row("no such skill", "heroes[3].secondarySkills[0]", R"({"skill": "wizardry", "level": 1})",
        R"(heroes[3].secondarySkills[0].skill: no secondary skill "wizardry")");
    // Skills go by name in this format, so a number is refused for its type, before any question
    // of which skill it might mean.
    row("a skill by its number", "heroes[3].secondarySkills[0]", R"({"skill": 2, "level": 1})",
        "heroes[3].secondarySkills[0].skill: secondary skill must be a string, not 2");
    row("level 4", "heroes[3].secondarySkills[0]", R"({"skill": "luck", "level": 4})",
        "heroes[3].secondarySkills[0].level: level must be a number from 1 to 3, not 4");
    // The fault lies in the list and not in one entry, so the path told ends at the array, and the
    // message uses the skill's display name.
    row("a skill twice", "heroes[3].secondarySkills",
        R"([{"skill": "luck", "level": 1}, {"skill": "luck", "level": 2}])",
        "heroes[3].secondarySkills: Luck is listed twice");
    row("attack past its range", "heroes[3].attack", "100",
        "heroes[3].attack: attack must be a number from 0 to 99, not 100");
    // 9 would be in range as a number. The row pins that a string is not converted, and that the
    // message quotes it as the JSON had it.
    row("attack as a string", "heroes[3].attack", R"("9")",
        R"(heroes[3].attack: attack must be a number from 0 to 99, not "9")");
    // Within the range but not whole, so it must be refused and not rounded to 5000 or 5001.
    row("a fraction", "heroes[3].experience", "5000.5",
        "heroes[3].experience: experience must be a number from 0 to 2000000000, not 5000.5");
    row("an expansion artifact", "heroes[3].artifacts[0]", "90",
        "heroes[3].artifacts[0]: artifact must be a number from 0 to 81, not 90");
    row("an unused artifact code", "heroes[3].artifacts[0]", "84",
        "heroes[3].artifacts[0]: artifact must be a number from 0 to 81, not 84");
    row("a formation of none", "heroes[3].formation", R"("wedge")",
        R"(heroes[3].formation: formation must be spread or grouped, not "wedge")");
    row("gold past its ceiling", "players[0].resources.gold", "100000000",
        "players[0].resources.gold: gold must be a number from 0 to 99999999, not 100000000");
    row("a town's name of other letters", "towns[0].name", R"("Välmora")",
        "towns[0].name: a town's name may hold only printable ASCII characters (letters, "
        "digits, spaces and punctuation)");
    row("no such tier", "towns[0].tiers[2]", R"("castle")",
        R"(towns[0].tiers[2]: a tier is none, dwelling, upgrade or upgrade2, not "castle")");
    // The keys shown but never written, unchanged elsewhere, are refused when changed.
    row("a hero's name", "heroes[3].name", R"("Bob")",
        R"(heroes[3].name: "name" is shown but never written)");
    // 30 is not the level the hero's experience gives; theLevelMayBeGivenAsItWillBe covers the
    // level that is accepted.
    row("the level", "heroes[3].level", "30",
        R"(heroes[3].level: "level" is shown but never written: it follows experience)");
    // The change is made at army[1].count but told at army[1]: keys that are shown only are
    // compared entry by entry, not field by field.
    row("the army", "heroes[3].army[1].count", "7",
        R"(heroes[3].army[1]: "army" is shown but never written)");
    row("the spell book", "heroes[3].spells[0]", "12",
        R"(heroes[3].spells[0]: "spells" is shown but never written)");
    row("a player's colour", "players[1].colour", R"("green")",
        R"(players[1].colour: "colour" is shown but never written)");
    row("a town's faction", "towns[0].faction", R"("wizard")",
        R"(towns[0].faction: "faction" is shown but never written: the town's picture on the )"
        R"(map is the faction's)");
    row("the map", "map.width", "7",
        R"(map: "map" is shown but never written: --set writes the map (--player COLOUR )"
        R"(revealMap=yes, --object, --tile, --ultimate))");
    // Another save's shape.
    row("another kind", "kind", R"("GX2")",
        R"(kind: the JSON is of a "GX2" save, this save is "GM1")");
    row("the format before skills were named", "format", "1",
        "format: this is format 1; --apply reads format 2");
    // The entries run from 0 to 53, so index 54 equals the array's size and Put appends a 55th.
    row("a hero too many", "heroes[54]", "{}",
        "heroes: must be an array of 54 entries, as --print writes it");
    // The empty value removes the entry, leaving one player of the fixture's two.
    row("a player too few", "players[1]", "",
        "players: must be an array of the 2 players who take part in this game");
    row("an unknown key", "heroes[3].luck", "1", "heroes[3].luck: a hero has no such key");
    // With the key gone there is no value to point at, so the path told is the hero's and the key
    // is named in the message.
    row("a missing key", "heroes[3].attack", "", R"(heroes[3]: the key "attack" is missing)");
    row("no towns", "towns", "null", "towns: must be an array of this save's 1 town");
}

void ApplyTest::badValuesAreRefusedByTheirPath() {
    QFETCH(QString, path);
    QFETCH(QString, value);
    QFETCH(QString, told);
    Fixture fixture;
    const Bytes before = fixture.save().bytes();
    std::optional<QJsonValue> to;
    // A QJsonDocument holds an object or an array, so a bare value is wrapped first: 100 is parsed
    // as [100] and entry 0 taken out. An empty `value` leaves `to` unset, which Edited takes as a
    // removal.
    if (!value.isEmpty()) to = QJsonDocument::fromJson("[" + value.toUtf8() + "]").array()[0];
    // A good edit before the bad one: still nothing is written.
    const QJsonObject json =
        Edited(Edited(PrintedObject(fixture.path()), "heroes[3].attack", 9), path, to);
    const Run run = Apply(fixture.path(), Text(json));
    // 2 is the code for refused input; a write that fails gives 1, as
    // editsOfSeveralRecordsAreOneWrite checks.
    QCOMPARE(run.code, 2);
    QVERIFY(run.out.empty());
    QCOMPARE(QString::fromStdString(run.err),
             "valmora: edit.json: " + told + "; nothing was written.\n");
    COMPARE_BYTES(fixture.save().bytes(), before);
}

// These rows edit the printed text itself, since a QJsonObject cannot hold a key twice or be
// broken JSON. `from` must match --print's spacing exactly.
void ApplyTest::badTextsAreRefused_data() {
    QTest::addColumn<QByteArray>("from"); // the first of it in --print's text, replaced by `to`
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("told");
    QTest::newRow("a key twice") << QByteArray(R"("format": 2, )")
                                 << QByteArray(R"("format": 2, "format": 2, )")
                                 << "format: the key is given twice";
    // A second "slot" is put in front of hero 0's own. The match runs from "format" up to the
    // first hero, so it can fit just one place, and the path told shows that nested keys are
    // checked too.
    QTest::newRow("a key twice, deep")
        << QByteArray(R"("format": 2, "kind": "GM1", "heroes": [{)")
        << QByteArray(R"("format": 2, "kind": "GM1", "heroes": [{"slot": 0, )")
        << "heroes[0].slot: the key is given twice";
    QTest::newRow("not JSON") << QByteArray("{") << QByteArray("x{")
                              << "parse error at line 1, column 1: syntax error while parsing "
                                 "value - invalid literal; last read: 'x'";
    QTest::newRow("an array") << QByteArray("{") << QByteArray("[{")
                              << "the save's object must be a JSON object, as --print writes it";
}

// Texts that are no JSON of a save: the duplicate key, which a reader would otherwise take
// one of without a word, and what is not JSON at all.
void ApplyTest::badTextsAreRefused() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, told);
    Fixture fixture;
    const Bytes before = fixture.save().bytes();
    QByteArray json = Printed(fixture.path());
    const qsizetype at = json.indexOf(from);
    // Fails here when --print's layout no longer contains `from`; otherwise the text would go in
    // unchanged and the test would blame --apply.
    QVERIFY(at >= 0);
    // Replaces by position, so just the first match changes; replacing by content would also hit
    // each later "{".
    json.replace(at, from.size(), to);
    // The row that opens an array needs it closed at the end, so that the text is valid JSON and
    // is refused for its shape.
    if (to.startsWith('[')) json.append(']');
    const Run run = Apply(fixture.path(), json);
    QCOMPARE(run.code, 2);
    QVERIFY2(QString::fromStdString(run.err).startsWith("valmora: edit.json: " + told +
                                                        "; nothing was written."),
             run.err.c_str());
    COMPARE_BYTES(fixture.save().bytes(), before);
}

void ApplyTest::aNumberTheJsonChangesIsWritten_data() {
    QTest::addColumn<int>("attack"); // in the JSON beside the Thunder Mace (+1 attack)
    QTest::addColumn<int>("written");
    QTest::newRow("attack as it was: the mace adds to it") << 7 << 8;
    QTest::newRow("attack changed: the JSON's value") << 12 << 12;
}

// The artifacts go in before the numbers: a skill the JSON changes is what the JSON says,
// one it leaves alone takes the artifact's bonus.
void ApplyTest::aNumberTheJsonChangesIsWritten() {
    QFETCH(int, attack);
    QFETCH(int, written);
    Fixture fixture;
    QJsonObject json = Edited(PrintedObject(fixture.path()), "heroes[3].artifacts[0]", 17);
    // 7 is what the fixture printed, so that row counts as unchanged and the mace makes it 8. 12
    // differs and is written as 12, not 13.
    json = Edited(json, "heroes[3].attack", attack);
    const Run run = Apply(fixture.path(), Text(json));
    QVERIFY2(run.code == 0, run.err.c_str());
    // Byte 53 of the hero's record is the attack, byte 203 the first artifact slot.
    QCOMPARE(int(fixture.save().bytes()[std::size_t(fixture.save().field(3, 53))]), written);
    QCOMPARE(int(fixture.save().bytes()[std::size_t(fixture.save().field(3, 203))]), 17);
}

void ApplyTest::theLevelMayBeGivenAsItWillBe_data() {
    QTest::addColumn<int>("level"); // beside an experience of 5000; -1: the level it gives
    QTest::addColumn<int>("code");
    QTest::newRow("the level the experience gives") << -1 << 0;
    QTest::newRow("another level") << 30 << 2;
}

// The level is never written but follows the experience: a script that writes the level the
// new experience gives beside it is not refused.
void ApplyTest::theLevelMayBeGivenAsItWillBe() {
    QFETCH(int, level);
    QFETCH(int, code);
    Fixture fixture;
    const Bytes before = fixture.save().bytes();
    QJsonObject json = Edited(PrintedObject(fixture.path()), "heroes[3].experience", 5000);
    // -1 is replaced by the level that 5000 experience gives, worked out with the program's own
    // table so that the row holds no number of its own.
    json = Edited(json, "heroes[3].level", level < 0 ? savefile::LevelForExperience(5000) : level);
    const Run run = Apply(fixture.path(), Text(json));
    QCOMPARE(run.code, code);
    const std::int64_t n = fixture.save().field(3, 0);
    // The experience is four bytes at 47 of the record. When the level is refused the old value
    // must still stand there, although the new experience was valid by itself.
    QCOMPARE(testfixture::Le(fixture.save().bytes(), n + 47, 4, true),
             code == 0 ? 5000 : testfixture::Le(before, n + 47, 4, true));
}

// A hero, a player and a town edited: as many write calls as --set's edit of one field (the
// copy into Backups, then the block), and when the block's write fails, none of the three
// is written.
void ApplyTest::editsOfSeveralRecordsAreOneWrite() {
    auto writes = [](const testfixture::FailingFiles& files) {
        return int(std::count(files.log.begin(), files.log.end(), savefile::FileOp::Write));
    };
    // Measured from a real --set run and not written as a number, so the test still holds if the
    // way a save is written takes more or fewer calls.
    int one = 0;
    {
        // The block ends this FailingFiles before the loop installs its own. `inUse` is declared
        // after `files` and so goes first, while what it refers to still exists.
        Fixture fixture;
        testfixture::FailingFiles files;
        testfixture::UsingFiles inUse(files);
        const Run run = RunCommand({"--set", fixture.path(), "--hero", "3", "attack=9"});
        QVERIFY2(run.code == 0, run.err.c_str());
        one = writes(files);
    }
    QVERIFY(one > 0);
    for (const bool failing : {false, true}) {
        Fixture fixture;
        const Bytes before = fixture.save().bytes();
        // The JSON is made before the FailingFiles is put in use, so its log holds the work of
        // Apply alone.
        QJsonObject json = PrintedObject(fixture.path());
        json = Edited(json, "heroes[3].attack", 9);
        json = Edited(json, "players[1].resources.gold", 1234);
        json = Edited(json, "towns[0].name", "Valmora");
        testfixture::FailingFiles files;
        if (failing) {
            files.counting = savefile::FileOp::Write;
            // The last write of a run is the block itself. The copy into Backups has succeeded by
            // then, and the failure falls where a partly written save could arise.
            files.failAt = one;
            files.error = ENOSPC;
        }
        testfixture::UsingFiles inUse(files);
        const Run run = Apply(fixture.path(), Text(json));
        if (failing) {
            QCOMPARE(run.code, 1);
            COMPARE_BYTES(fixture.save().bytes(), before);
            continue;
        }
        QVERIFY2(run.code == 0, run.err.c_str());
        // Three records in as many calls as one field took shows that they share a single block
        // write.
        QCOMPARE(writes(files), one);
        // The order is player, hero, town whatever order the edits were made in, and the town goes
        // by its new name.
        QCOMPARE(run.out, fixture.path().toStdString() +
                              ": the Red player, hero 3 (Hero3), town 5 (Valmora) saved\n");
        const Bytes after = fixture.save().bytes();
        QCOMPARE(int(after[std::size_t(fixture.save().field(3, 53))]), 9);
        // The length of 8 is given so that the zero after the name is compared too; without it
        // QByteArray would stop at that zero.
        QCOMPARE(
            QByteArray(
                reinterpret_cast<const char*>(&after[std::size_t(fixture.towns.field(5, 87))]), 8),
            QByteArray("Valmora\0", 8));
    }
}

void ApplyTest::standardInputIsRead_data() {
    QTest::addColumn<int>("attack");
    QTest::addColumn<int>("code");
    QTest::newRow("an edit") << 9 << 0;
    QTest::newRow("a bad value") << 100 << 2;
}

// The built program reads the JSON from standard input for "-".
void ApplyTest::standardInputIsRead() {
    QFETCH(int, attack);
    QFETCH(int, code);
    Fixture fixture;
    Bytes expected = fixture.save().bytes();
    // One byte, the attack, is all that may differ. For the refused row the save must stay as it
    // was.
    if (code == 0) expected[std::size_t(fixture.save().field(3, 53))] = std::uint8_t(attack);
    const QByteArray json = Text(Edited(PrintedObject(fixture.path()), "heroes[3].attack", attack));
    QProcess program;
    // The program makes its "Backups" in the folder it runs in, so it is started in the test's
    // own.
    program.setWorkingDirectory(start_.path());
    program.start(qEnvironmentVariable("VALMORA_RUN_DIR") + "/valmora",
                  {"--apply", fixture.path(), "-"});
    QVERIFY(program.waitForStarted());
    program.write(json);
    // Ends the input. A program that reads standard input to its end would otherwise go on
    // waiting, and the wait below would time out.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), code);
    const QByteArray err = program.readAllStandardError();
    // The input is called "standard input" where a file's name would stand, and a run that
    // succeeds prints nothing to the error stream.
    QVERIFY2(code == 0 ? err.isEmpty() : err.startsWith("valmora: standard input: heroes[3]"),
             err.constData());
    COMPARE_BYTES(fixture.save().bytes(), expected);
}

// QProcess is used here, so a core application object is needed, but no display.
QTEST_GUILESS_MAIN(ApplyTest)
#include "tst_Apply.moc"
