// SPDX-License-Identifier: MIT
// Every window in another language: under a pseudo-translation built from the German
// translation's sources (each text becomes ⟦text⟧), every window is opened and walked, and no
// visible text, title, tooltip or list entry is left in English but what the save itself holds;
// every text the windows ask the translation for is in it. English loads nothing.
#include "app/SaveChangesPrompt.h"
#include "common/MapFixture.h"
#include "common/OpenedSave.h"
#include "common/OpenedTowns.h"
#include "common/TownFixture.h"
#include "common/UserInput.h"
#include "controls/DropChangesPrompt.h"
#include "controls/SaveMessages.h"
#include "controls/VEdit.h"
#include "controls/VForm.h"
#include "controls/VPanel.h"
#include "controls/VStatusBar.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/PutBackPrompt.h"
#include "kingdom/Towns.h"
#include "kingdom/WorldMap.h"
#include "savefile/Backups.h"
#include "savefile/Creatures.h"
#include "savefile/Fields.h"
#include "savefile/GameTables.h"
#include "savefile/HeroRecord.h"
#include "savefile/OutcomeText.h"
#include "savefile/PlayerRecord.h"
#include "savefile/TownFields.h"
#include "savefile/TownRecord.h"
#include "savefile/WorldMap.h"
#include "sound/Settings.h"
#include "spells/SpellTable.h"
#include "spells/SpellsList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

Q_DECLARE_METATYPE(std::function<void(testfixture::TownSave&)>)
Q_DECLARE_METATYPE(std::function<void(testfixture::MapSave&)>)

namespace {

// Asked last, after the pseudo-translation: what reaches it is a text of ours that the
// translation does not hold. Qt's own contexts ("QShortcut", ...) are Qt's business.
class MissingTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (context && source && *source && context[0] != 'Q')
            missing.insert(QString::fromUtf8(context) + QStringLiteral(": \"") +
                           QString::fromUtf8(source) + QLatin1Char('"'));
        return {};
    }
    mutable QSet<QString> missing;
};

// What is left of `text` once every translated part (nested ones too) is taken out.
QString Untranslated(QString text) {
    static const QRegularExpression translated(QStringLiteral("\u27e6[^\u27e6\u27e7]*\u27e7"));
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.remove(translated);
    }
    return text;
}

// English words: two letters or more; "x" of "2×" and the like are not words.
bool HasEnglish(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return Untranslated(QString(text).remove(QLatin1Char('&'))).contains(word);
}

// The parts that fill `frame` (a pattern of `context`, in the translation) in `text`; none
// when `text` is not that pattern, translated. A part in another translated text is not
// looked into by HasEnglish: a caller takes it out to look at it.
std::optional<QStringList> PartsOf(const QString& text, const char* context, const QString& frame) {
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    const QStringList pieces =
        QCoreApplication::translate(context, frame.toUtf8().constData()).split(marker);
    const qsizetype end = text.size() - pieces.back().size();
    if (!text.startsWith(pieces.front()) || !text.endsWith(pieces.back()) ||
        end < pieces.front().size())
        return std::nullopt;
    QStringList parts;
    qsizetype at = pieces.front().size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype next = text.indexOf(pieces[i], at);
        if (next < 0 || next > end) return std::nullopt;
        parts << text.mid(at, next - at);
        at = next + pieces[i].size();
    }
    parts << text.mid(at, end - at);
    return parts;
}

// The English words of `sentence` that no translation reaches: a part said as it is (or a text
// with no pattern) holding words, but the save's own `names`. A nested part's English is
// hidden in the pattern around it once a window fills it in, so the parts are looked at here.
QStringList EnglishParts(const savefile::Sentence& sentence, const QStringList& names = {}) {
    using Kind = savefile::Sentence::Kind;
    QStringList english;
    for (const savefile::Sentence::Part& part : sentence.parts()) {
        if (part.kind == Kind::Words) {
            if (part.words) english << EnglishParts(*part.words, names);
            continue;
        }
        if (part.kind == Kind::Name) continue; // translated as the tables' texts
        QString text = QString::fromStdString(part.text);
        for (const QString& name : names)
            text.remove(name);
        if (HasEnglish(text)) english << QString::fromStdString(part.text);
    }
    return english;
}

void Check(const QString& where, const QString& text, QStringList& english) {
    if (HasEnglish(text)) english << where + QStringLiteral(": \"") + text + QLatin1Char('"');
}

void CheckMenu(const QString& where, const QMenu* menu, QStringList& english) {
    Check(where, menu->title(), english);
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        if (action->menu()) {
            CheckMenu(where, action->menu(), english);
            continue;
        }
        Check(where + QStringLiteral(" menu"), action->text(), english);
    }
}

// Every visible text of `window` and its controls but those of `fromTheSave`.
QStringList EnglishIn(QWidget* window, const QList<const QWidget*>& fromTheSave) {
    QStringList english;
    const QString name = window->objectName();
    Check(name + QStringLiteral(" title"), window->windowTitle(), english);
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window)) continue;
        bool skipped = false;
        for (const QWidget* save : fromTheSave)
            skipped = skipped || w == save || save->isAncestorOf(w);
        if (skipped) continue;
        const QString where = name + QLatin1Char('/') +
                              QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                              w->objectName();
        Check(where + QStringLiteral(" tooltip"), w->toolTip(), english);
        if (auto* label = qobject_cast<QLabel*>(w)) Check(where, label->text(), english);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) Check(where, button->text(), english);
        if (auto* group = qobject_cast<QGroupBox*>(w)) Check(where, group->title(), english);
        if (auto* panel = qobject_cast<controls::VPanel*>(w))
            Check(where, panel->caption(), english);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            Check(where, edit->text(), english);
            Check(where, edit->placeholderText(), english);
        }
        if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            Check(where, text->toPlainText(), english);
        if (auto* text = qobject_cast<QTextEdit*>(w)) Check(where, text->toPlainText(), english);
        if (auto* list = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i)
                Check(where + QStringLiteral(" item"), list->itemText(i), english);
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                Check(where + QStringLiteral(" item"), list->item(i)->text(), english);
        if (auto* status = qobject_cast<controls::VStatusBar*>(w))
            for (int i = 0; i < 2; ++i) // the hint and "Modified"
                Check(where, status->panelText(i), english);
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (const QAction* action : bar->actions())
                if (action->menu()) CheckMenu(where, action->menu(), english);
    }
    return english;
}

// Players 0 (Blue) and 3 (Yellow) take part.
// The texts of the save layer's tables the windows show, as they translate them ("savefile").
std::set<std::string> TableTexts() {
    using namespace savefile;
    std::set<std::string> texts;
    const auto add = [&](std::string_view text) {
        if (!text.empty()) texts.emplace(text);
    };
    // The Backups window says a caption inside a line in lower case: "Hero0: attack 5 → 9".
    const auto addLowered = [&](std::string_view text) {
        add(text);
        add(QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString());
    };
    for (const auto& field : HeroNumberFields()) {
        addLowered(field.caption);
        add(field.rule);
    }
    for (const auto& field : PlayerNumberFields()) {
        addLowered(field.caption);
        add(field.rule);
    }
    for (const SlotListField& field : HeroSlotFields()) {
        addLowered(field.caption);
        addLowered(field.slotCaption);
        add(field.codes->noun);
        add(field.codes->gains);
        add(field.codes->loses);
        add(field.amount.key);
        for (int code = 0; code < field.codes->count; ++code)
            add(field.codes->name(code));
        for (std::string_view name : field.amount.names)
            add(name);
    }
    for (const CreatureEntry& creature : kCreatures)
        add(creature.name);
    for (const spells::Spell& spell : spells::kSpells)
        add(spell.caption);
    for (std::string_view name : kColourNames)
        add(name);
    for (std::string_view name : kFactionNames)
        add(name);
    for (std::string_view name : kHeroClassNames)
        add(name);
    for (std::string_view name : kVisitOnceCaptions)
        addLowered(name);
    for (std::string_view name : kTerrainNames)
        add(name);
    for (std::string_view name : kResourceNames)
        add(name);
    for (int kind = 0; kind < 256; ++kind)
        add(CapturableCaption(kind));
    for (const BuildingEntry& building : kPlainBuildings)
        add(building.caption);
    for (const TownField& field : TownFields()) {
        add(field.caption);
        add(field.rule);
        add(field.diffName);
        // The buildings' words are the command line's: the windows show their captions.
        if (field.key == "building") continue;
        for (std::string_view name : field.names)
            add(name);
    }
    return texts;
}

MissingTexts* missingTexts = nullptr;

// The pseudo-translation with every letter it gives in its full-width form: in a line composed
// of several texts, a plain letter is then one of the save's own texts or a text that no
// translation reached, however deep inside the others it sits.
class WideTexts : public QTranslator {
public:
    WideTexts() { loaded = pseudo.load(QStringLiteral(VALMORA_PSEUDO_DIR "/valmora_eo.qm")); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString text = pseudo.translate(context, source, disambiguation, n);
        if (text.isNull()) return {}; // not ours: the next translation is asked
        for (QChar& c : text)
            if (c.unicode() < 0x80 && c.isLetter())
                c = QChar(c.unicode() + 0xFEE0); // 'A' U+0041 -> U+FF21
        return text;
    }
    bool loaded = false;

private:
    QTranslator pseudo;
};

using SaveEdit = std::function<void(testfixture::TownSave&)>;
using MapEdit = std::function<void(testfixture::MapSave&)>;

// The lines of the Backups window's changes and of "Put this copy back?" for the save as it is
// now and its one copy, the save as it was opened.
void ChangesShown(testfixture::AppHarness& h, QStringList& listed, QStringList& asked) {
    AppForms& f = h.forms();
    QVERIFY(f.BackupCopies->loadCopies());
    listed = f.BackupCopies->findChild<QPlainTextEdit*>(QStringLiteral("Changes"))
                 ->toPlainText()
                 .split(QLatin1Char('\n'));
    h.onModal([&asked](controls::VForm* form) {
        auto* question = qobject_cast<TPutBackPrompt*>(form);
        QVERIFY(question);
        asked = question->Changes->toPlainText().split(QLatin1Char('\n'));
        QTest::mouseClick(question->KeepButton, Qt::LeftButton);
    });
    QTest::mouseClick(f.BackupCopies->findChild<QPushButton*>(QStringLiteral("PutBack")),
                      Qt::LeftButton);
    h.onModal({});
}

// Plain letters left in `lines` once the save's own names are taken out.
QStringList PlainLetters(const QStringList& lines) {
    static const QRegularExpression saveNames(QStringLiteral("Hero\\d+|Avalon|Brine"));
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    QStringList english;
    for (const QString& line : lines)
        if (QString(line).remove(saveNames).contains(letter)) english << line;
    return english;
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        Application::InitialiseApplication();
        missingTexts = new MissingTexts;
        QCoreApplication::installTranslator(missingTexts);
        QVERIFY(Application::LoadTranslation(QLocale(QLocale::Esperanto),
                                             QStringLiteral(VALMORA_PSEUDO_DIR)));
        QCOMPARE(QCoreApplication::translate("TMainForm", "&Quit"), QStringLiteral("⟦&Quit⟧"));
    }

    void everyWindowIsTranslated_data() {
        QTest::addColumn<QString>("window");
        for (const char* window : {"main", "main, a letter typed", "details", "kingdoms", "towns",
                                   "backups", "put back", "world map", "spells", "settings", "quit",
                                   "about", "company", "readme", "question", "drop changes"})
            QTest::newRow(window) << window;
    }

    void everyWindowIsTranslated() {
        QFETCH(QString, window);
        missingTexts->missing.clear();
        testfixture::OpenedTowns opened(".GX2");
        testfixture::AppHarness& h = opened.h;
        TMainForm* m = h.main();
        AppForms& f = h.forms();
        QWidget* shown = m;
        // The save's own texts: file and folder names, hero and town names, its copies.
        QList<const QWidget*> fromTheSave{m->saveList(), m->folderList(), m->heroList(),
                                          m->folderLabel()};
        if (window == "main, a letter typed") QTest::keyClicks(m->attackBox(), QStringLiteral("x"));
        if (window == "details") {
            QVERIFY(f.HeroDetails->loadHero());
            shown = f.HeroDetails;
            fromTheSave << f.HeroDetails->HeroName;
        }
        if (window == "kingdoms") {
            QVERIFY(f.Kingdoms->loadKingdoms());
            shown = f.Kingdoms;
        }
        if (window == "towns") {
            QVERIFY(f.Towns->loadTowns());
            shown = f.Towns;
            fromTheSave << f.Towns->townList() << f.Towns->nameBox();
            // A refused building's tip is said in the window's words.
            QVERIFY(!f.Towns->buildingBox(2)->toolTip().isEmpty());
        }
        if (window == "backups" || window == "put back") {
            m->attackBox()->setText(QStringLiteral("9"));
            m->saveChangesButton()->click(); // a copy to list
            QVERIFY(f.BackupCopies->loadCopies());
            shown = f.BackupCopies;
            // The copies' times; the differences are said in the window's language.
            fromTheSave << f.BackupCopies->findChild<QListWidget*>(QStringLiteral("Copies"));
        }
        if (window == "put back") {
            f.BackupCopies->putBackPrompt()->ask(QStringLiteral("2027-01-04 01:02:03"), {});
            shown = f.BackupCopies->putBackPrompt();
        }
        std::optional<testfixture::MapSave> mapSave;
        if (window == "world map") {
            testfixture::MapSave& map = mapSave.emplace(".GX1");
            testfixture::KnownHeroes(map.save);
            map.putCapturable(0, 0, 6, 5, 5); // a blue mine: a line in the list
            h.openSave(QString::fromStdString(map.save.path()));
            QVERIFY(f.WorldMap->loadMap());
            shown = f.WorldMap;
            f.WorldMap->thingList()->setCurrentRow(0); // the mine's tile in the hover line
            QVERIFY(!f.WorldMap->hoverLine()->text().isEmpty());
        }
        if (window == "spells") shown = f.SpellsList;
        if (window == "settings") {
            shown = f.Settings;
            fromTheSave << f.Settings->Edit1; // the music's file name
        }
        if (window == "quit") shown = f.QuitPrompt;
        if (window == "about") shown = f.AboutEditor;
        if (window == "company") shown = f.AboutMakers;
        if (window == "readme") {
            shown = f.ReadmeForm;
            fromTheSave << f.ReadmeForm->RichEdit1; // the readme file's own words
        }
        if (window == "question") shown = f.SaveChangesPrompt;
        if (window == "drop changes") shown = f.Towns->dropChangesPrompt();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList english = EnglishIn(shown, fromTheSave);
        if (shown != m) shown->hide();
        QStringList missing = missingTexts->missing.values();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("not in the translation: " + missing.join(", ")));
        QVERIFY2(english.isEmpty(), qPrintable("left in English: " + english.join("; ")));
    }

    // A refused edit in Hero details is said in the player's language, the save layer's part
    // of it (a row's caption, an artifact, a skill) too. The hero has attack 127, no skills and
    // no artifacts.
    void heroRefusalsAreTranslated_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("experience past the ceiling") << "experience";
        QTest::newRow("a skill chosen twice") << "skill twice";
        QTest::newRow("skills that disagree with their count") << "skill count";
        QTest::newRow("an artifact that takes attack past 127") << "artifact";
    }
    void heroRefusalsAreTranslated() {
        QFETCH(QString, edit);
        testfixture::OpenedSave o(".GX2", [&](testfixture::SaveFixture& save) {
            const std::int64_t n = save.field(0, 0);
            save.setByte(n + savefile::kAttackOffset, 127);
            std::vector<std::uint8_t> skills(32, 0); // levels, order, then the count
            if (edit == "skill count") skills[28] = 1;
            save.setBytes(n + savefile::kSkillLevelsOffset, skills);
            save.setBytes(n + savefile::kArtifactsOffset, std::vector<std::uint8_t>(14, 0xFF));
        });
        THeroDetails* d = o.h.forms().HeroDetails;
        QVERIFY(d->loadHero());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        if (edit == "experience")
            testfixture::TypeInto(d->Experience, QStringLiteral("2000000001"));
        if (edit.startsWith("skill")) d->Skills[0].skill->setCurrentIndex(1);
        if (edit == "skill twice") d->Skills[1].skill->setCurrentIndex(1);
        if (edit == "artifact") {
            int mace = 0;
            while (savefile::ArtifactName(mace) != "Thunder Mace of Dominion") // +1 attack
                ++mace;
            QComboBox* list = d->Artifacts[1].artifact;
            list->setCurrentIndex(list->findData(mace));
        }
        // Full-width letters: a plain one is English, however deep in the sentence it sits.
        WideTexts wide;
        QVERIFY(wide.loaded);
        QCoreApplication::installTranslator(&wide);
        d->SaveButton->click();
        const QString said = d->Message->text();
        QCoreApplication::removeTranslator(&wide);
        d->hide();
        QVERIFY2(!said.isEmpty() && PlainLetters({said}).isEmpty(), qPrintable(said));
    }

    // A refusal in the Towns window is said in the player's language: the window's words
    // (`frames`, each holding the next in its last part) and the rule's words in them; only
    // the save's own names and numbers stay as they are.
    void townRefusalsAreTranslated_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("frames");
        const QStringList refused{QStringLiteral("%1: %2.")};
        QTest::newRow("empty name") << "empty name" << refused;
        QTest::newRow("name not ASCII") << "name not ASCII" << refused;
        QTest::newRow("garrison count")
            << "garrison count"
            << QStringList{QStringLiteral("%1: the count must be a number from %2 to %3.")};
        QTest::newRow("unknown creature") << "unknown creature" << refused;
        QTest::newRow("recruits") << "recruits"
                                  << QStringList{QStringLiteral(
                                         "%1: the creatures to recruit must be a number from "
                                         "%2 to %3.")};
        QTest::newRow("another town picked")
            << "another town picked"
            << QStringList{QStringLiteral("%1 stays picked until this is mended: %2"),
                           refused.front()};
        QTest::newRow("towns misplaced")
            << "towns misplaced"
            << QStringList{
                   QStringLiteral("The towns of this save are not where they should be (%1).")};
    }

    void townRefusalsAreTranslated() {
        QFETCH(QString, edit);
        QFETCH(QStringList, frames);
        missingTexts->missing.clear();
        testfixture::OpenedTowns opened(".GX2");
        testfixture::TownSave& towns = opened.towns;
        if (edit == "another town picked") towns.put(5, {.name = "Camelot"});
        if (edit == "unknown creature") {
            towns.save.setByte(towns.field(3, 8), 70); // garrison slot 1: no creature of the game
            towns.save.setBytes(towns.field(3, 13), {5, 0});
        }
        if (edit == "towns misplaced") towns.save.setByte(towns.recordAt(3), 4); // not its number
        TTowns* t = opened.h.forms().Towns;
        QString said;
        if (edit == "towns misplaced") {
            QVERIFY(!t->loadTowns());
            said = opened.h.panel(0);
        } else {
            QVERIFY(t->loadTowns());
            t->show();
            if (edit == "empty name") testfixture::TypeInto(t->nameBox(), QString());
            if (edit == "name not ASCII") {
                testfixture::TypeInto(t->nameBox(), QStringLiteral("Z"));
                QTest::sendKeyEvent(QTest::Click, t->nameBox(), Qt::Key_Udiaeresis,
                                    QStringLiteral("\u00fc"), Qt::NoModifier);
            }
            if (edit == "garrison count") {
                t->garrisonCreature(1)->setCurrentIndex(t->garrisonCreature(1)->findData(10));
                testfixture::TypeInto(t->garrisonCount(1), QStringLiteral("0"));
            }
            if (edit == "unknown creature")
                testfixture::TypeInto(t->garrisonCount(0), QStringLiteral("6"));
            if (edit == "recruits")
                testfixture::TypeInto(t->recruitsBox(1), QStringLiteral("40000"));
            if (edit == "another town picked") {
                testfixture::TypeInto(t->nameBox(), QString());
                t->townList()->setCurrentRow(1);
            } else {
                QTest::mouseClick(t->saveButton(), Qt::LeftButton);
            }
            said = t->messageLabel()->text();
            t->hide();
        }
        QString text = said;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const std::optional<QStringList> parts = PartsOf(text, "TTowns", frames[i]);
            QVERIFY2(parts, qPrintable(said));
            for (qsizetype p = 0; p < parts->size(); ++p)
                if (p + 1 < parts->size() || i + 1 == frames.size())
                    QVERIFY2(!HasEnglish(QString(parts->at(p)).remove(QStringLiteral("Avalon"))),
                             qPrintable(said));
            text = parts->back();
        }
        QStringList missing = missingTexts->missing.values();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("not in the translation: " + missing.join(", ")));
    }

    // What differs between the save and its copy, as the Backups window and "Put this copy
    // back?" list it: every word translated, even inside a line, but the save's own names.
    // Each row changes the save after its copy was made (Hero0's attack 5 → 9 as well).
    void changesAreTranslated_data() {
        QTest::addColumn<SaveEdit>("edit");
        QTest::addColumn<int>("lines");
        constexpr int t = 3; // Avalon
        const auto hero = [](std::int64_t offset, std::vector<std::uint8_t> bytes) {
            return SaveEdit([offset, bytes](testfixture::TownSave& s) {
                s.save.setBytes(s.save.field(0, offset), bytes);
            });
        };
        QTest::newRow("army slot") << SaveEdit([](testfixture::TownSave& s) {
            s.save.setCodes(0, {1, 200, 39, 255, 56});
            s.save.setCounts(0, {15, 4, 5, 0, 100});
        }) << 3;
        QTest::newRow("skill gained") << hero(106 + 2, {3}) << 2;
        QTest::newRow("formation") << hero(217 + 1, {0x80}) << 2;
        QTest::newRow("visited") << hero(61 + 4 * 2, {0x4}) << 2;
        QTest::newRow("name") << SaveEdit([](testfixture::TownSave& s) {
            s.save.setName(0, "Brine");
        }) << 2;
        QTest::newRow("gold") << SaveEdit([](testfixture::TownSave& s) {
            s.save.setBytes(s.save.record(0) - 1253 + 143 + 24, {0x50, 0xC3, 0, 0});
        }) << 2;
        QTest::newRow("town garrison") << SaveEdit([](testfixture::TownSave& s) {
            s.save.setByte(s.field(t, 8), 1); // 1 000 Archers
            s.save.setBytes(s.field(t, 13), {0xE8, 0x03});
        }) << 2;
        QTest::newRow("town building")
            << SaveEdit([](testfixture::TownSave& s) { s.save.setByte(s.field(t, 24), 0x04); })
            << 2;
        QTest::newRow("town formation")
            << SaveEdit([](testfixture::TownSave& s) { s.save.setByte(s.field(t, 56), 1); }) << 2;
        QTest::newRow("town built today")
            << SaveEdit([](testfixture::TownSave& s) { s.setBuiltToday(t); }) << 2;
        QTest::newRow("other bytes") << SaveEdit([](testfixture::TownSave& s) {
            s.save.setBytes(100, {0xAB, 0xCD});
        }) << 2;
    }
    void changesAreTranslated() {
        QFETCH(SaveEdit, edit);
        QFETCH(int, lines);
        testfixture::OpenedTowns opened(".GX2");
        opened.h.main()->attackBox()->setText(QStringLiteral("9"));
        opened.h.main()->saveChangesButton()->click(); // the copy: the save as it was
        edit(opened.towns);
        WideTexts wide;
        QVERIFY(wide.loaded);
        QCoreApplication::installTranslator(&wide);
        QStringList listed, asked;
        ChangesShown(opened.h, listed, asked);
        QCoreApplication::removeTranslator(&wide);
        QCOMPARE(listed.size(), lines);
        QCOMPARE(asked.size(), lines);
        QVERIFY2(PlainLetters(listed + asked).isEmpty(),
                 qPrintable(PlainLetters(listed + asked).join(QStringLiteral("; "))));
    }

    // The same for what differs on the map: owners, what a player sees, the ultimate artifact.
    void mapChangesAreTranslated_data() {
        QTest::addColumn<MapEdit>("edit");
        QTest::newRow("owner") << MapEdit([](testfixture::MapSave& m) {
            m.save.setByte(m.capturable(0) + 1, 1), m.save.setByte(m.ownerCopy(0), 1);
        });
        QTest::newRow("neutral") << MapEdit([](testfixture::MapSave& m) {
            m.save.setByte(m.capturable(0) + 1, 0xFF), m.save.setByte(m.ownerCopy(0), 0xFF);
        });
        QTest::newRow("seen") << MapEdit([](testfixture::MapSave& m) {
            m.save.setBytes(m.fog, {1, 1, 1});
        });
        QTest::newRow("ultimate") << MapEdit(
            [](testfixture::MapSave& m) { m.save.setByte(m.row.ultimate + 2, 7); });
        QTest::newRow("ultimate dug up")
            << MapEdit([](testfixture::MapSave& m) { m.save.setByte(m.row.ultimate + 2, 0xFF); });
        QTest::newRow("ultimate moved") << MapEdit([](testfixture::MapSave& m) {
            m.save.setBytes(m.row.ultimate, {26, 9});
        });
    }
    void mapChangesAreTranslated() {
        QFETCH(MapEdit, edit);
        testfixture::MapSave map(".GX1");
        testfixture::KnownHeroes(map.save);
        map.putCapturable(0, 0, 6, 5, 5); // a blue mine
        testfixture::AppHarness h;
        h.show();
        h.openSave(QString::fromStdString(map.save.path()));
        h.main()->attackBox()->setText(QStringLiteral("9"));
        h.main()->saveChangesButton()->click(); // the copy: the save as it was
        edit(map);
        WideTexts wide;
        QVERIFY(wide.loaded);
        QCoreApplication::installTranslator(&wide);
        QStringList listed, asked;
        ChangesShown(h, listed, asked);
        QCoreApplication::removeTranslator(&wide);
        QVERIFY2(listed.size() >= 2, qPrintable(listed.join(QStringLiteral("; "))));
        QCOMPARE(asked.size(), listed.size());
        QVERIFY2(PlainLetters(listed + asked).isEmpty(),
                 qPrintable(PlainLetters(listed + asked).join(QStringLiteral("; "))));
    }

    // What the world map says of the save is said in the player's language too: where a map
    // that does not walk failed (in the main window's status bar, the window not shown), and
    // why an owner is not written (in the window's message line).
    void mapSentencesAreTranslated_data() {
        QTest::addColumn<QString>("fault");
        for (const char* fault : {"a block past the end", "a list's negative count",
                                  "the second size", "two chains meet", "no room for a flag"})
            QTest::newRow(fault) << fault;
    }

    void mapSentencesAreTranslated() {
        QFETCH(QString, fault);
        testfixture::MapSave map(".GX1");
        testfixture::KnownHeroes(map.save);
        map.putCapturable(0, 0, 6, 5, 5); // a blue gold mine
        if (fault == "a block past the end")
            map.save.truncate(std::int64_t(map.save.bytes().size()) - 1);
        if (fault == "a list's negative count")
            map.save.setBytes(map.row.ultimate + 3 + 301 + 24, {0xFE, 0xFF});
        if (fault == "the second size") map.save.setByte(map.tiles - 8, 35);
        if (fault == "two chains meet") {
            map.putExtra(1, 1, 1, 0, 255);
            map.save.setBytes(map.tile(2, 2) + 10, {1, 0});
        }
        if (fault == "no room for a flag") map.putTile(5, 5, 0x97, 20, 3); // the slot is taken
        std::optional<savefile::WorldMap> walked;
        savefile::Outcome outcome = savefile::WorldMap::Read(map.save.path(), walked);
        if (walked) outcome = savefile::WorldMap(*walked).setOwner(5, 5, 3);
        QVERIFY(!outcome.ok());
        const QStringList english = EnglishParts(savefile::TellOutcome(outcome, false));
        QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
        testfixture::AppHarness h;
        h.openSave(QString::fromStdString(map.save.path()));
        TWorldMap* w = h.forms().WorldMap;
        QString said;
        if (fault != "no room for a flag") {
            QVERIFY(!w->loadMap());
            said = h.panel(0);
        } else {
            QVERIFY(w->loadMap());
            w->thingList()->setCurrentRow(0);
            QVERIFY(w->ownerList()->isEnabled());
            const int green = w->ownerList()->findData(3);
            w->ownerList()->setCurrentIndex(green);
            emit w->ownerList()->activated(green);
            said = w->messageLabel()->text();
        }
        QVERIFY(!said.isEmpty());
        QVERIFY2(!HasEnglish(said), qPrintable(said));
    }

    // A copy an earlier version kept by a save's name alone is refused on putting back, when
    // it is another save's or another game's, in the player's language too: but the name.
    void aForeignCopyIsTranslated_data() {
        QTest::addColumn<QString>("copy");
        QTest::newRow("of another save's name") << "OTHER 2026-01-01 00-00-00.GX2";
        QTest::newRow("of another game") << "SAVE 2026-01-01 00-00-00.GX2";
    }

    void aForeignCopyIsTranslated() {
        QFETCH(QString, copy);
        testfixture::AppHarness h; // the start folder's backup folder
        testfixture::SaveFixture save(".GX2");
        testfixture::Bytes bytes = save.bytes();
        bytes[std::size_t(12 + 58)] ^= 0x20; // another map's name
        const std::filesystem::path folder = savefile::BackupFolder();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / copy.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        const savefile::Outcome refused =
            savefile::RestoreCopy(save.path(), (folder / copy.toStdString()).string());
        QCOMPARE(int(refused.status), int(savefile::Status::ForeignCopy));
        const QStringList english =
            EnglishParts(savefile::TellOutcome(refused, true), {QStringLiteral("OTHER.GX2")});
        QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
        const QString said = DescribeFailure(refused, SaveAction::Writing);
        QVERIFY(!said.isEmpty());
        QVERIFY2(!HasEnglish(QString(said).remove(QStringLiteral("OTHER.GX2"))), qPrintable(said));
    }

    // The save layer keeps its captions and names in English; each one a window shows is in
    // the translation.
    void everyTableTextIsTranslated() {
        QStringList missing;
        for (const std::string& text : TableTexts())
            if (!QCoreApplication::translate("savefile", text.c_str()).startsWith(u'\u27e6'))
                missing << QString::fromStdString(text);
        QVERIFY2(missing.isEmpty(), qPrintable("not in the translation: " + missing.join(" | ")));
    }

    // What a window says of a read or write that failed: every status, read and written, of
    // the save and of a copy to put back, each call a write can fail in. The system's texts and
    // paths are put in as they are (digits here, so any English left is the sentence's own).
    void everyOutcomeIsTranslated_data() {
        using savefile::FileOp;
        using savefile::Status;
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("writing");
        QTest::addColumn<int>("failedOp");
        QTest::addColumn<bool>("ofCopy");
        for (int status = int(Status::UnknownKind); status <= int(Status::Invalid); ++status)
            for (bool writing : {false, true})
                for (bool ofCopy : {false, true})
                    for (int op = int(FileOp::Stat); op <= int(FileOp::Chown); ++op) {
                        // Only a failed call's sentence names the call.
                        const bool names = status == int(Status::BackupFailed) ||
                                           status == int(Status::WriteFailed) ||
                                           status == int(Status::CloseFailed) ||
                                           status == int(Status::Damaged);
                        if (op > 0 && !names) break;
                        QTest::addRow("status %d, %s%s, op %d", status,
                                      writing ? "writing" : "reading", ofCopy ? ", copy" : "", op)
                            << status << writing << op << ofCopy;
                    }
    }
    void everyOutcomeIsTranslated() {
        QFETCH(int, status);
        QFETCH(bool, writing);
        QFETCH(int, failedOp);
        QFETCH(bool, ofCopy);
        missingTexts->missing.clear();
        savefile::Outcome outcome;
        outcome.status = savefile::Status(status);
        outcome.reason = "0";
        outcome.failedOp = savefile::FileOp(failedOp);
        outcome.named = savefile::SaveType::Expansion;
        outcome.found = savefile::SaveType::OriginalCampaign;
        outcome.where = "/1/2";
        outcome.restoreReason = "3";
        outcome.size = 16777217;
        outcome.slot = 4;
        outcome.ofCopy = ofCopy;
        if (outcome.status == savefile::Status::Refused ||
            outcome.status == savefile::Status::Invalid)
            outcome.why = savefile::Say("savefile", "%1: %2").arg(5).arg(6);
        const QString said =
            DescribeFailure(outcome, writing ? SaveAction::Writing : SaveAction::Reading);
        QVERIFY(!said.isEmpty());
        QVERIFY2(!HasEnglish(said), qPrintable(said));
        QVERIFY2(
            missingTexts->missing.isEmpty(),
            qPrintable("not in the translation: " + missingTexts->missing.values().join(", ")));
    }

    // English is the program's own text: nothing is loaded for it, even with a file there.
    void englishLoadsNothing_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en_GB") << "en_GB";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("C") << "C";
    }
    void englishLoadsNothing() {
        QFETCH(QString, language);
        QTemporaryDir folder;
        for (const QString& name : {QStringLiteral("valmora_en.qm"), "valmora_" + language + ".qm"})
            QVERIFY(QFile::copy(QStringLiteral(VALMORA_PSEUDO_DIR "/valmora_eo.qm"),
                                folder.filePath(name)));
        QVERIFY(!Application::LoadTranslation(QLocale(language), folder.path()));
    }
};

QTEST_MAIN(TranslationTest)
#include "tst_Translation.moc"
