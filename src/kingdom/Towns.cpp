// SPDX-License-Identifier: MIT
#include "Towns.h"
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
#include "savefile/Creatures.h"
#include "savefile/Decimal.h"
#include "savefile/TownFields.h"
#include "spells/SpellTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <any>
#include <array>
#include <type_traits>

using namespace savefile;

namespace {

// A caption or name from the save layer's tables, in the player's language.
QString Tr(std::string_view text) {
    return controls::Translated("savefile", text);
}

const TownField& Row(std::string_view key) {
    const TownField* field = TownFieldByKey(key);
    if (!field) qFatal("no town field %s", std::string(key).c_str());
    return *field;
}

QString Caption(std::string_view key) {
    return Tr(Row(key).caption);
}

// Writes one edit through the row of `key`, as --set does.
Outcome Write(std::string_view key, TownRecord& town, int item, std::int64_t number,
              int code = kNoGarrisonCreature, bool on = false) {
    TownEdit edit;
    edit.field = &Row(key);
    edit.item = item;
    edit.number = number;
    edit.code = code;
    edit.on = on;
    return edit.field->apply(*edit.field, town, edit);
}

QString Capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// A screen reader tells it by the name it is given, not by the entry it shows.
QComboBox* MakeList(QWidget* parent, const QString& name, int x, int y, int w) {
    QComboBox* list = controls::MakeList(parent, x, y, w);
    list->setObjectName(name);
    return list;
}

// The five-character limit only bounds typing. Whether the number is in range is decided in
// takeShownTown.
controls::VEdit* MakeNumber(QWidget* parent, const QString& name, int x, int y, int w) {
    auto* edit = new controls::VEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, 21);
    edit->setMaxTypedLength(5);
    return edit;
}

const std::array<const char*, 4> kTierCaptions{
    QT_TRANSLATE_NOOP("TTowns", "Not built"), QT_TRANSLATE_NOOP("TTowns", "Dwelling"),
    QT_TRANSLATE_NOOP("TTowns", "Upgrade"), QT_TRANSLATE_NOOP("TTowns", "Second upgrade")};

QString FactionText(int faction) {
    return faction >= 0 && faction < kFactionCount
               ? Tr(kFactionNames[std::size_t(faction)])
               : QCoreApplication::translate("TTowns", "Unknown faction");
}

QString OwnerText(const TownTable& towns, int index) {
    const int owner = towns.town(index).owner();
    if (owner < 0) return QCoreApplication::translate("TTowns", "Neutral");
    const int colour = towns.ownerColour(index);
    return colour >= 0 ? Tr(kColourNames[std::size_t(colour)])
                       : QCoreApplication::translate("TTowns", "Player %1").arg(owner + 1);
}

// Latin-1 turns every byte into exactly one character, so any stored name can be shown.
// takeShownTown uses the same conversion to tell whether the name was edited, so an untouched name
// compares equal even with bytes outside ASCII.
QString NameText(const TownRecord& town) {
    const std::string name = town.name();
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// What the town is, whose, where its entrance lies and whether it lies by the water.
QString FactsText(const TownTable& towns, int index) {
    const TownRecord& town = towns.town(index);
    const QString owner =
        town.owner() < 0
            ? QCoreApplication::translate("TTowns", "neutral")
            : QCoreApplication::translate("TTowns", "owned by %1").arg(OwnerText(towns, index));
    // The dock cell is where the game puts the boats a shipyard builds; a town without one
    // lies inland. A map may still give such a town a shipyard: it launches no boat.
    const QString water = town.hasDockCell()
                              ? QCoreApplication::translate("TTowns", "dock at %1, %2")
                                    .arg(town.bytes()[kTownDockOffset])
                                    .arg(town.bytes()[kTownDockOffset + 1])
                              : QCoreApplication::translate("TTowns", "inland, no dock");
    return QCoreApplication::translate("TTowns", "%1 %2, %3; entrance at %4, %5; %6")
        .arg(FactionText(town.faction()),
             town.isCastle() ? QCoreApplication::translate("TTowns", "castle")
                             : QCoreApplication::translate("TTowns", "town (no castle)"),
             owner)
        .arg(town.x())
        .arg(town.y())
        .arg(water);
}

// The spells the guild teaches: at each level it has, the first of the level's spells, as
// many as the record says the level offers (the game chose four at its start, the fourth for
// the Wizard's Library).
QString GuildSpellsText(const TownRecord& town) {
    if (town.mageGuild() <= 0)
        return QCoreApplication::translate("TTowns", "No mage guild: it teaches no spells.");
    QStringList lines{QCoreApplication::translate(
        "TTowns", "The mage guild teaches (the game chose the spells at its "
                  "start):")};
    for (int level = 1; level <= kGuildLevels; ++level) {
        const int offered = std::clamp(town.spellsOnOffer(level), 0, kGuildSpellsPerLevel);
        if (level > town.mageGuild() || offered == 0) {
            lines << QCoreApplication::translate("TTowns", "Level %1: not built").arg(level);
            continue;
        }
        QStringList names;
        for (int i = 0; i < offered; ++i) {
            const int spell = town.guildSpell(level, i);
            // The record holds the spell's index, the spell book's number less one.
            names << (spell >= 0 && spell < spells::kSpellCount
                          ? Tr(spells::SpellName(spells::kSpells[std::size_t(spell)]))
                          : QStringLiteral("?"));
        }
        lines << QCoreApplication::translate("TTowns", "Level %1: %2")
                     .arg(level)
                     .arg(names.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// The special building's box (the Wizard's Library).
std::size_t SpecialBuildingIndex() {
    std::size_t i = 0;
    while (i + 1 < kPlainBuildings.size() && kPlainBuildings[i].bit != kSpecialBit)
        ++i;
    return i;
}

constexpr int kRowStep = 26;
constexpr int kRight = 234; // the picked town's column

// The plain town fields the window shows, each where it lies: its caption's place (a box
// carries its own) and its control's.
struct PlainPlace {
    std::string_view key = {};
    QRect label = {};
    QRect control = {};
};
const auto kPlainRows = std::to_array<PlainPlace>({
    {.key = "formation",
     .label = {kRight + 8, 233, 70, 16},
     .control = {kRight + 80, 230, 142, 21}},
    {.key = "builtToday", .control = {kRight + 220, 410, 250, 20}},
});
} // namespace

// The window's layout as data: one row per control naming the member it fills, where it lies,
// what it says (its own words, or the caption of its row in the table of town fields) and what
// a screen reader calls it, in the order they are made (a later one lies over an earlier one).
// The garrison, the dwellings, the buildings and the plain fields are made by a row each.
struct TownsLayout {
    using Form = TTowns;

    struct Control;
    // Makes the row's control, puts it in its place and into the member it fills.
    using Make = void (*)(Form&, const Control&);

    struct Control {
        Make make;
        controls::Bounds at = {};
        const char* caption = nullptr; // marked for translation under the window's class
        std::string_view field = {};   // a caption taken from this row of the town fields
        const char* name = nullptr;    // the object name
        // What a screen reader calls a box or a list (its field's caption where it has one),
        // and the caption that names it.
        const char* accessibleName = nullptr;
        QLabel* Form::*buddy = nullptr;
        int maxLength = 0;    // a box's longest typed text
        bool wrapped = false; // a text of several lines, from the top left
    };

    // The row's words: its own, in the player's language, or its field's caption.
    static QString Words(const Control& row) {
        if (row.caption) return controls::Translated("TTowns", row.caption);
        return row.field.empty() ? QString() : Caption(row.field);
    }

    template <typename W> static W* Create(Form& form, const Control& row) {
        if constexpr (std::is_same_v<W, controls::VBevel>) {
            return new controls::VBevel(&form, controls::Bevel::Raised);
        } else if constexpr (std::is_same_v<W, QLabel>) {
            return controls::MakeLabel(&form, Words(row), 0, 0, 0);
        } else if constexpr (std::is_same_v<W, QComboBox>) {
            return controls::MakeList(&form, 0, 0, 0);
        } else if constexpr (std::is_same_v<W, QListWidget>) {
            return new QListWidget(&form);
        } else if constexpr (std::is_same_v<W, controls::VEdit>) {
            auto* edit = new controls::VEdit(&form);
            edit->setMaxTypedLength(row.maxLength);
            return edit;
        } else if constexpr (std::is_same_v<W, QPushButton>) {
            return controls::MakeBigButton(&form, Words(row), 0, 0);
        } else {
            static_assert(!sizeof(W), "no row makes a control of this type");
        }
    }

    template <auto member> static void Into(Form& form, const Control& row) {
        using W = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
        W* widget = controls::Place(Create<W>(form, row), row.at);
        form.*member = widget;
        if (row.name) widget->setObjectName(QString::fromLatin1(row.name));
        if constexpr (!std::is_same_v<W, QLabel> && !std::is_same_v<W, QPushButton>) {
            if (row.accessibleName)
                widget->setAccessibleName(controls::Translated("TTowns", row.accessibleName));
            else if (!row.field.empty())
                widget->setAccessibleName(Caption(row.field));
        }
        if (row.buddy) (form.*row.buddy)->setBuddy(widget);
        if constexpr (std::is_same_v<W, QLabel>) {
            if (row.wrapped) {
                widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget->setWordWrap(true);
            }
        }
    }

    // Each slot's creature and count.
    static void GarrisonRows(Form& form, const Control&) {
        for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
            Form::GarrisonRow& row = form.garrison_[std::size_t(slot)];
            const int y = 92 + kRowStep * slot;
            row.creature = MakeList(&form, QStringLiteral("GarrisonCreature%1").arg(slot + 1),
                                    kRight + 8, y, 144);
            row.creature->addItem(QCoreApplication::translate("TTowns", "Empty"),
                                  kNoGarrisonCreature);
            for (const CreatureEntry& creature : kCreatures)
                if (creature.code <= kLastCreatureCode)
                    row.creature->addItem(Tr(creature.name), creature.code);
            row.count = MakeNumber(&form, QStringLiteral("GarrisonCount%1").arg(slot + 1),
                                   kRight + 158, y, 64);
            // What a screen reader says, and the tooltip: "Garrison slot 2 count, 1 to 32 767".
            const TownField& garrison = Row("garrison");
            const QString slotName = QCoreApplication::translate("TTowns", "%1 slot %2")
                                         .arg(Caption("garrison"))
                                         .arg(slot + 1);
            row.creature->setAccessibleName(
                QCoreApplication::translate("TTowns", "%1 creature").arg(slotName));
            row.count->setAccessibleName(
                QCoreApplication::translate("TTowns", "%1 count").arg(slotName));
            row.count->setAccessibleDescription(QCoreApplication::translate("TTowns", "%1 to %2")
                                                    .arg(garrison.low)
                                                    .arg(garrison.high));
            row.count->setToolTip(
                controls::FieldTip(QCoreApplication::translate("TTowns", "%1 count").arg(slotName),
                                   garrison.low, garrison.high));
            QObject::connect(row.creature, &QComboBox::activated, &form,
                             [&form, slot] { form.onGarrisonCreatureChanged(slot); });
        }
    }

    // Each tier's building and its recruits.
    static void TierRows(Form& form, const Control&) {
        for (int tier = 1; tier <= kTierCount; ++tier) {
            Form::TierRow& row = form.tiers_[std::size_t(tier - 1)];
            const int y = 92 + kRowStep * (tier - 1);
            row.label = controls::MakeLabel(&form, QString::number(tier), kRight + 248, y + 3, 14);
            row.state = MakeList(&form, QStringLiteral("Tier%1").arg(tier), kRight + 264, y, 130);
            row.recruits =
                MakeNumber(&form, QStringLiteral("Recruits%1").arg(tier), kRight + 400, y, 66);
            const TownField& available = Row("available");
            const QString tierName = QStringLiteral("%1 %2").arg(Caption("tier")).arg(tier);
            row.state->setAccessibleName(tierName);
            row.recruits->setAccessibleName(
                QCoreApplication::translate("TTowns", "%1 recruits").arg(tierName));
            row.recruits->setAccessibleDescription(QCoreApplication::translate("TTowns", "%1 to %2")
                                                       .arg(available.low)
                                                       .arg(available.high));
            row.recruits->setToolTip(controls::FieldTip(
                QCoreApplication::translate("TTowns", "%1 recruits").arg(tierName), available.low,
                available.high, available.rule));
            QObject::connect(row.state, &QComboBox::activated, &form,
                             [&form, tier] { form.onTierChanged(tier); });
        }
    }

    // A box for each building that is only built or not.
    static void BuildingBoxes(Form& form, const Control&) {
        for (int i = 0; i < kPlainBuildingCount; ++i) {
            const BuildingEntry& entry = kPlainBuildings[std::size_t(i)];
            auto* box = new QCheckBox(Tr(entry.caption), &form);
            box->setObjectName(QStringLiteral("Building_") + controls::Text(entry.key));
            box->setGeometry(kRight + 8 + (i % 3) * 156, 298 + (i / 3) * 24, 152, 20);
            form.buildingBoxes_[std::size_t(i)] = box;
            QObject::connect(box, &QCheckBox::toggled, &form,
                             [&form, i] { form.onBuildingToggled(i); });
        }
    }

    // The plain town fields, each made from its row and put where kPlainRows says.
    static void PlainRows(Form& form, const Control&) {
        for (const PlainPlace& place : kPlainRows) {
            const TownField& field = Row(place.key);
            Form::PlainRow row{&field, nullptr, nullptr};
            if (field.flag) {
                row.control = new QCheckBox(Tr(field.caption), &form);
            } else {
                row.label = controls::MakeLabel(&form, Tr(field.caption), place.label.x(),
                                                place.label.y(), place.label.width());
                if (!field.names.empty()) {
                    // Named for what it is, not for the item it shows.
                    QComboBox* list = controls::MakeList(&form, 0, 0, 0);
                    for (std::string_view name : field.names)
                        list->addItem(Capitalised(Tr(name)));
                    row.control = list;
                } else {
                    auto* edit = new controls::VEdit(&form);
                    edit->setMaxTypedLength(int(std::to_string(field.high).size()));
                    row.control = edit;
                }
            }
            row.control->setObjectName(
                Capitalised(controls::Text(field.key))); // "Formation", "BuiltToday"
            row.control->setGeometry(place.control);
            row.control->setAccessibleName(Tr(field.caption));
            if (row.label) row.label->setBuddy(row.control);
            form.plain_.push_back(row);
        }
    }

    static const std::array<Control, 21> kControls;
};

const std::array<TownsLayout::Control, 21> TownsLayout::kControls{{
    {.make = Into<&Form::townList_>,
     .at = {12, 12, 210, 520},
     .name = "TownList",
     .accessibleName = QT_TRANSLATE_NOOP("TTowns", "Towns")},
    {.make = Into<&Form::nameLabel_>, .at = {kRight, 15, 50, 16}, .field = "name"},
    {.make = Into<&Form::nameBox_>,
     .at = {kRight + 52, 12, 150, 21},
     .field = "name",
     .name = "TownName",
     .buddy = &Form::nameLabel_,
     .maxLength = kTownNameLength},
    {.make = Into<&Form::factsLabel_>, .at = {kRight, 42, 474, 16}, .name = "TownFacts"},
    {.make = Into<&Form::garrisonFrame_>, .at = {kRight, 66, 230, 196}},
    {.make = Into<&Form::garrisonLabel_>, .at = {kRight + 8, 72, 200, 16}, .field = "garrison"},
    {.make = GarrisonRows},
    {.make = Into<&Form::dwellingsFrame_>, .at = {kRight + 240, 66, 234, 196}},
    {.make = Into<&Form::dwellingsLabel_>,
     .at = {kRight + 248, 72, 120, 16},
     .caption = QT_TRANSLATE_NOOP("TTowns", "Dwellings")},
    {.make = Into<&Form::recruitsLabel_>, .at = {kRight + 386, 72, 84, 16}, .field = "available"},
    {.make = TierRows},
    {.make = Into<&Form::buildingsFrame_>, .at = {kRight, 272, 474, 126}},
    {.make = Into<&Form::buildingsLabel_>, .at = {kRight + 8, 278, 200, 16}, .field = "building"},
    {.make = BuildingBoxes},
    {.make = Into<&Form::mageGuildLabel_>, .at = {kRight, 413, 80, 16}, .field = "mageGuild"},
    {.make = Into<&Form::mageGuildList_>,
     .at = {kRight + 84, 410, 110, 21},
     .field = "mageGuild",
     .name = "MageGuild",
     .buddy = &Form::mageGuildLabel_},
    {.make = PlainRows},
    {.make = Into<&Form::guildSpellsLabel_>,
     .at = {kRight, 438, 474, 94},
     .name = "GuildSpells",
     .wrapped = true},
    // Two lines: the longest notices (the save changed meanwhile, a refusal on picking another
    // town) are said whole.
    {.make = Into<&Form::message_>, .at = {12, 536, 696, 34}, .name = "Message", .wrapped = true},
    {.make = Into<&Form::saveButton_>,
     .at = {12, 574, 129, 33},
     .caption = QT_TRANSLATE_NOOP("TTowns", "&Save"),
     .name = "Save"},
    {.make = Into<&Form::abandonButton_>,
     .at = {160, 574, 129, 33},
     .caption = QT_TRANSLATE_NOOP("TTowns", "&Abandon"),
     .name = "Abandon"},
}};

TTowns::TTowns(controls::Session& session)
    : VForm(QCoreApplication::translate("TTowns", "Towns"), QSize(720, 619), Border::ToolNoIcons),
      session_(session) {
    setObjectName(QStringLiteral("Towns"));
    setFont(controls::SansSerifFont(11));
    for (const TownsLayout::Control& row : TownsLayout::kControls)
        row.make(*this, row);
    mageGuildList_->addItem(QCoreApplication::translate("TTowns", "None"));
    for (int level = 1; level <= kMaxMageGuild; ++level)
        mageGuildList_->addItem(QCoreApplication::translate("TTowns", "Level %1").arg(level));
    connect(mageGuildList_, &QComboBox::activated, this, [this] { onMageGuildChanged(); });
    setFixedSize(720, 619);

    connect(townList_, &QListWidget::currentRowChanged, this,
            [this](int row) { onTownPicked(row); });
    // Save closes the window only once the block is written; a refusal keeps it open.
    bindButton(saveButton_, controls::kModalNone, [this] { onSave(); });
    bindButton(abandonButton_, controls::kModalCancel);
    setEscapeButton(abandonButton_); // it only closes: nothing is written
    setPendingEdits([this] { return editsPending(); });

    // A step keeps the edits kept for other towns and the town shown; putting one back shows
    // that town as it stood, before the controls take their values.
    struct Kept {
        std::optional<TownTable> edited;
        int shown;
    };
    history_ = new controls::EditHistory(this);
    history_->setExtra(
        [this] {
            return std::any(Kept{edited_, shown_});
        },
        [this](const std::any& extra) {
            const Kept& kept = std::any_cast<const Kept&>(extra);
            edited_ = kept.edited;
            if (!edited_ || kept.shown < 0) return;
            const QSignalBlocker quiet(townList_);
            for (int r = 0; r < townList_->count(); ++r)
                if (townList_->item(r)->data(Qt::UserRole).toInt() == kept.shown)
                    townList_->setCurrentRow(r);
            showTown(kept.shown);
        },
        [](const std::any& a, const std::any& b) {
            const Kept& x = std::any_cast<const Kept&>(a);
            const Kept& y = std::any_cast<const Kept&>(b);
            return x.shown == y.shown && x.edited == y.edited;
        });

    QWidget* previous = townList_;
    const auto next = [&previous](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    next(nameBox_);
    for (GarrisonRow& row : garrison_) {
        next(row.creature);
        next(row.count);
    }
    next(plainControl("formation"));
    for (TierRow& row : tiers_) {
        next(row.state);
        next(row.recruits);
    }
    for (QCheckBox* box : buildingBoxes_)
        next(box);
    next(mageGuildList_);
    next(plainControl("builtToday"));
    for (const PlainRow& row : plain_) // the others, in the order of kPlainRows
        if (row.field->key != "formation" && row.field->key != "builtToday") next(row.control);
    next(saveButton_);
    next(abandonButton_);
}

QWidget* TTowns::plainControl(std::string_view key) const {
    for (const PlainRow& row : plain_)
        if (row.field->key == key) return row.control;
    return nullptr;
}

QComboBox* TTowns::formationList() const {
    return qobject_cast<QComboBox*>(plainControl("formation"));
}

QCheckBox* TTowns::builtTodayBox() const {
    return qobject_cast<QCheckBox*>(plainControl("builtToday"));
}

void TTowns::setControlsEnabled(bool enabled) {
    nameBox_->setEnabled(enabled);
    for (GarrisonRow& row : garrison_) {
        row.creature->setEnabled(enabled);
        row.count->setEnabled(enabled);
    }
    for (TierRow& row : tiers_) {
        row.state->setEnabled(enabled);
        row.recruits->setEnabled(enabled);
    }
    for (QCheckBox* box : buildingBoxes_)
        box->setEnabled(enabled);
    mageGuildList_->setEnabled(enabled);
    for (const PlainRow& row : plain_)
        row.control->setEnabled(enabled);
}

bool TTowns::loadTowns() {
    std::optional<TownTable> towns;
    if (const Outcome read = TownTable::Read(session_.openSavePath(), towns); !read.ok()) {
        // A record of the towns that is wrong says which.
        const QString why =
            read.status == Status::NotHeroes2 && !read.why.empty()
                ? QCoreApplication::translate(
                      "TTowns", "The towns of this save are not where they should be (%1).")
                      .arg(controls::Translated(read.why))
                : DescribeFailure(read, SaveAction::Reading);
        session_.ShowMessage(why);
        return false;
    }
    loaded_ = towns;
    edited_ = towns;
    shown_ = -1;
    message_->clear();
    {
        const QSignalBlocker quiet(townList_);
        townList_->clear();
        QStringList entries;
        for (int index : edited_->existing()) {
            const TownRecord& town = edited_->town(index);
            auto* item = new QListWidgetItem(
                QStringLiteral("%1 (%2 %3, %4)")
                    .arg(NameText(town), FactionText(town.faction()),
                         town.isCastle() ? QCoreApplication::translate("TTowns", "castle")
                                         : QCoreApplication::translate("TTowns", "town"),
                         OwnerText(*edited_, index)),
                townList_);
            item->setData(Qt::UserRole, index);
            entries << item->text();
        }
        // A long entry ("Whittingham (Necromancer town, Neutral)") shows whole, not cut.
        townList_->setFont(QFont()); // measured from the window's own, not the last save's
        townList_->setFont(controls::FittedListFont(*townList_, entries));
    }
    const bool any = townList_->count() > 0;
    setControlsEnabled(any);
    if (any) {
        townList_->setCurrentRow(0); // shows it
    } else {
        factsLabel_->clear();
        guildSpellsLabel_->clear();
        message_->setText(QCoreApplication::translate("TTowns", "This save has no towns."));
    }
    townList_->setFocus(Qt::OtherFocusReason);
    history_->start();
    return true;
}

void TTowns::showTown(int index) {
    shown_ = index;
    const TownRecord& town = edited_->town(index);
    nameBox_->setText(NameText(town));
    factsLabel_->setText(FactsText(*edited_, index));
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
        GarrisonRow& row = garrison_[std::size_t(slot)];
        const int code = town.garrisonCreature(slot);
        int item = row.creature->findData(code);
        if (item < 0) {
            // A code no list knows stays shown as it is stored, so it is kept.
            row.creature->addItem(
                QCoreApplication::translate("TTowns", "Unknown creature %1").arg(code), code);
            item = row.creature->count() - 1;
        }
        row.creature->setCurrentIndex(item);
        const bool empty = code == kNoGarrisonCreature;
        row.count->setText(empty ? QString() : QString::number(town.garrisonCount(slot)));
        row.count->setEnabled(!empty);
    }
    for (int tier = 1; tier <= kTierCount; ++tier) {
        TierRow& row = tiers_[std::size_t(tier - 1)];
        row.state->clear();
        for (Tier state : {Tier::None, Tier::Dwelling, Tier::Upgrade, Tier::SecondUpgrade})
            if (town.tierAllowed(tier, state) || town.tier(tier) == state)
                row.state->addItem(tr(kTierCaptions[std::size_t(state)]), int(state));
        row.state->setCurrentIndex(row.state->findData(int(town.tier(tier))));
        const bool built = town.tier(tier) != Tier::None;
        row.recruits->setText(
            built ? QString::number(town.available(AvailableSlot(tier, town.tier(tier))))
                  : QString());
        row.recruits->setEnabled(built);
    }
    for (int i = 0; i < kPlainBuildingCount; ++i) {
        const BuildingEntry& entry = kPlainBuildings[std::size_t(i)];
        QCheckBox* box = buildingBoxes_[std::size_t(i)];
        const bool built = town.hasBuilding(entry.bit);
        box->setChecked(built);
        // What the town may not have is shown, but cannot be ticked; the tip says why.
        const TownRecord::BuildingRefusal refusal =
            built ? TownRecord::BuildingRefusal::None : town.buildingRefusal(entry.bit);
        box->setEnabled(refusal == TownRecord::BuildingRefusal::None);
        QString tip = refusalText(town, entry, refusal);
        if (built && entry.bit == kShipyardBit && !town.hasDockCell())
            tip = QCoreApplication::translate(
                "TTowns", "The map gave this inland town a shipyard: with no dock, it "
                          "launches no boat, and once taken down it cannot be built again");
        box->setToolTip(tip);
    }
    mageGuildList_->setCurrentIndex(std::clamp(town.mageGuild(), 0, kMaxMageGuild));
    for (const PlainRow& row : plain_) {
        const TownItem item = row.field->read(*row.field, *edited_, index).front();
        if (auto* box = qobject_cast<QCheckBox*>(row.control)) {
            box->setChecked(item.number != 0);
        } else if (auto* list = qobject_cast<QComboBox*>(row.control)) {
            const auto& names = row.field->names;
            list->setCurrentIndex(
                int(std::find(names.begin(), names.end(), item.word) - names.begin()));
        } else if (auto* edit = qobject_cast<controls::VEdit*>(row.control)) {
            edit->setText(QString::fromStdString(TownItemValue(item)));
        }
    }

    guildSpellsLabel_->setText(GuildSpellsText(town));
}

QString TTowns::refusalText(const TownRecord& town, const BuildingEntry& building,
                            TownRecord::BuildingRefusal refusal) const {
    switch (refusal) {
    case TownRecord::BuildingRefusal::NecromancerTavern:
        return tr("A Necromancer town has a tavern only in expansion saves");
    case TownRecord::BuildingRefusal::Faction: {
        const int f = town.faction();
        return tr("A %1 town cannot have a %2")
            .arg(f >= 0 && f < kFactionCount
                     ? controls::Translated("savefile", kFactionNames[std::size_t(f)])
                     : tr("town of this faction"),
                 controls::Translated("savefile", building.caption));
    }
    case TownRecord::BuildingRefusal::NoDock:
        return tr("This town lies where no shipyard can be built");
    case TownRecord::BuildingRefusal::None:
        break;
    }
    return {};
}

QString TTowns::takeShownTown() {
    if (shown_ < 0) return {};
    const TownRecord& stored = edited_->town(shown_);
    TownRecord town = stored;
    // "Garrison slot 2: 70 is no creature."
    const auto fail = [](const QString& what, const Outcome& why) {
        return QCoreApplication::translate("TTowns", "%1: %2.")
            .arg(what, controls::Translated(why.why));
    };

    // Each edit is written through its field's row, as the command line writes it.
    if (nameBox_->text() != NameText(stored)) {
        // UTF-8: whatever is not ASCII is refused as such.
        TownEdit edit;
        edit.field = &Row("name");
        edit.text = nameBox_->text().toStdString();
        if (Outcome r = edit.field->apply(*edit.field, town, edit); !r.ok())
            return fail(Tr(edit.field->caption), r);
    }
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
        const GarrisonRow& row = garrison_[std::size_t(slot)];
        const int code = row.creature->currentData().toInt();
        const QString what = QCoreApplication::translate("TTowns", "%1 slot %2")
                                 .arg(Caption("garrison"))
                                 .arg(slot + 1);
        if (code == kNoGarrisonCreature) {
            if (stored.garrisonCreature(slot) != kNoGarrisonCreature)
                (void)Write("garrison", town, slot + 1, 0, kNoGarrisonCreature);
            continue;
        }
        const std::optional<std::int64_t> count =
            DecimalNumber(row.count->text().toStdString(), 1, kMaxGarrisonCount);
        if (!count)
            return QCoreApplication::translate("TTowns",
                                               "%1: the count must be a number from %2 to %3.")
                .arg(what)
                .arg(1)
                .arg(kMaxGarrisonCount);
        if (code == stored.garrisonCreature(slot) && *count == stored.garrisonCount(slot)) continue;
        if (Outcome r = Write("garrison", town, slot + 1, *count, code); !r.ok())
            return fail(what, r);
    }
    for (int i = 0; i < kPlainBuildingCount; ++i) {
        const BuildingEntry& entry = kPlainBuildings[std::size_t(i)];
        const bool wanted = buildingBoxes_[std::size_t(i)]->isChecked();
        if (wanted == stored.hasBuilding(entry.bit)) continue;
        if (Outcome r = Write("building", town, 0, entry.bit, kNoGarrisonCreature, wanted); !r.ok())
            return fail(Tr(entry.caption), r);
    }
    for (int tier = 1; tier <= kTierCount; ++tier) {
        const Tier state = Tier(tiers_[std::size_t(tier - 1)].state->currentData().toInt());
        if (state == stored.tier(tier)) continue;
        if (Outcome r = Write("tier", town, tier, std::int64_t(state)); !r.ok())
            return fail(QStringLiteral("%1 %2").arg(Caption("tier")).arg(tier), r);
    }
    if (mageGuildList_->currentIndex() != stored.mageGuild())
        if (Outcome r = Write("mageGuild", town, 0, mageGuildList_->currentIndex()); !r.ok())
            return fail(Caption("mageGuild"), r);
    for (int tier = 1; tier <= kTierCount; ++tier) {
        const Tier state = town.tier(tier);
        if (state == Tier::None) continue;
        const int slot = AvailableSlot(tier, state);
        const std::optional<std::int64_t> count = DecimalNumber(
            tiers_[std::size_t(tier - 1)].recruits->text().toStdString(), 0, kMaxAvailable);
        const QString tierName = QStringLiteral("%1 %2").arg(Caption("tier")).arg(tier);
        if (!count)
            return QCoreApplication::translate(
                       "TTowns", "%1: the creatures to recruit must be a number from %2 to %3.")
                .arg(tierName)
                .arg(0)
                .arg(kMaxAvailable);
        if (*count == town.available(slot)) continue;
        if (Outcome r = Write("available", town, slot + 1, *count); !r.ok())
            return fail(tierName, r);
    }
    // The plain fields: what the controls say, as the command line would say it, through the
    // same rows.
    for (const PlainRow& row : plain_) {
        const TownItem shown = row.field->read(*row.field, *edited_, shown_).front();
        std::string value;
        if (auto* box = qobject_cast<QCheckBox*>(row.control))
            value = box->isChecked() ? "yes" : "no";
        else if (auto* list = qobject_cast<QComboBox*>(row.control))
            value = std::string(row.field->names[std::size_t(std::max(0, list->currentIndex()))]);
        else if (auto* edit = qobject_cast<controls::VEdit*>(row.control))
            value = edit->text().toStdString();
        if (value == TownItemValue(shown)) continue;
        TownEdit edit;
        edit.field = row.field;
        if (Outcome parsed = row.field->parse(*row.field, value, edit); !parsed.ok())
            return fail(Tr(row.field->caption), parsed);
        if (Outcome r = row.field->apply(*row.field, town, edit); !r.ok())
            return fail(Tr(row.field->caption), r);
    }
    edited_->town(shown_) = town;
    return {};
}

bool TTowns::editsPending() {
    if (!loaded_ || !edited_) return false;
    // The shown town's boxes are taken on trial; what was kept for "Save" stays as it was.
    const std::optional<TownTable> kept = edited_;
    const bool refused = !takeShownTown().isEmpty();
    const bool changed = !(*edited_ == *loaded_);
    edited_ = kept;
    return refused || changed;
}

void TTowns::onTownPicked(int row) {
    if (row < 0) return;
    const int index = townList_->item(row)->data(Qt::UserRole).toInt();
    if (index == shown_) return;
    // The edits of the town shown so far are kept for "Save"; one that is refused keeps it shown,
    // and picked in the list, so the list never names another town than the one edited.
    if (const QString refused = takeShownTown(); !refused.isEmpty()) {
        message_->setText(
            QCoreApplication::translate("TTowns", "%1 stays picked until this is mended: %2")
                .arg(NameText(edited_->town(shown_)), refused));
        pickShownTown();
        // A mouse press selects the row it pressed after this has run: pick again once it has.
        QTimer::singleShot(0, this, [this] { pickShownTown(); });
        return;
    }
    message_->clear();
    showTown(index);
}

void TTowns::pickShownTown() {
    const QSignalBlocker quiet(townList_);
    for (int r = 0; r < townList_->count(); ++r)
        if (townList_->item(r)->data(Qt::UserRole).toInt() == shown_) {
            townList_->setCurrentRow(r, QItemSelectionModel::ClearAndSelect);
            return;
        }
}

// Keeps the count box in line with the creature. A newly filled slot starts at 1, the lowest count
// takeShownTown accepts, while exchanging one creature for another keeps the count typed.
void TTowns::onGarrisonCreatureChanged(int slot) {
    GarrisonRow& row = garrison_[std::size_t(slot)];
    const bool empty = row.creature->currentData().toInt() == kNoGarrisonCreature;
    row.count->setEnabled(!empty);
    if (empty)
        row.count->setText(QString());
    else if (row.count->text().isEmpty())
        row.count->setText(QStringLiteral("1"));
}

// Zero is the lowest number of recruits takeShownTown accepts, so a newly built dwelling can be
// saved without typing one.
void TTowns::onTierChanged(int tier) {
    TierRow& row = tiers_[std::size_t(tier - 1)];
    const bool built = Tier(row.state->currentData().toInt()) != Tier::None;
    row.recruits->setEnabled(built);
    // An upgrade takes the recruits of what it replaces, as the game does: the box keeps them.
    if (!built)
        row.recruits->setText(QString());
    else if (row.recruits->text().isEmpty())
        row.recruits->setText(QStringLiteral("0"));
}

void TTowns::onBuildingToggled(int index) {
    // The Wizard's Library adds a spell to each level.
    if (kPlainBuildings[std::size_t(index)].bit == kSpecialBit) showGuildAsPicked();
}

void TTowns::onMageGuildChanged() {
    showGuildAsPicked();
}

void TTowns::showGuildAsPicked() {
    if (shown_ < 0) return;
    const TownRecord& stored = edited_->town(shown_);
    const int level = mageGuildList_->currentIndex();
    const bool library = buildingBoxes_[SpecialBuildingIndex()]->isChecked();
    if (level == stored.mageGuild() && library == stored.hasBuilding(kSpecialBit)) {
        guildSpellsLabel_->setText(GuildSpellsText(stored)); // as the save holds it
        return;
    }
    // The rules make the spells on offer follow the guild's level and the Library.
    TownRecord trial = stored;
    (void)trial.setBuilding(kSpecialBit, library);
    (void)trial.setMageGuild(level);
    guildSpellsLabel_->setText(GuildSpellsText(trial));
}

void TTowns::onSave() {
    message_->clear();
    if (!loaded_) return;
    const RecordEdit edit =
        EditTowns(session_.openSavePath(), &*loaded_, [this](TownTable& towns) -> Outcome {
            // Said already in the player's language: the window's words around the rule's.
            if (const QString refused = takeShownTown(); !refused.isEmpty())
                return Refused(Sentence::Verbatim(refused.toStdString()));
            towns = *edited_;
            return {};
        });
    if (edit.result == RecordEdit::Result::Saved) {
        session_.ShowMessage(QCoreApplication::translate("TTowns", "Towns saved"));
        setModalResult(controls::kModalOk);
        done(controls::kModalOk);
        return;
    }
    message_->setText(DescribeUnsaved(
        edit, tr("The save was changed by another program since the towns were read: nothing "
                 "was written. Close this window and open Towns again to see the save as it is "
                 "now.")));
}
