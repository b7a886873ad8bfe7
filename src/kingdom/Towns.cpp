// SPDX-License-Identifier: MIT
#include "Towns.h"
#include "controls/Translate.h"

#include "controls/Accessible.h"
#include "controls/EditHistory.h"
#include "controls/FieldTip.h"
#include "controls/Fonts.h"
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

using namespace savefile;

namespace {

// A caption or name from the save layer's tables, in the player's language.
QString Text(std::string_view text) {
    return controls::Translated("savefile", text);
}

const TownField& Row(std::string_view key) {
    const TownField* field = TownFieldByKey(key);
    if (!field) qFatal("no town field %s", std::string(key).c_str());
    return *field;
}

QString Caption(std::string_view key) {
    return Text(Row(key).caption);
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

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

// A screen reader tells it by the name it is given, not by the entry it shows.
QComboBox* MakeList(QWidget* parent, const QString& name, int x, int y, int w) {
    auto* list = new controls::VList(parent);
    list->setObjectName(name);
    list->setGeometry(x, y, w, 21);
    list->setMaxVisibleItems(16);
    return list;
}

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
               ? Text(kFactionNames[std::size_t(faction)])
               : QCoreApplication::translate("TTowns", "Unknown faction");
}

QString OwnerText(const TownTable& towns, int index) {
    const int owner = towns.town(index).owner();
    if (owner < 0) return QCoreApplication::translate("TTowns", "Neutral");
    const int colour = towns.ownerColour(index);
    return colour >= 0 ? Text(kColourNames[std::size_t(colour)])
                       : QCoreApplication::translate("TTowns", "Player %1").arg(owner + 1);
}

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
                          ? Text(spells::SpellName(spells::kSpells[std::size_t(spell)]))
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

TTowns::TTowns(controls::Session& session)
    : VForm(QCoreApplication::translate("TTowns", "Towns"), QSize(720, 619), Border::ToolNoIcons),
      session_(session) {
    setObjectName(QStringLiteral("Towns"));
    setFont(controls::SansSerifFont(11));

    townList_ = new QListWidget(this);
    townList_->setObjectName(QStringLiteral("TownList"));
    townList_->setGeometry(12, 12, 210, 520);
    townList_->setAccessibleName(QCoreApplication::translate("TTowns", "Towns"));

    nameLabel_ = MakeLabel(this, Caption("name"), kRight, 15, 50);
    nameBox_ = new controls::VEdit(this);
    nameBox_->setObjectName(QStringLiteral("TownName"));
    nameBox_->setGeometry(kRight + 52, 12, 150, 21);
    nameBox_->setMaxTypedLength(kTownNameLength);
    nameBox_->setAccessibleName(Caption("name"));
    nameLabel_->setBuddy(nameBox_);
    factsLabel_ = MakeLabel(this, QString(), kRight, 42, 474);
    factsLabel_->setObjectName(QStringLiteral("TownFacts"));

    garrisonFrame_ = new controls::VBevel(this, controls::Bevel::Raised);
    garrisonFrame_->setGeometry(kRight, 66, 230, 196);
    garrisonLabel_ = MakeLabel(this, Caption("garrison"), kRight + 8, 72, 200);
    QStringList creatures;
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
        GarrisonRow& row = garrison_[std::size_t(slot)];
        const int y = 92 + kRowStep * slot;
        row.creature =
            MakeList(this, QStringLiteral("GarrisonCreature%1").arg(slot + 1), kRight + 8, y, 144);
        row.creature->addItem(QCoreApplication::translate("TTowns", "Empty"), kNoGarrisonCreature);
        for (const CreatureEntry& creature : kCreatures)
            if (creature.code <= kLastCreatureCode)
                row.creature->addItem(Text(creature.name), creature.code);
        row.count =
            MakeNumber(this, QStringLiteral("GarrisonCount%1").arg(slot + 1), kRight + 158, y, 64);
        // What a screen reader says, and the tooltip: "Garrison slot 2 count, 1 to 32 767".
        const TownField& garrison = Row("garrison");
        const QString slotName = tr("%1 slot %2").arg(Caption("garrison")).arg(slot + 1);
        row.creature->setAccessibleName(tr("%1 creature").arg(slotName));
        row.count->setAccessibleName(tr("%1 count").arg(slotName));
        row.count->setAccessibleDescription(
            QCoreApplication::translate("TTowns", "%1 to %2").arg(garrison.low).arg(garrison.high));
        row.count->setToolTip(
            controls::FieldTip(tr("%1 count").arg(slotName), garrison.low, garrison.high));
        connect(row.creature, &QComboBox::activated, this,
                [this, slot] { onGarrisonCreatureChanged(slot); });
    }

    dwellingsFrame_ = new controls::VBevel(this, controls::Bevel::Raised);
    dwellingsFrame_->setGeometry(kRight + 240, 66, 234, 196);
    dwellingsLabel_ =
        MakeLabel(this, QCoreApplication::translate("TTowns", "Dwellings"), kRight + 248, 72, 120);
    recruitsLabel_ = MakeLabel(this, Caption("available"), kRight + 386, 72, 84);
    for (int tier = 1; tier <= kTierCount; ++tier) {
        TierRow& row = tiers_[std::size_t(tier - 1)];
        const int y = 92 + kRowStep * (tier - 1);
        row.label = MakeLabel(this, QString::number(tier), kRight + 248, y + 3, 14);
        row.state = MakeList(this, QStringLiteral("Tier%1").arg(tier), kRight + 264, y, 130);
        row.recruits =
            MakeNumber(this, QStringLiteral("Recruits%1").arg(tier), kRight + 400, y, 66);
        const TownField& available = Row("available");
        const QString tierName = QStringLiteral("%1 %2").arg(Caption("tier")).arg(tier);
        row.state->setAccessibleName(tierName);
        row.recruits->setAccessibleName(tr("%1 recruits").arg(tierName));
        row.recruits->setAccessibleDescription(QCoreApplication::translate("TTowns", "%1 to %2")
                                                   .arg(available.low)
                                                   .arg(available.high));
        row.recruits->setToolTip(controls::FieldTip(tr("%1 recruits").arg(tierName), available.low,
                                                    available.high, available.rule));
        connect(row.state, &QComboBox::activated, this, [this, tier] { onTierChanged(tier); });
    }

    buildingsFrame_ = new controls::VBevel(this, controls::Bevel::Raised);
    buildingsFrame_->setGeometry(kRight, 272, 474, 126);
    buildingsLabel_ = MakeLabel(this, Caption("building"), kRight + 8, 278, 200);
    for (int i = 0; i < kPlainBuildingCount; ++i) {
        const BuildingEntry& entry = kPlainBuildings[std::size_t(i)];
        auto* box = new QCheckBox(Text(entry.caption), this);
        box->setObjectName(QStringLiteral("Building_") +
                           QString::fromUtf8(entry.key.data(), qsizetype(entry.key.size())));
        box->setGeometry(kRight + 8 + (i % 3) * 156, 298 + (i / 3) * 24, 152, 20);
        buildingBoxes_[std::size_t(i)] = box;
        connect(box, &QCheckBox::toggled, this, [this, i] { onBuildingToggled(i); });
    }

    mageGuildLabel_ = MakeLabel(this, Caption("mageGuild"), kRight, 413, 80);
    mageGuildList_ = MakeList(this, QStringLiteral("MageGuild"), kRight + 84, 410, 110);
    mageGuildList_->addItem(QCoreApplication::translate("TTowns", "None"));
    for (int level = 1; level <= kMaxMageGuild; ++level)
        mageGuildList_->addItem(QCoreApplication::translate("TTowns", "Level %1").arg(level));
    connect(mageGuildList_, &QComboBox::activated, this, [this] { onMageGuildChanged(); });
    mageGuildList_->setAccessibleName(Caption("mageGuild"));
    mageGuildLabel_->setBuddy(mageGuildList_);
    for (const PlainPlace& place : kPlainRows) {
        const TownField& field = Row(place.key);
        PlainRow row{&field, nullptr, nullptr};
        if (field.flag) {
            row.control = new QCheckBox(Text(field.caption), this);
        } else {
            row.label = MakeLabel(this, Text(field.caption), place.label.x(), place.label.y(),
                                  place.label.width());
            if (!field.names.empty()) {
                // Named for what it is, not for the item it shows.
                auto* list = new controls::VList(this);
                list->setMaxVisibleItems(16);
                for (std::string_view name : field.names)
                    list->addItem(Capitalised(Text(name)));
                row.control = list;
            } else {
                auto* edit = new controls::VEdit(this);
                edit->setMaxTypedLength(int(std::to_string(field.high).size()));
                row.control = edit;
            }
        }
        row.control->setObjectName(Capitalised(QString::fromUtf8(
            field.key.data(), qsizetype(field.key.size())))); // "Formation", "BuiltToday"
        row.control->setGeometry(place.control);
        row.control->setAccessibleName(Text(field.caption));
        if (row.label) row.label->setBuddy(row.control);
        plain_.push_back(row);
    }
    guildSpellsLabel_ = new QLabel(this);
    guildSpellsLabel_->setObjectName(QStringLiteral("GuildSpells"));
    guildSpellsLabel_->setGeometry(kRight, 438, 474, 94);
    guildSpellsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    guildSpellsLabel_->setWordWrap(true);

    // Two lines: the longest notices (the save changed meanwhile, a refusal on picking another
    // town) are said whole.
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setGeometry(12, 536, 696, 34);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setWordWrap(true);
    saveButton_ =
        controls::MakeBigButton(this, QCoreApplication::translate("TTowns", "&Save"), 12, 574);
    saveButton_->setObjectName(QStringLiteral("Save"));
    abandonButton_ =
        controls::MakeBigButton(this, QCoreApplication::translate("TTowns", "&Abandon"), 160, 574);
    abandonButton_->setObjectName(QStringLiteral("Abandon"));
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
        QString why = DescribeFailure(read, SaveAction::Reading);
        if (read.status == Status::NotHeroes2 && !read.reason.empty())
            why = QCoreApplication::translate(
                      "TTowns", "The towns of this save are not where they should be (%1).")
                      .arg(QString::fromStdString(read.reason));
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
        TownRecord trial = town;
        const Outcome refused = built ? Outcome() : trial.setBuilding(entry.bit, true);
        box->setEnabled(refused.ok());
        QString tip = QString::fromStdString(refused.reason);
        if (!tip.isEmpty()) tip[0] = tip[0].toUpper();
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

std::string TTowns::takeShownTown() {
    if (shown_ < 0) return {};
    const TownRecord& stored = edited_->town(shown_);
    TownRecord town = stored;
    const auto fail = [](const std::string& what, const Outcome& why) {
        std::string text = what + ": " + why.reason + ".";
        return text;
    };

    // Each edit is written through its field's row, as the command line writes it.
    if (nameBox_->text() != NameText(stored)) {
        // UTF-8: whatever is not ASCII is refused as such.
        TownEdit edit;
        edit.field = &Row("name");
        edit.text = nameBox_->text().toStdString();
        if (Outcome r = edit.field->apply(*edit.field, town, edit); !r.ok())
            return fail(std::string(edit.field->caption), r);
    }
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
        const GarrisonRow& row = garrison_[std::size_t(slot)];
        const int code = row.creature->currentData().toInt();
        const std::string what = "Garrison slot " + std::to_string(slot + 1);
        if (code == kNoGarrisonCreature) {
            if (stored.garrisonCreature(slot) != kNoGarrisonCreature)
                (void)Write("garrison", town, slot + 1, 0, kNoGarrisonCreature);
            continue;
        }
        const std::optional<std::int64_t> count =
            DecimalNumber(row.count->text().toStdString(), 1, kMaxGarrisonCount);
        if (!count)
            return what + ": the count must be a number from 1 to " +
                   std::to_string(kMaxGarrisonCount) + ".";
        if (code == stored.garrisonCreature(slot) && *count == stored.garrisonCount(slot)) continue;
        if (Outcome r = Write("garrison", town, slot + 1, *count, code); !r.ok())
            return fail(what, r);
    }
    for (int i = 0; i < kPlainBuildingCount; ++i) {
        const BuildingEntry& entry = kPlainBuildings[std::size_t(i)];
        const bool wanted = buildingBoxes_[std::size_t(i)]->isChecked();
        if (wanted == stored.hasBuilding(entry.bit)) continue;
        if (Outcome r = Write("building", town, 0, entry.bit, kNoGarrisonCreature, wanted); !r.ok())
            return fail(std::string(entry.caption), r);
    }
    for (int tier = 1; tier <= kTierCount; ++tier) {
        const Tier state = Tier(tiers_[std::size_t(tier - 1)].state->currentData().toInt());
        if (state == stored.tier(tier)) continue;
        if (Outcome r = Write("tier", town, tier, std::int64_t(state)); !r.ok())
            return fail("Dwelling " + std::to_string(tier), r);
    }
    if (mageGuildList_->currentIndex() != stored.mageGuild())
        if (Outcome r = Write("mageGuild", town, 0, mageGuildList_->currentIndex()); !r.ok())
            return fail(std::string(Row("mageGuild").caption), r);
    for (int tier = 1; tier <= kTierCount; ++tier) {
        const Tier state = town.tier(tier);
        if (state == Tier::None) continue;
        const int slot = AvailableSlot(tier, state);
        const std::optional<std::int64_t> count = DecimalNumber(
            tiers_[std::size_t(tier - 1)].recruits->text().toStdString(), 0, kMaxAvailable);
        if (!count)
            return "Dwelling " + std::to_string(tier) +
                   ": the creatures to recruit must be a number from 0 to " +
                   std::to_string(kMaxAvailable) + ".";
        if (*count == town.available(slot)) continue;
        if (Outcome r = Write("available", town, slot + 1, *count); !r.ok())
            return fail("Dwelling " + std::to_string(tier), r);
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
            return fail(std::string(row.field->caption), parsed);
        if (Outcome r = row.field->apply(*row.field, town, edit); !r.ok())
            return fail(std::string(row.field->caption), r);
    }
    edited_->town(shown_) = town;
    return {};
}

bool TTowns::editsPending() {
    if (!loaded_ || !edited_) return false;
    // The shown town's boxes are taken on trial; what was kept for "Save" stays as it was.
    const std::optional<TownTable> kept = edited_;
    const bool refused = !takeShownTown().empty();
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
    if (const std::string refused = takeShownTown(); !refused.empty()) {
        message_->setText(
            QCoreApplication::translate("TTowns", "%1 stays picked until this is mended: %2")
                .arg(NameText(edited_->town(shown_)), QString::fromStdString(refused)));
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

void TTowns::onGarrisonCreatureChanged(int slot) {
    GarrisonRow& row = garrison_[std::size_t(slot)];
    const bool empty = row.creature->currentData().toInt() == kNoGarrisonCreature;
    row.count->setEnabled(!empty);
    if (empty)
        row.count->setText(QString());
    else if (row.count->text().isEmpty())
        row.count->setText(QStringLiteral("1"));
}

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
            if (std::string refused = takeShownTown(); !refused.empty())
                return Refused(std::move(refused));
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
        edit, "the towns", "Close this window and open Towns again to see the save as it is now.",
        true));
}
