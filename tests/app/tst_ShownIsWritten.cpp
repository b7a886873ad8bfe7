// SPDX-License-Identifier: MIT
// What a window shows is what it writes, for every window that writes and every real save:
// saved with nothing edited, a window writes not one byte; an edit of one field writes the
// bytes the savefile layer's own setter writes for it on the same bytes, and nothing else;
// opened again, the window shows the edit; the Backups window names it, with no "other
// byte", and puts the save back as it was. The fields come from the tables each window
// is built from, so a row added to one is tried here with no new code.
#include "common/AppHarness.h"
#include "common/ByteDiff.h"
#include "common/RealSaves.h"
#include "common/UserInput.h"
#include "controls/VEdit.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/PutBackPrompt.h"
#include "kingdom/Towns.h"
#include "savefile/Fields.h"
#include "savefile/SaveRecords.h"
#include "savefile/TownFields.h"
#include "savefile/TownTable.h"
#include "spells/SpellsList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace testfixture;
using namespace savefile;

namespace {

Bytes FileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

SaveRecords RecordsOf(const QString& path) {
    std::optional<SaveRecords> records;
    if (!SaveRecords::Read(path.toStdString(), records).ok()) throw std::runtime_error("unread");
    return *records;
}

void Put(Bytes& bytes, std::int64_t at, const std::vector<std::uint8_t>& record) {
    std::copy(record.begin(), record.end(), bytes.begin() + at);
}

// The save's bytes with hero `slot`'s record edited by `edit`, as the savefile layer edits it.
Bytes WithHero(const Bytes& bytes, const SaveRecords& records, int slot,
               const std::function<void(HeroRecord&)>& edit) {
    HeroRecord hero = records.hero(slot);
    edit(hero);
    Bytes out = bytes;
    Put(out, HeroStructOffset(records.kind(), slot), hero.bytes());
    return out;
}

// A user's pick of a row of a drop-down list: its change event runs only for those.
void Pick(QComboBox* list, int row) {
    list->setCurrentIndex(row);
    emit list->activated(row);
}

// A value in the field's range other than `now`.
std::int64_t Another(std::int64_t now, std::int64_t low, std::int64_t high) {
    if (now + 1 >= low && now + 1 <= high) return now + 1;
    return now == low ? low + 1 : low;
}

// The hero the rows edit: the first one a player owns (it holds the most), else slot 0.
int SampleHero(const SaveRecords& records) {
    for (int slot = 0; slot < kHeroSlotCount; ++slot)
        if (records.hero(slot).owner() >= 0) return slot;
    return 0;
}

int SamplePlayer(const SaveRecords& records) {
    for (int p = 0; p < kPlayerCount; ++p)
        if (records.player(p).takesPart()) return p;
    return 0;
}

// One edit of one field: what the save should hold after it, the edit in the window with
// its save, and the look at the window opened again.
struct Edit {
    QString what;
    Bytes expected;
    std::function<void()> make;
    std::function<void()> shows;
};

class Opened {
public:
    explicit Opened(const QString& real) {
        const QString folder = h.startFolder() + QStringLiteral("/saves");
        QVERIFY(QDir().mkpath(folder));
        path = folder + QLatin1Char('/') + QFileInfo(real).fileName();
        std::filesystem::copy_file(real.toStdString(), path.toStdString());
        std::filesystem::permissions(path.toStdString(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
        h.show();
        h.openSave(path);
        m = h.main();
    }

    // Opens the window behind the menu entry or button and runs `answer` in it; false when
    // it did not show.
    template <typename Window, typename Opener>
    bool in(Opener* opener, const std::function<void(Window*)>& answer) {
        int shown = 0;
        h.onModal([&](controls::VForm* form) {
            if (auto* window = qobject_cast<Window*>(form)) {
                ++shown;
                answer(window);
            } else if (auto* question = qobject_cast<TPutBackPrompt*>(form)) {
                // Putting a copy back asks first: this test puts it back.
                QTest::mouseClick(question->PutBackButton, Qt::LeftButton);
            }
        });
        if constexpr (std::is_same_v<Opener, QAction>)
            opener->trigger();
        else
            QTest::mouseClick(opener, Qt::LeftButton);
        h.onModal({});
        return shown == 1;
    }

    void pickHero(int slot) {
        m->heroList()->setCurrentIndex(slot);
        emit m->heroList()->activated(slot);
        QCOMPARE(m->shownHeroList()->currentIndex(), slot);
    }

    AppHarness h;
    QString path;
    TMainForm* m = nullptr;
};

} // namespace

class ShownIsWrittenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    // Opened and saved with nothing edited: not one byte, and "No changes made!" where the
    // window says it.
    void nothingEditedWritesNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("window");
        const QStringList saves = RealSaves();
        if (saves.isEmpty()) QSKIP("no real saves here (VALMORA_REAL_SAVES)");
        for (const QString& save : saves)
            for (const char* window :
                 {"main", "spell book", "Hero details", "Kingdoms", "Towns", "Backups"})
                QTest::addRow("%s, %s", qPrintable(QFileInfo(save).fileName()), window)
                    << save << QString::fromLatin1(window);
    }

    void nothingEditedWritesNothing() {
        QFETCH(QString, path);
        QFETCH(QString, window);
        Opened s(path);
        const Bytes before = FileBytes(s.path);
        const SaveRecords records = RecordsOf(s.path);
        bool shown = true;
        // What the window says; the spell book and Backups say nothing of it.
        std::optional<QString> said;
        const bool ofAHero = window == "main" || window == "spell book" || window == "Hero details";
        for (int slot : {0, SampleHero(records), kHeroSlotCount - 1}) {
            if (!ofAHero) break;
            s.pickHero(slot);
            if (window == "main") {
                s.m->saveChangesButton()->click();
                said = s.h.panel(0);
            } else if (window == "spell book") {
                shown = s.in<TSpellsList>(s.m->spellsButton(), [](TSpellsList* book) {
                    QTest::mouseClick(book->OKSpell, Qt::LeftButton);
                });
            } else if (window == "Hero details") {
                shown = s.in<THeroDetails>(s.m->detailsItem(), [&](THeroDetails* d) {
                    QTest::mouseClick(d->SaveButton, Qt::LeftButton);
                    said = d->Message->text();
                    QTest::mouseClick(d->Abandon, Qt::LeftButton);
                });
            }
            QVERIFY(shown);
            if (said) QCOMPARE(*said, QStringLiteral("No changes made!"));
            COMPARE_BYTES(FileBytes(s.path), before);
        }
        if (window == "Kingdoms") {
            shown = s.in<TKingdoms>(s.m->kingdomsItem(), [&](TKingdoms* k) {
                QTest::mouseClick(k->SaveButton, Qt::LeftButton);
                said = k->Message->text();
                QTest::mouseClick(k->Abandon, Qt::LeftButton);
            });
        } else if (window == "Towns") {
            shown = s.in<TTowns>(s.m->townsItem(), [&](TTowns* t) {
                for (int row = 0; row < t->townList()->count(); ++row)
                    t->townList()->setCurrentRow(row); // every town shown once
                QTest::mouseClick(t->saveButton(), Qt::LeftButton);
                said = t->messageLabel()->text();
                QTest::mouseClick(t->abandonButton(), Qt::LeftButton);
            });
        } else if (window == "Backups") {
            shown = s.in<TBackupCopies>(
                s.m->backupsItem(), [&](TBackupCopies* b) { QTest::keyClick(b, Qt::Key_Escape); });
        }
        QVERIFY(shown);
        if (said) QCOMPARE(*said, QStringLiteral("No changes made!"));
        COMPARE_BYTES(FileBytes(s.path), before);
        QVERIFY2(s.h.errors.isEmpty(), qPrintable(s.h.errors.join('\n')));
    }

    // One field edited in its window: that field's bytes and the bytes its rule ties to it,
    // as the savefile layer writes them; the window shows the edit when opened again; Backups
    // names it and puts the save back as it was.
    void oneFieldWritesItsBytes_data() { REAL_SAVE_ROWS_OR_SKIP(); }

    void oneFieldWritesItsBytes() {
        QFETCH(QString, path);
        Opened s(path);
        const Bytes original = FileBytes(s.path);
        const SaveRecords records = RecordsOf(s.path);
        const int slot = SampleHero(records);
        const HeroRecord& hero = records.hero(slot);
        TMainForm* m = s.m;
        std::vector<Edit> edits;

        // The main window: the skills of the table's rows, and the first army slot in use.
        for (const HeroNumberField& field : HeroNumberFields()) {
            for (int i = 0; i < int(m->skills().size()); ++i) {
                if (m->skillBox(i)->accessibleName() !=
                    QString::fromUtf8(field.caption.data(), qsizetype(field.caption.size())))
                    continue;
                const std::int64_t value = Another(ReadNumber(field, hero), field.low, field.high);
                edits.push_back(
                    {QStringLiteral("main window: %1").arg(field.key.data()),
                     WithHero(original, records, slot,
                              [&](HeroRecord& r) { QVERIFY(WriteNumber(field, r, value).ok()); }),
                     [&s, i, value, slot] {
                         s.pickHero(slot);
                         TypeInto(s.m->skillBox(i), QString::number(value));
                         s.m->saveChangesButton()->click();
                         QCOMPARE(s.h.panel(0), QStringLiteral("Skills and armies saved"));
                     },
                     [&s, i, value, slot] {
                         s.pickHero(slot);
                         QCOMPARE(s.m->skillBox(i)->text(), QString::number(value));
                     }});
            }
        }
        const SlotListField& army = *FindSlotField("army");
        const std::vector<Slot> troops = ReadSlots(army, hero);
        for (int i = 0; i < int(troops.size()); ++i) {
            if (troops[std::size_t(i)].code == army.codes->empty) continue;
            const int count = Another(troops[std::size_t(i)].amount, 1, army.amount.typed);
            edits.push_back({QStringLiteral("main window: army slot %1").arg(i + 1),
                             WithHero(original, records, slot,
                                      [&](HeroRecord& r) {
                                          r.putNumber(army.amount.offset + i * army.amount.width,
                                                      army.amount.width, count);
                                      }),
                             [&s, i, count, slot] {
                                 s.pickHero(slot);
                                 TypeInto(s.m->countBox(i), QString::number(count));
                                 s.m->saveChangesButton()->click();
                                 QCOMPARE(s.h.panel(0), QStringLiteral("Skills and armies saved"));
                             },
                             [&s, i, count, slot] {
                                 s.pickHero(slot);
                                 QCOMPARE(s.m->countBox(i)->text(), QString::number(count));
                             }});
            break;
        }

        // The spell book: the first spell, in or out.
        const SlotListField& spells = *FindSlotField("spells");
        const bool known = ReadSlots(spells, hero).front().code >= 0;
        edits.push_back(
            {QStringLiteral("spell book: spell 1"),
             WithHero(
                 original, records, slot,
                 [&](HeroRecord& r) { r.putNumber(spells.offset, spells.width, known ? 0 : 1); }),
             [&s, slot] {
                 s.pickHero(slot);
                 QVERIFY(s.in<TSpellsList>(s.m->spellsButton(), [](TSpellsList* book) {
                     QTest::mouseClick(book->box(1), Qt::LeftButton, {},
                                       QPoint(8, book->box(1)->height() / 2));
                     QTest::mouseClick(book->OKSpell, Qt::LeftButton);
                 }));
             },
             [&s, slot, known] {
                 s.pickHero(slot);
                 QVERIFY(s.in<TSpellsList>(s.m->spellsButton(), [known](TSpellsList* book) {
                     QCOMPARE(book->box(1)->isChecked(), !known);
                     QTest::mouseClick(book->Abandon, Qt::LeftButton);
                 }));
             }});

        // Hero details: its number rows, the first secondary skill, the first empty artifact
        // slot, the formation and the first kind of place visited.
        const auto details = [&s, slot](const std::function<void(THeroDetails*)>& answer) {
            s.pickHero(slot);
            QVERIFY(s.in<THeroDetails>(s.m->detailsItem(), answer));
        };
        const auto saveDetails = [](THeroDetails* d) {
            QTest::mouseClick(d->SaveButton, Qt::LeftButton);
            QVERIFY2(!d->isVisible(), qPrintable(d->Message->text()));
        };
        for (std::size_t row = 0; row < THeroDetails::kNumberRows.size(); ++row) {
            const HeroNumberField& field =
                *FindNumberField(HeroNumberFields(), THeroDetails::kNumberRows[row]);
            const std::int64_t value = Another(ReadNumber(field, hero), field.low, field.high);
            edits.push_back(
                {QStringLiteral("Hero details: %1").arg(field.key.data()),
                 WithHero(original, records, slot,
                          [&](HeroRecord& r) { QVERIFY(WriteNumber(field, r, value).ok()); }),
                 [=] {
                     details([&](THeroDetails* d) {
                         TypeInto(d->Numbers[row].edit, QString::number(value));
                         saveDetails(d);
                     });
                 },
                 [=] {
                     details([&](THeroDetails* d) {
                         QCOMPARE(d->Numbers[row].edit->text(), QString::number(value));
                         d->Abandon->click();
                     });
                 }});
        }
        const SlotListField& skills = *FindSlotField(THeroDetails::kSkillsRow);
        std::vector<Slot> learnt = ReadSlots(skills, hero);
        if (learnt.size() <= std::size_t(skills.count)) {
            if (learnt.empty())
                learnt.push_back({0, skills.amount.low});
            else
                learnt[0].amount = learnt[0].amount == skills.amount.high ? skills.amount.low
                                                                          : learnt[0].amount + 1;
            const Slot first = learnt[0];
            edits.push_back(
                {QStringLiteral("Hero details: secondary skill 1"),
                 WithHero(original, records, slot,
                          [&](HeroRecord& r) { QVERIFY(WriteSlots(skills, r, learnt).ok()); }),
                 [=] {
                     details([&](THeroDetails* d) {
                         Pick(d->Skills[0].skill, first.code + 1);
                         Pick(d->Skills[0].level, first.amount - skills.amount.low);
                         saveDetails(d);
                     });
                 },
                 [=] {
                     details([&](THeroDetails* d) {
                         QCOMPARE(d->Skills[0].skill->currentIndex(), first.code + 1);
                         QCOMPARE(d->Skills[0].level->currentIndex(),
                                  first.amount - skills.amount.low);
                         d->Abandon->click();
                     });
                 }});
        }
        const SlotListField& artifacts = *FindSlotField(THeroDetails::kArtifactsRow);
        std::vector<Slot> held = ReadSlots(artifacts, hero);
        constexpr int kThunderMace = 17;
        for (int i = 0; i < int(held.size()); ++i) {
            if (held[std::size_t(i)].code != artifacts.codes->empty) continue;
            held[std::size_t(i)] = {kThunderMace};
            edits.push_back(
                {QStringLiteral("Hero details: artifact slot %1").arg(i + 1),
                 WithHero(original, records, slot,
                          [&](HeroRecord& r) { QVERIFY(WriteSlots(artifacts, r, held).ok()); }),
                 [=] {
                     details([&](THeroDetails* d) {
                         QComboBox* list = d->Artifacts[std::size_t(i)].artifact;
                         Pick(list, list->findData(kThunderMace));
                         saveDetails(d);
                     });
                 },
                 [=] {
                     details([&](THeroDetails* d) {
                         QCOMPARE(d->artifactCode(i), kThunderMace);
                         d->Abandon->click();
                     });
                 }});
            break;
        }
        const bool grouped = hero.groupedFormation();
        edits.push_back(
            {QStringLiteral("Hero details: formation"),
             WithHero(original, records, slot,
                      [&](HeroRecord& r) { QVERIFY(r.setGroupedFormation(!grouped).ok()); }),
             [=] {
                 details([&](THeroDetails* d) {
                     Pick(d->Formation, grouped ? 0 : 1);
                     saveDetails(d);
                 });
             },
             [=] {
                 details([&](THeroDetails* d) {
                     QCOMPARE(d->Formation->currentIndex(), grouped ? 0 : 1);
                     d->Abandon->click();
                 });
             }});
        for (int kind = 0; kind < kVisitOnceKinds; ++kind) {
            if (hero.visitedOnce(kind) == 0) continue;
            edits.push_back(
                {QStringLiteral("Hero details: visit again %1").arg(kVisitOnceKeys[kind].data()),
                 WithHero(original, records, slot,
                          [&](HeroRecord& r) { QVERIFY(r.visitAgain(kind).ok()); }),
                 [=] {
                     details([&](THeroDetails* d) {
                         Toggle(d->VisitAgain[std::size_t(kind)]);
                         saveDetails(d);
                     });
                 },
                 {}});
            break;
        }

        // Kingdoms: every row of the player table, for the first player who takes part.
        const int p = SamplePlayer(records);
        for (std::size_t r = 0; r < PlayerNumberFields().size(); ++r) {
            const PlayerNumberField& field = PlayerNumberFields()[r];
            const std::int64_t value =
                Another(ReadNumber(field, records.player(p)), field.low, field.high);
            PlayerRecord player = records.player(p);
            QVERIFY(WriteNumber(field, player, value).ok());
            Bytes expected = original;
            Put(expected, PlayerRecordOffset(records.kind(), p), player.bytes());
            edits.push_back(
                {QStringLiteral("Kingdoms: player %1 %2").arg(p).arg(field.key.data()), expected,
                 [&s, p, r, value] {
                     QVERIFY(s.in<TKingdoms>(s.m->kingdomsItem(), [&](TKingdoms* k) {
                         TypeInto(k->Players[std::size_t(p)].resources[r], QString::number(value));
                         QTest::mouseClick(k->SaveButton, Qt::LeftButton);
                         QVERIFY2(!k->isVisible(), qPrintable(k->Message->text()));
                     }));
                 },
                 [&s, p, r, value] {
                     QVERIFY(s.in<TKingdoms>(s.m->kingdomsItem(), [&](TKingdoms* k) {
                         QCOMPARE(k->Players[std::size_t(p)].resources[r]->text(),
                                  QString::number(value));
                         k->Abandon->click();
                     }));
                 }});
        }

        // Towns: the first town's name, a garrison slot in use, a building and a guild level
        // its rules allow, its formation and "built today", as --town writes them.
        std::optional<TownTable> towns;
        if (TownTable::FromBytes(records.kind(), original, towns).ok() &&
            !towns->existing().empty()) {
            const int t = towns->existing().front();
            const TownRecord& town = towns->town(t);
            // The block as --town's edit writes it; nothing when the town's rules refuse it.
            const auto townBytes = [&](const std::string& assignment) -> std::optional<Bytes> {
                TownEdit edit;
                if (!ParseTownEdit(assignment, edit).ok()) return std::nullopt;
                std::optional<TownTable> table = towns;
                if (!ApplyTownEdit(table->town(t), edit).ok()) return std::nullopt;
                Bytes expected = original;
                Put(expected, TownBlockOffset(records.kind()), table->bytes());
                return expected;
            };
            // A refused edit expects the save unchanged, which the loop below calls a fault.
            const auto townEdit = [&](const std::string& assignment) {
                return townBytes(assignment).value_or(original);
            };
            const auto inTowns = [&s](const std::function<void(TTowns*)>& answer) {
                QVERIFY(s.in<TTowns>(s.m->townsItem(), [&](TTowns* w) {
                    w->townList()->setCurrentRow(0);
                    answer(w);
                }));
            };
            const auto saveTowns = [](TTowns* w) {
                QTest::mouseClick(w->saveButton(), Qt::LeftButton);
                QVERIFY2(!w->isVisible(), qPrintable(w->messageLabel()->text()));
            };
            const QString name = town.name() == "Valmora" ? "Kaarna" : "Valmora";
            edits.push_back({QStringLiteral("Towns: name"), townEdit("name=" + name.toStdString()),
                             [=] {
                                 inTowns([&](TTowns* w) {
                                     TypeInto(w->nameBox(), name);
                                     saveTowns(w);
                                 });
                             },
                             [=] {
                                 inTowns([&](TTowns* w) {
                                     QCOMPARE(w->nameBox()->text(), name);
                                     w->abandonButton()->click();
                                 });
                             }});
            for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
                const int code = town.garrisonCreature(slot);
                if (code == kNoGarrisonCreature) continue;
                const int count = int(Another(town.garrisonCount(slot), 1, kMaxGarrisonCount));
                edits.push_back({QStringLiteral("Towns: garrison.%1").arg(slot + 1),
                                 townEdit("garrison." + std::to_string(slot + 1) + "=" +
                                          std::to_string(code) + ":" + std::to_string(count)),
                                 [=] {
                                     inTowns([&](TTowns* w) {
                                         TypeInto(w->garrisonCount(slot), QString::number(count));
                                         saveTowns(w);
                                     });
                                 },
                                 [=] {
                                     inTowns([&](TTowns* w) {
                                         QCOMPARE(w->garrisonCount(slot)->text(),
                                                  QString::number(count));
                                         w->abandonButton()->click();
                                     });
                                 }});
                break;
            }
            for (int i = 0; i < kPlainBuildingCount; ++i) {
                const BuildingEntry& building = kPlainBuildings[std::size_t(i)];
                if (town.hasBuilding(building.bit)) continue;
                const std::optional<Bytes> built =
                    townBytes("building+=" + std::string(building.key));
                if (!built) continue;
                edits.push_back({QStringLiteral("Towns: building+=%1").arg(building.key.data()),
                                 *built,
                                 [=] {
                                     inTowns([&](TTowns* w) {
                                         Toggle(w->buildingBox(i));
                                         saveTowns(w);
                                     });
                                 },
                                 [=] {
                                     inTowns([&](TTowns* w) {
                                         QVERIFY(w->buildingBox(i)->isChecked());
                                         w->abandonButton()->click();
                                     });
                                 }});
                break;
            }
            if (const int level = town.mageGuild() + 1; level <= kMaxMageGuild) {
                if (const std::optional<Bytes> guild =
                        townBytes("mageGuild=" + std::to_string(level)))
                    edits.push_back({QStringLiteral("Towns: mageGuild"), *guild,
                                     [=] {
                                         inTowns([&](TTowns* w) {
                                             Pick(w->mageGuildList(), level);
                                             saveTowns(w);
                                         });
                                     },
                                     [=] {
                                         inTowns([&](TTowns* w) {
                                             QCOMPARE(w->mageGuildList()->currentIndex(), level);
                                             w->abandonButton()->click();
                                         });
                                     }});
            }
            const bool townGrouped = town.formation() == Formation::Grouped;
            edits.push_back({QStringLiteral("Towns: formation"),
                             townEdit(townGrouped ? "formation=spread" : "formation=grouped"),
                             [=] {
                                 inTowns([&](TTowns* w) {
                                     Pick(w->formationList(), townGrouped ? 0 : 1);
                                     saveTowns(w);
                                 });
                             },
                             [=] {
                                 inTowns([&](TTowns* w) {
                                     QCOMPARE(w->formationList()->currentIndex(),
                                              townGrouped ? 0 : 1);
                                     w->abandonButton()->click();
                                 });
                             }});
            const bool built = town.builtToday();
            edits.push_back({QStringLiteral("Towns: builtToday"),
                             townEdit(built ? "builtToday=no" : "builtToday=yes"),
                             [=] {
                                 inTowns([&](TTowns* w) {
                                     Toggle(w->builtTodayBox());
                                     saveTowns(w);
                                 });
                             },
                             [=] {
                                 inTowns([&](TTowns* w) {
                                     QCOMPARE(w->builtTodayBox()->isChecked(), !built);
                                     w->abandonButton()->click();
                                 });
                             }});
        }

        for (const Edit& edit : edits) {
            const QByteArray what = edit.what.toUtf8();
            edit.make();
            if (QTest::currentTestFailed()) QFAIL(what);
            QVERIFY2(edit.expected != original, what + ": the edit changes nothing");
            QVERIFY2(FileBytes(s.path) == edit.expected,
                     what + ": " + Difference(FileBytes(s.path), edit.expected));
            if (edit.shows) edit.shows();
            if (QTest::currentTestFailed()) QFAIL(what);
            // The newest copy is the save before the edit: the edit is named, whole.
            QVERIFY2(
                s.in<TBackupCopies>(
                    s.m->backupsItem(),
                    [&](TBackupCopies* b) {
                        const QString changes =
                            b->findChild<QPlainTextEdit*>("Changes")->toPlainText();
                        // Named in the windows' words: no byte left unnamed, no code
                        // told by its number.
                        static const QRegularExpression numbered(
                            QStringLiteral("\\b(spell|artifact|creature) \\d"));
                        QVERIFY2(!changes.contains("other byte") && !changes.contains(numbered) &&
                                     changes != QStringLiteral("The save is as this copy is."),
                                 qPrintable(changes));
                        QTest::mouseClick(b->findChild<QPushButton*>("PutBack"), Qt::LeftButton);
                    }),
                what);
            if (QTest::currentTestFailed()) QFAIL(what);
            QVERIFY2(FileBytes(s.path) == original,
                     what + ", put back: " + Difference(FileBytes(s.path), original));
        }
        QVERIFY2(s.h.errors.isEmpty(), qPrintable(s.h.errors.join('\n')));
    }
};

QTEST_MAIN(ShownIsWrittenTest)
#include "tst_ShownIsWritten.moc"
