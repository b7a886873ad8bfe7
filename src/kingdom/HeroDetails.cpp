// SPDX-License-Identifier: MIT
#include "HeroDetails.h"
#include "controls/Translate.h"

#include "controls/Accessible.h"
#include "controls/EditHistory.h"
#include "controls/FieldTip.h"
#include "controls/Fonts.h"
#include "controls/SaveMessages.h"
#include "controls/Session.h"
#include "controls/VEdit.h"
#include "controls/VPanel.h"
#include "savefile/Decimal.h"
#include "savefile/Fields.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveRecords.h"
#include "spells/SpellTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <bit>

using namespace savefile;

namespace {

// A caption or name from the save layer's tables, in the player's language.
QString Tr(std::string_view text) {
    return controls::Translated("savefile", text);
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

QComboBox* MakeList(QWidget* parent, int x, int y, int w) {
    auto* list = new controls::VList(parent);
    list->setGeometry(x, y, w, 21);
    list->setMaxVisibleItems(16);
    return list;
}

std::optional<std::int64_t> Number(const QString& text, std::int64_t high) {
    return DecimalNumber(text.toStdString(), 0, high);
}

constexpr int kRowStep = 24;
constexpr int kSkillsTop = 120; // below the number rows
constexpr int kVisitTop = 410;  // below the artifacts
// Three a row, room for the longest caption and its count.
constexpr int kVisitColumns = 3;
constexpr int kVisitRows = (savefile::kVisitOnceKinds + kVisitColumns - 1) / kVisitColumns;
constexpr int kVisitBelow = kVisitTop + 22 + 20 * kVisitRows; // below the places to visit
constexpr int kArtifactsLeft = 300;
constexpr int kListGap = 6;

// The width `list` needs to show each of `texts` whole in its field (drawn a pixel or two
// inside each side of it), and never less than `least`.
int FittingWidth(QComboBox* list, const QStringList& texts, int least) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return std::max(least, widest + (list->width() - field.width()) + 4);
}

} // namespace

THeroDetails::THeroDetails(controls::Session& session)
    : VForm(tr("Hero details"), QSize(600, kVisitBelow + 73), Border::ToolNoIcons),
      session_(session), skillsField_(*FindSlotField(kSkillsRow)),
      artifactsField_(*FindSlotField(kArtifactsRow)) {
    setObjectName(QStringLiteral("HeroDetails"));
    setFont(controls::SansSerifFont(11));

    SkillsFrame = new controls::VBevel(this, controls::Bevel::Raised);
    SkillsFrame->setGeometry(12, kSkillsTop, 270, 226);
    ArtifactsFrame = new controls::VBevel(this, controls::Bevel::Raised);
    ArtifactsFrame->setGeometry(292, 28, 296, 376);

    HeroName = MakeLabel(this, QString(), 12, 8, 576);
    HeroName->setFont(controls::SansSerifFont(11, true));
    // The number rows: caption, range and rule from the table of fields.
    for (std::size_t i = 0; i < kNumberRows.size(); ++i) {
        NumberRow& row = Numbers[i];
        row.field = FindNumberField(HeroNumberFields(), kNumberRows[i]);
        const int y = 35 + 28 * int(i);
        row.label = MakeLabel(this, Tr(row.field->caption), 12, y + 3, 84);
        row.edit = new controls::VEdit(this);
        QString name = Text(row.field->key);
        name[0] = name[0].toUpper();
        row.edit->setObjectName(name);
        row.edit->setGeometry(100, y, 90, 21);
        row.edit->setMaxTypedLength(int(std::to_string(row.field->high).size()));
        // What a screen reader says: the caption names its box, the range what it takes.
        row.label->setBuddy(row.edit);
        row.edit->setAccessibleName(Tr(row.field->caption));
        row.edit->setAccessibleDescription(tr("%1 to %2").arg(row.field->low).arg(row.field->high));
        row.edit->setToolTip(controls::FieldTip(Tr(row.field->caption), row.field->low,
                                                row.field->high, row.field->rule));
        connect(row.edit, &controls::VEdit::changed, this, [this, i] { NumberChange(int(i)); });
    }
    ExperienceLabel = Numbers[0].label;
    Experience = Numbers[0].edit;
    SpellPointsLabel = Numbers[1].label;
    SpellPoints = Numbers[1].edit;
    Level = MakeLabel(this, QString(), 198, 38, 80);
    Level->setObjectName(QStringLiteral("Level"));

    // The skill and artifact rows: captions, slots and the names of their codes from the
    // table of fields.
    const CodeTable& skillCodes = *skillsField_.codes;
    const SlotAmount& skillLevels = skillsField_.amount;
    SkillsLabel = MakeLabel(this, Tr(skillsField_.caption), 20, kSkillsTop + 6, 200);
    QStringList skillNames{QString()};
    for (int code = 0; code < skillCodes.count; ++code)
        skillNames << Tr(skillCodes.name(code));
    for (int row = 0; row < int(Skills.size()); ++row) {
        SkillRow& r = Skills[std::size_t(row)];
        const int y = kSkillsTop + 28 + kRowStep * row;
        r.skill = MakeList(this, 20, y, 140);
        r.skill->setObjectName(QStringLiteral("Skill%1").arg(row + 1));
        r.skill->addItems(skillNames);
        r.level = MakeList(this, 166, y, 108);
        r.level->setObjectName(QStringLiteral("SkillLevel%1").arg(row + 1));
        for (int level = skillLevels.low; level <= skillLevels.high; ++level)
            r.level->addItem(Tr(AmountText(skillLevels, level)));
        connect(r.skill, &QComboBox::activated, this, [this, row] { SkillChange(row); });
        connect(r.level, &QComboBox::activated, this, [this, row] { SkillLevelChange(row); });
    }

    const CodeTable& artifactCodes = *artifactsField_.codes;
    ArtifactsLabel = MakeLabel(this, Tr(artifactsField_.caption), 300, 34, 200);
    QStringList spellNames;
    for (const spells::Spell& spell : spells::kSpells)
        spellNames << Tr(spells::SpellName(spell));
    // Every artifact either kind knows, and the row a code no kind knows gets.
    QStringList artifactNames{unknownCode(255)};
    for (int code = 0; code < artifactCodes.count; ++code)
        if (artifactCodes.known(code, true)) artifactNames << Tr(artifactCodes.name(code));
    for (int slot = 0; slot < int(Artifacts.size()); ++slot) {
        ArtifactRow& r = Artifacts[std::size_t(slot)];
        const int y = 54 + kRowStep * slot;
        r.artifact = MakeList(this, kArtifactsLeft, y, 280);
        r.artifact->setObjectName(QStringLiteral("Artifact%1").arg(slot + 1));
        r.spell = MakeList(this, kArtifactsLeft, y, 104);
        r.spell->setObjectName(QStringLiteral("ScrollSpell%1").arg(slot + 1));
        r.spell->addItems(spellNames);
        r.spell->hide();
        connect(r.artifact, &QComboBox::activated, this, [this, slot] { ArtifactChange(slot); });
        connect(r.spell, &QComboBox::activated, this, [this, slot] { ScrollSpellChange(slot); });
    }
    artifactWidth_ = FittingWidth(Artifacts[0].artifact, artifactNames, 280);
    spellWidth_ = FittingWidth(Artifacts[0].spell, spellNames, 104);

    FormationLabel = MakeLabel(this, tr("Formation"), 12, kSkillsTop + 237, 84);
    Formation = MakeList(this, 100, kSkillsTop + 234, 120);
    Formation->setObjectName(QStringLiteral("Formation"));
    Formation->addItems({tr("Spread"), tr("Grouped")});
    FormationLabel->setBuddy(Formation);
    Formation->setAccessibleName(tr("Formation"));
    connect(Formation, &QComboBox::activated, this, [this] { FieldsChanged(); });

    // The places a hero may visit once: ticking one lets it visit them all again.
    VisitFrame = new controls::VBevel(this, controls::Bevel::Raised);
    VisitFrame->setGeometry(12, kVisitTop, 576, kVisitBelow - kVisitTop);
    VisitLabel = MakeLabel(this, tr("Visit again (how many visited)"), 20, kVisitTop + 4, 300);
    for (int kind = 0; kind < kVisitOnceKinds; ++kind) {
        auto* box = new QCheckBox(Tr(kVisitOnceCaptions[std::size_t(kind)]), this);
        box->setObjectName(
            QStringLiteral("VisitAgain%1").arg(Text(kVisitOnceKeys[std::size_t(kind)])));
        box->setGeometry(20 + 188 * (kind % kVisitColumns),
                         kVisitTop + 20 + 20 * (kind / kVisitColumns), 186, 18);
        box->setAccessibleName(
            tr("Visit again: %1").arg(Tr(kVisitOnceCaptions[std::size_t(kind)])));
        connect(box, &QCheckBox::toggled, this, [this] { FieldsChanged(); });
        VisitAgain[std::size_t(kind)] = box;
    }

    Message = MakeLabel(this, QString(), 12, kVisitBelow + 6, 576);
    Message->setObjectName(QStringLiteral("Message"));
    SaveButton = controls::MakeBigButton(this, tr("&Save"), 12, kVisitBelow + 28);
    SaveButton->setObjectName(QStringLiteral("Save"));
    Abandon = controls::MakeBigButton(this, tr("&Abandon"), 160, kVisitBelow + 28);
    Abandon->setObjectName(QStringLiteral("Abandon"));
    placeArtifactLists(false);

    // Save closes the window only once the block is written; a refusal keeps it open.
    bindButton(SaveButton, controls::kModalNone, [this] { SaveClick(); });
    bindButton(Abandon, controls::kModalCancel);
    setEscapeButton(Abandon); // it only closes: nothing is written
    setPendingEdits([this] {
        if (!loaded_) return false;
        std::string refusal;
        const std::optional<HeroRecord> hero = edited(*loaded_, refusal);
        return !hero || *hero != *loaded_;
    });

    QWidget* previous = Numbers[0].edit;
    for (std::size_t i = 1; i < Numbers.size(); ++i) {
        setTabOrder(previous, Numbers[i].edit);
        previous = Numbers[i].edit;
    }
    // The window's reading order: down the left column to Formation, then the artifacts.
    for (SkillRow& r : Skills) {
        setTabOrder(previous, r.skill);
        setTabOrder(r.skill, r.level);
        previous = r.level;
    }
    setTabOrder(previous, Formation);
    previous = Formation;
    for (ArtifactRow& r : Artifacts) {
        setTabOrder(previous, r.artifact);
        setTabOrder(r.artifact, r.spell);
        previous = r.spell;
    }
    for (QCheckBox* box : VisitAgain) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, SaveButton);
    setTabOrder(SaveButton, Abandon);
    setFirstField(Experience);
    history_ = new controls::EditHistory(this);
    history_->setShown([this] { FieldsChanged(); });

    // What a screen reader says: the rows their place.
    for (int row = 0; row < int(Skills.size()); ++row) {
        const QString name = tr("%1 %2").arg(Tr(skillsField_.slotCaption)).arg(row + 1);
        Skills[std::size_t(row)].skill->setAccessibleName(name);
        Skills[std::size_t(row)].level->setAccessibleName(tr("%1 level").arg(name));
    }
    for (int slot = 0; slot < int(Artifacts.size()); ++slot) {
        const QString name = tr("%1 %2").arg(Tr(artifactsField_.slotCaption)).arg(slot + 1);
        Artifacts[std::size_t(slot)].artifact->setAccessibleName(name);
        Artifacts[std::size_t(slot)].spell->setAccessibleName(tr("%1 scroll spell").arg(name));
    }
}

void THeroDetails::placeArtifactLists(bool expansion) {
    // In an expansion save the scroll's spell stands beside each artifact, and the window
    // grows to hold both whole.
    const int inner = artifactWidth_ + (expansion ? kListGap + spellWidth_ : 0);
    for (ArtifactRow& r : Artifacts) {
        r.artifact->resize(artifactWidth_, r.artifact->height());
        r.spell->setGeometry(kArtifactsLeft + artifactWidth_ + kListGap, r.artifact->y(),
                             spellWidth_, r.spell->height());
        r.spell->setVisible(expansion);
    }
    ArtifactsFrame->resize(inner + 16, ArtifactsFrame->height());
    const int width = std::max(600, ArtifactsFrame->x() + ArtifactsFrame->width() + 12);
    HeroName->resize(width - 24, HeroName->height());
    Message->resize(width - 24, Message->height());
    VisitFrame->resize(width - 24, VisitFrame->height());
    setFixedSize(width, height());
}

void THeroDetails::say(const QString& text, Said kind) {
    Message->setText(text);
    said_ = text.isEmpty() ? Said::Nothing : kind;
}

void THeroDetails::FieldsChanged() {
    if (said_ == Said::Notice) {
        say(QString(), Said::Nothing);
    } else if (said_ == Said::Refusal && loaded_) {
        std::string refusal;
        (void)edited(*loaded_, refusal);
        if (QString::fromStdString(refusal) != Message->text()) say(QString(), Said::Nothing);
    }
}

int THeroDetails::artifactCode(int slot) const {
    const QComboBox* list = Artifacts[std::size_t(slot)].artifact;
    return list->currentIndex() < 0 ? artifactsField_.codes->empty : list->currentData().toInt();
}

bool THeroDetails::takesSpell(int code) const {
    return artifactsField_.companion && code == artifactsField_.companion->code;
}

QString THeroDetails::unknownCode(int code) const {
    return tr("Unknown %1 %2").arg(Tr(artifactsField_.codes->noun)).arg(code);
}

void THeroDetails::selectRow(QComboBox* list, int code) {
    int row = list->findData(code);
    if (row < 0) {
        // A code the kind does not know stays shown as it is stored, so it is kept.
        list->addItem(unknownCode(code), code);
        row = list->count() - 1;
    }
    list->setCurrentIndex(row);
}

bool THeroDetails::loadHero() {
    QString why;
    const std::optional<SaveRecords> content = ReadSaveRecords(session_.openSavePath(), why);
    if (!content) {
        session_.ShowMessage(why);
        return false;
    }
    slot_ = session_.pickedHero();
    if (slot_ < 0 || slot_ >= kHeroSlotCount) return false;
    const HeroRecord& hero = content->hero(slot_);
    loaded_ = hero;
    const bool expansion = content->kind().expansion;

    const std::string name = hero.name();
    QString title = QString::fromLatin1(name.data(), qsizetype(name.size()));
    if (hero.heroClass() >= 0 && hero.heroClass() < kHeroClassCount)
        title += QStringLiteral(", ") + Tr(kHeroClassNames[std::size_t(hero.heroClass())]);
    HeroName->setText(title);
    say(QString(), Said::Nothing);
    loading_ = true;
    for (NumberRow& row : Numbers)
        row.edit->setText(QString::number(ReadNumber(*row.field, hero)));
    Formation->setCurrentIndex(hero.groupedFormation() ? 1 : 0);
    // Each box says how many places of its kind the save holds as visited: a tick clears them.
    for (int kind = 0; kind < kVisitOnceKinds; ++kind) {
        QCheckBox* box = VisitAgain[std::size_t(kind)];
        const int visited = std::popcount(hero.visitedOnce(kind));
        const QString caption = Tr(kVisitOnceCaptions[std::size_t(kind)]);
        box->setText(QStringLiteral("%1 (%2)").arg(caption).arg(visited));
        box->setAccessibleName(tr("Visit again: %1, %2 visited").arg(caption).arg(visited));
        box->setChecked(false);
    }
    loading_ = false;

    const std::vector<Slot> known = ReadSlots(skillsField_, hero);
    const SlotAmount& levels = skillsField_.amount;
    for (int row = 0; row < int(Skills.size()); ++row) {
        SkillRow& r = Skills[std::size_t(row)];
        const bool shown = row < int(known.size());
        r.skill->setCurrentIndex(shown ? known[std::size_t(row)].code + 1 : 0);
        r.level->setCurrentIndex(
            shown ? std::clamp(known[std::size_t(row)].amount, levels.low, levels.high) - levels.low
                  : -1);
        r.level->setEnabled(shown);
    }

    const CodeTable& codes = *artifactsField_.codes;
    const std::vector<Slot> held = ReadSlots(artifactsField_, hero);
    for (int slot = 0; slot < int(Artifacts.size()); ++slot) {
        ArtifactRow& r = Artifacts[std::size_t(slot)];
        r.artifact->clear();
        r.artifact->addItem(QString(), codes.empty);
        const int last = expansion ? codes.lastExpansion : codes.lastOriginal;
        for (int code = 0; code <= last; ++code)
            if (codes.known(code, expansion)) r.artifact->addItem(Tr(codes.name(code)), code);
        const Slot& stored = held[std::size_t(slot)];
        selectRow(r.artifact, stored.code);
        // Only a scroll shows a spell; a scroll with none stays without until one is picked.
        r.spell->setCurrentIndex(
            stored.spell >= 0 && stored.spell < spells::kSpellCount ? stored.spell : -1);
        r.spell->setEnabled(takesSpell(stored.code));
    }
    placeArtifactLists(expansion);
    history_->start();
    return true;
}

void THeroDetails::NumberChange(int row) {
    controls::VEdit* edit = Numbers[std::size_t(row)].edit;
    // The nested change on the cleared box has done the rest.
    if (!loading_ && controls::ClearUnlessDigits(edit))
        return say(controls::Translated("VEdit", controls::kOnlyNumbers), Said::Notice);
    if (edit == Experience) {
        const std::optional<std::int64_t> experience = Number(Experience->text(), kMaxExperience);
        Level->setText(experience ? tr("Level %1").arg(LevelForExperience(*experience))
                                  : QString());
    }
    FieldsChanged();
}

void THeroDetails::SkillLevelChange(int) {
    FieldsChanged();
}

void THeroDetails::ScrollSpellChange(int) {
    FieldsChanged();
}

void THeroDetails::SkillChange(int row) {
    SkillRow& r = Skills[std::size_t(row)];
    const bool known = r.skill->currentIndex() > 0;
    if (known && r.level->currentIndex() < 0) r.level->setCurrentIndex(0); // a new one: Basic
    if (!known) r.level->setCurrentIndex(-1);
    r.level->setEnabled(known);
    FieldsChanged();
}

void THeroDetails::ArtifactChange(int slot) {
    QComboBox* spell = Artifacts[std::size_t(slot)].spell;
    const bool scroll = takesSpell(artifactCode(slot));
    spell->setEnabled(scroll);
    if (!scroll) spell->setCurrentIndex(-1);
    FieldsChanged();
}

std::optional<HeroRecord> THeroDetails::edited(const HeroRecord& stored,
                                               std::string& refusal) const {
    HeroRecord hero = stored;
    // Artifacts first: taking one away lowers the spell points, and a value the user typed
    // there wins over that.
    std::vector<Slot> held;
    for (int slot = 0; slot < int(Artifacts.size()); ++slot) {
        const int code = artifactCode(slot);
        held.push_back(
            {code, 0, takesSpell(code) ? Artifacts[std::size_t(slot)].spell->currentIndex() : -1});
    }
    if (Outcome r = WriteSlots(artifactsField_, hero, held); !r.ok()) {
        refusal = r.reason + ".";
        return std::nullopt;
    }

    // A box left as the save holds it is not written, even where the save holds a value an
    // edit could not set.
    for (const NumberRow& row : Numbers) {
        const NumberField<HeroRecord>& field = *row.field;
        if (row.edit->text() == QString::number(ReadNumber(field, stored))) continue;
        const std::optional<std::int64_t> value =
            DecimalNumber(row.edit->text().toStdString(), field.low, field.high);
        if (!value || !WriteNumber(field, hero, *value).ok()) {
            refusal = std::string(field.caption) + " must be a number from " +
                      std::to_string(field.low) + " to " + std::to_string(field.high) + ".";
            return std::nullopt;
        }
    }

    if ((Formation->currentIndex() == 1) != stored.groupedFormation())
        (void)hero.setGroupedFormation(Formation->currentIndex() == 1);
    for (int kind = 0; kind < kVisitOnceKinds; ++kind)
        if (VisitAgain[std::size_t(kind)]->isChecked()) (void)hero.visitAgain(kind);

    std::vector<Slot> wanted;
    for (const SkillRow& r : Skills) {
        if (r.skill->currentIndex() <= 0) continue;
        const Slot skill{r.skill->currentIndex() - 1,
                         r.level->currentIndex() + skillsField_.amount.low};
        for (const Slot& other : wanted)
            if (other.code == skill.code) {
                refusal = CodeText(*skillsField_.codes, skill.code) + " is chosen twice.";
                return std::nullopt;
            }
        wanted.push_back(skill);
    }
    // Each skill keeps the row the player put it in: the rows are the order. Untouched rows
    // leave the structures as they are.
    if (Outcome r = WriteSlots(skillsField_, hero, wanted); !r.ok()) {
        refusal = r.reason + ".";
        return std::nullopt;
    }
    return hero;
}

void THeroDetails::SaveClick() {
    say(QString(), Said::Nothing);
    if (!loaded_) return;
    const RecordEdit edit =
        EditHero(session_.openSavePath(), slot_, &*loaded_, [this](HeroRecord& hero) -> Outcome {
            std::string refusal;
            const std::optional<HeroRecord> changed = edited(hero, refusal);
            if (!changed) return Refused(refusal);
            hero = *changed;
            return {};
        });
    if (edit.result == RecordEdit::Result::Saved) {
        session_.ShowMessage(tr("Hero details saved"));
        setModalResult(controls::kModalOk);
        done(controls::kModalOk);
        return;
    }
    say(DescribeUnsaved(edit, loaded_->name(),
                        "Close this window and pick the hero again to see the save as it is now."),
        edit.result == RecordEdit::Result::NoChanges ? Said::Notice
        : edit.result == RecordEdit::Result::Refused ? Said::Refusal
                                                     : Said::Other);
}
