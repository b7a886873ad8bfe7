// SPDX-License-Identifier: MIT
#include "HeroDetails.h"
#include "controls/Translate.h"

#include "controls/Accessible.h"
#include "controls/EditHistory.h"
#include "controls/FieldTip.h"
#include "controls/Fonts.h"
#include "controls/Makers.h"
#include "controls/Place.h"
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
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>

using namespace savefile;

namespace {

// A caption or name from the save layer's tables, in the player's language.
QString Tr(std::string_view text) {
    return controls::Translated("savefile", text);
}

// Gives no value for text that is not a number from 0 to `high`. It serves the level display only;
// edited() checks each box against its field's own range.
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
    // The list's width minus its text field is what the frame and the arrow take, so `list` must
    // have its geometry already. With a list 280 wide, a field of 255 and a widest text of 300,
    // the result is max(280, 300 + 25 + 4) = 329.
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

// The window's layout as data: one row per control naming the member it fills, where it lies
// and what it says, in the order they are made (a later one lies over an earlier one). The
// rows of numbers, skills, artifacts and places to visit are made by a row each, from the
// table of fields.
struct HeroDetailsLayout {
    using Form = THeroDetails;

    struct Control;
    // Makes the row's control, puts it in its place and into the member it fills.
    using Make = void (*)(Form&, const Control&);

    struct Control {
        Make make;
        controls::Bounds at = {};
        const char* caption = nullptr; // marked for translation under the window's class
        const char* name = nullptr;    // the object name
        bool bold = false;
        // What a screen reader calls it, and the caption that names it.
        const char* accessibleName = nullptr;
        QLabel* Form::*buddy = nullptr;
    };

    // A caption of the rows below, in the player's language.
    static QString Caption(const char* text) { return controls::Translated("THeroDetails", text); }

    template <typename W> static W* Create(Form& form, const Control& row) {
        const controls::Bounds& at = row.at;
        if constexpr (std::is_same_v<W, controls::VBevel>) {
            return controls::Place(new controls::VBevel(&form, controls::Bevel::Raised), at);
        } else if constexpr (std::is_same_v<W, QLabel>) {
            return controls::Place(controls::MakeLabel(&form, Caption(row.caption), 0, 0, 0), at);
        } else if constexpr (std::is_same_v<W, QComboBox>) {
            return controls::Place(controls::MakeList(&form, 0, 0, 0), at);
        } else if constexpr (std::is_same_v<W, QPushButton>) {
            return controls::Place(controls::MakeBigButton(&form, Caption(row.caption), 0, 0), at);
        } else {
            static_assert(!sizeof(W), "no row makes a control of this type");
        }
    }

    template <auto member> static void Into(Form& form, const Control& row) {
        using W = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
        W* widget = Create<W>(form, row);
        form.*member = widget;
        if (row.name) widget->setObjectName(QString::fromLatin1(row.name));
        if (row.bold) widget->setFont(controls::SansSerifFont(11, true));
        if (row.buddy) (form.*row.buddy)->setBuddy(widget);
        if (row.accessibleName) widget->setAccessibleName(Caption(row.accessibleName));
    }

    // The number rows: caption, range and rule from the table of fields.
    static void NumberRows(Form& form, const Control&) {
        for (std::size_t i = 0; i < Form::kNumberRows.size(); ++i) {
            Form::NumberRow& row = form.Numbers[i];
            row.field = FindNumberField(HeroNumberFields(), Form::kNumberRows[i]);
            const int y = 35 + 28 * int(i);
            row.label = controls::MakeLabel(&form, Tr(row.field->caption), 12, y + 3, 84);
            row.edit = new controls::VEdit(&form);
            QString name = controls::Text(row.field->key);
            name[0] = name[0].toUpper();
            row.edit->setObjectName(name);
            row.edit->setGeometry(100, y, 90, 21);
            row.edit->setMaxTypedLength(int(std::to_string(row.field->high).size()));
            // What a screen reader says: the caption names its box, the range what it takes.
            row.label->setBuddy(row.edit);
            row.edit->setAccessibleName(Tr(row.field->caption));
            row.edit->setAccessibleDescription(
                QCoreApplication::translate("THeroDetails", "%1 to %2")
                    .arg(row.field->low)
                    .arg(row.field->high));
            row.edit->setToolTip(controls::FieldTip(Tr(row.field->caption), row.field->low,
                                                    row.field->high, row.field->rule));
            QObject::connect(row.edit, &controls::VEdit::changed, &form,
                             [&form, i] { form.NumberChange(int(i)); });
        }
        form.ExperienceLabel = form.Numbers[0].label;
        form.Experience = form.Numbers[0].edit;
        form.SpellPointsLabel = form.Numbers[1].label;
        form.SpellPoints = form.Numbers[1].edit;
    }

    // The skill rows: caption, slots and the names of their codes from the table of fields.
    static void SkillRows(Form& form, const Control&) {
        const CodeTable& skillCodes = *form.skillsField_.codes;
        const SlotAmount& skillLevels = form.skillsField_.amount;
        form.SkillsLabel =
            controls::MakeLabel(&form, Tr(form.skillsField_.caption), 20, kSkillsTop + 6, 200);
        QStringList skillNames{QString()};
        for (int code = 0; code < skillCodes.count; ++code)
            skillNames << Tr(skillCodes.name(code));
        for (int row = 0; row < int(form.Skills.size()); ++row) {
            Form::SkillRow& r = form.Skills[std::size_t(row)];
            const int y = kSkillsTop + 28 + kRowStep * row;
            r.skill = controls::MakeList(&form, 20, y, 140);
            r.skill->setObjectName(QStringLiteral("Skill%1").arg(row + 1));
            r.skill->addItems(skillNames);
            r.level = controls::MakeList(&form, 166, y, 108);
            r.level->setObjectName(QStringLiteral("SkillLevel%1").arg(row + 1));
            for (int level = skillLevels.low; level <= skillLevels.high; ++level)
                r.level->addItem(Tr(AmountText(skillLevels, level)));
            QObject::connect(r.skill, &QComboBox::activated, &form,
                             [&form, row] { form.SkillChange(row); });
            QObject::connect(r.level, &QComboBox::activated, &form,
                             [&form, row] { form.SkillLevelChange(row); });
        }
    }

    // The artifact rows, each with the scroll's spell beside it.
    static void ArtifactRows(Form& form, const Control&) {
        const CodeTable& artifactCodes = *form.artifactsField_.codes;
        form.ArtifactsLabel =
            controls::MakeLabel(&form, Tr(form.artifactsField_.caption), 300, 34, 200);
        QStringList spellNames;
        for (const spells::Spell& spell : spells::kSpells)
            spellNames << Tr(spells::SpellName(spell));
        // Every artifact either kind knows, and the row a code no kind knows gets.
        QStringList artifactNames{form.unknownCode(255)};
        for (int code = 0; code < artifactCodes.count; ++code)
            if (artifactCodes.known(code, true)) artifactNames << Tr(artifactCodes.name(code));
        for (int slot = 0; slot < int(form.Artifacts.size()); ++slot) {
            Form::ArtifactRow& r = form.Artifacts[std::size_t(slot)];
            const int y = 54 + kRowStep * slot;
            r.artifact = controls::MakeList(&form, kArtifactsLeft, y, 280);
            r.artifact->setObjectName(QStringLiteral("Artifact%1").arg(slot + 1));
            r.spell = controls::MakeList(&form, kArtifactsLeft, y, 104);
            r.spell->setObjectName(QStringLiteral("ScrollSpell%1").arg(slot + 1));
            r.spell->addItems(spellNames);
            r.spell->hide();
            QObject::connect(r.artifact, &QComboBox::activated, &form,
                             [&form, slot] { form.ArtifactChange(slot); });
            QObject::connect(r.spell, &QComboBox::activated, &form,
                             [&form, slot] { form.ScrollSpellChange(slot); });
        }
        form.artifactWidth_ = FittingWidth(form.Artifacts[0].artifact, artifactNames, 280);
        form.spellWidth_ = FittingWidth(form.Artifacts[0].spell, spellNames, 104);
    }

    // The places a hero may visit once: ticking one lets it visit them all again.
    static void VisitRows(Form& form, const Control&) {
        for (int kind = 0; kind < kVisitOnceKinds; ++kind) {
            auto* box = new QCheckBox(Tr(kVisitOnceCaptions[std::size_t(kind)]), &form);
            box->setObjectName(QStringLiteral("VisitAgain%1")
                                   .arg(controls::Text(kVisitOnceKeys[std::size_t(kind)])));
            box->setGeometry(20 + 188 * (kind % kVisitColumns),
                             kVisitTop + 20 + 20 * (kind / kVisitColumns), 186, 18);
            box->setAccessibleName(QCoreApplication::translate("THeroDetails", "Visit again: %1")
                                       .arg(Tr(kVisitOnceCaptions[std::size_t(kind)])));
            QObject::connect(box, &QCheckBox::toggled, &form, [&form] { form.FieldsChanged(); });
            form.VisitAgain[std::size_t(kind)] = box;
        }
    }

    static const std::array<Control, 15> kControls;
};

const std::array<HeroDetailsLayout::Control, 15> HeroDetailsLayout::kControls{{
    {.make = Into<&Form::SkillsFrame>, .at = {12, kSkillsTop, 270, 226}},
    {.make = Into<&Form::ArtifactsFrame>, .at = {292, 28, 296, 376}},
    {.make = Into<&Form::HeroName>, .at = {12, 8, 576, 16}, .bold = true},
    {.make = NumberRows},
    {.make = Into<&Form::Level>, .at = {198, 38, 80, 16}, .name = "Level"},
    {.make = SkillRows},
    {.make = ArtifactRows},
    {.make = Into<&Form::FormationLabel>,
     .at = {12, kSkillsTop + 237, 84, 16},
     .caption = QT_TRANSLATE_NOOP("THeroDetails", "Formation")},
    {.make = Into<&Form::Formation>,
     .at = {100, kSkillsTop + 234, 120, 21},
     .name = "Formation",
     .accessibleName = QT_TRANSLATE_NOOP("THeroDetails", "Formation"),
     .buddy = &Form::FormationLabel},
    {.make = Into<&Form::VisitFrame>, .at = {12, kVisitTop, 576, kVisitBelow - kVisitTop}},
    {.make = Into<&Form::VisitLabel>,
     .at = {20, kVisitTop + 4, 300, 16},
     .caption = QT_TRANSLATE_NOOP("THeroDetails", "Visit again (how many visited)")},
    {.make = VisitRows},
    {.make = Into<&Form::Message>, .at = {12, kVisitBelow + 6, 576, 16}, .name = "Message"},
    {.make = Into<&Form::SaveButton>,
     .at = {12, kVisitBelow + 28, 129, 33},
     .caption = QT_TRANSLATE_NOOP("THeroDetails", "&Save"),
     .name = "Save"},
    {.make = Into<&Form::Abandon>,
     .at = {160, kVisitBelow + 28, 129, 33},
     .caption = QT_TRANSLATE_NOOP("THeroDetails", "&Abandon"),
     .name = "Abandon"},
}};

THeroDetails::THeroDetails(controls::Session& session)
    : VForm(tr("Hero details"), QSize(600, kVisitBelow + 73), Border::ToolNoIcons),
      session_(session), skillsField_(*FindSlotField(kSkillsRow)),
      artifactsField_(*FindSlotField(kArtifactsRow)) {
    setObjectName(QStringLiteral("HeroDetails"));
    setFont(controls::SansSerifFont(11));
    for (const HeroDetailsLayout::Control& row : HeroDetailsLayout::kControls)
        row.make(*this, row);
    Formation->addItems({tr("Spread"), tr("Grouped")});
    connect(Formation, &QComboBox::activated, this, [this] { FieldsChanged(); });
    placeArtifactLists(false);

    // Save closes the window only once the block is written; a refusal keeps it open.
    bindButton(SaveButton, controls::kModalNone, [this] { SaveClick(); });
    bindButton(Abandon, controls::kModalCancel);
    setEscapeButton(Abandon); // it only closes: nothing is written
    setPendingEdits([this] {
        if (!loaded_) return false;
        QString refusal;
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
    // With widths 280 and 104, a plain save has inner = 280, a frame of 296 and a window of
    // max(600, 292 + 296 + 12) = 600. An expansion save has inner = 280 + 6 + 104 = 390, a frame
    // of 406 and a window of 710.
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

// Blank text sets Nothing whatever `kind` says, so said_ is Nothing exactly when the line is
// empty.
void THeroDetails::say(const QString& text, Said kind) {
    Message->setText(text);
    said_ = text.isEmpty() ? Said::Nothing : kind;
}

void THeroDetails::FieldsChanged() {
    if (said_ == Said::Notice) {
        say(QString(), Said::Nothing);
    } else if (said_ == Said::Refusal && loaded_) {
        QString refusal;
        (void)edited(*loaded_, refusal);
        if (refusal != Message->text()) say(QString(), Said::Nothing);
    }
}

int THeroDetails::artifactCode(int slot) const {
    const QComboBox* list = Artifacts[std::size_t(slot)].artifact;
    // The code comes from the item's data and not from its row, because rows skip the codes the
    // save's kind does not know.
    return list->currentIndex() < 0 ? artifactsField_.codes->empty : list->currentData().toInt();
}

bool THeroDetails::takesSpell(int code) const {
    return artifactsField_.companion && code == artifactsField_.companion->code;
}

QString THeroDetails::unknownCode(int code) const {
    return tr("Unknown %1 %2").arg(Tr(artifactsField_.codes->noun)).arg(code);
}

// The added row carries the code as its data, so artifactCode() gives back the stored value.
// loadHero() clears the list before each fill, so such rows do not pile up.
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
    // Row 0 is the blank entry and -1 is no row at all; both mean no skill.
    const bool known = r.skill->currentIndex() > 0;
    if (known && r.level->currentIndex() < 0) r.level->setCurrentIndex(0); // a new one: Basic
    // An empty skill row shows no level and cannot be given one. Picking a skill there later
    // starts again at the lowest level.
    if (!known) r.level->setCurrentIndex(-1);
    r.level->setEnabled(known);
    FieldsChanged();
}

void THeroDetails::ArtifactChange(int slot) {
    QComboBox* spell = Artifacts[std::size_t(slot)].spell;
    const bool scroll = takesSpell(artifactCode(slot));
    spell->setEnabled(scroll);
    // Forgets the spell, so going back to a scroll starts with none picked and not with the
    // earlier choice.
    if (!scroll) spell->setCurrentIndex(-1);
    FieldsChanged();
}

std::optional<HeroRecord> THeroDetails::edited(const HeroRecord& stored, QString& refusal) const {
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
        refusal =
            tr("%1.", "a refused edit, as the window ends it").arg(controls::Translated(r.why));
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
            refusal = tr("%1 must be a number from %2 to %3.")
                          .arg(Tr(field.caption))
                          .arg(field.low)
                          .arg(field.high);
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
                refusal =
                    tr("%1 is chosen twice.").arg(Tr(CodeText(*skillsField_.codes, skill.code)));
                return std::nullopt;
            }
        wanted.push_back(skill);
    }
    // Each skill keeps the row the player put it in: the rows are the order. Untouched rows
    // leave the structures as they are.
    if (Outcome r = WriteSlots(skillsField_, hero, wanted); !r.ok()) {
        refusal =
            tr("%1.", "a refused edit, as the window ends it").arg(controls::Translated(r.why));
        return std::nullopt;
    }
    return hero;
}

void THeroDetails::SaveClick() {
    say(QString(), Said::Nothing);
    if (!loaded_) return;
    const RecordEdit edit =
        EditHero(session_.openSavePath(), slot_, &*loaded_, [this](HeroRecord& hero) -> Outcome {
            QString refusal;
            const std::optional<HeroRecord> changed = edited(hero, refusal);
            // The refusal is already in the player's words: shown as it is.
            if (!changed) return Refused(Sentence::Verbatim(refusal.toStdString()));
            hero = *changed;
            return {};
        });
    if (edit.result == RecordEdit::Result::Saved) {
        session_.ShowMessage(tr("Hero details saved"));
        setModalResult(controls::kModalOk);
        done(controls::kModalOk);
        return;
    }
    say(DescribeUnsaved(edit,
                        tr("The save was changed by another program since %1 was read: "
                           "nothing was written. Close this window and pick the hero again to "
                           "see the save as it is now.")
                            .arg(QString::fromLatin1(loaded_->name().c_str()))),
        edit.result == RecordEdit::Result::NoChanges ? Said::Notice
        : edit.result == RecordEdit::Result::Refused ? Said::Refusal
                                                     : Said::Other);
}
