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
#include "controls/DropChangesPrompt.h"
#include "controls/SaveMessages.h"
#include "controls/VEdit.h"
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
#include <optional>
#include <set>
#include <string>
#include <string_view>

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
    for (const auto& field : HeroNumberFields()) {
        add(field.caption);
        add(field.rule);
    }
    for (const auto& field : PlayerNumberFields()) {
        add(field.caption);
        add(field.rule);
    }
    for (const SlotListField& field : HeroSlotFields()) {
        add(field.caption);
        add(field.slotCaption);
        add(field.codes->noun);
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
        add(name);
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
        // The tiers' and buildings' words are the command line's: the window shows captions.
        if (field.key == "tier" || field.key == "building") continue;
        for (std::string_view name : field.names)
            add(name);
    }
    return texts;
}

MissingTexts* missingTexts = nullptr;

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
            // The copies' times, and the differences in the command line's words ("Hero0:
            // attack 5 → 9"), as `valmora --diff` says them.
            fromTheSave << f.BackupCopies->findChild<QListWidget*>(QStringLiteral("Copies"))
                        << f.BackupCopies->findChild<QPlainTextEdit*>(QStringLiteral("Changes"));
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
