// SPDX-License-Identifier: MIT
#include "Towns.h"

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
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace savefile;

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Caption(TownFieldId id) {
    return Text(TownFieldOf(id).caption);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

QComboBox* MakeList(QWidget* parent, const QString& name, int x, int y, int w) {
    auto* list = new QComboBox(parent);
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

const std::array<QString, 4> kTierCaptions{QStringLiteral("Not built"), QStringLiteral("Dwelling"),
                                           QStringLiteral("Upgrade"),
                                           QStringLiteral("Second upgrade")};

QString FactionText(int faction) {
    return faction >= 0 && faction < kFactionCount ? Text(kFactionNames[std::size_t(faction)])
                                                   : QStringLiteral("Unknown faction");
}

QString OwnerText(const TownTable& towns, int index) {
    const int owner = towns.town(index).owner();
    if (owner < 0) return QStringLiteral("Neutral");
    const int colour = towns.ownerColour(index);
    return colour >= 0 ? Text(kColourNames[std::size_t(colour)])
                       : QStringLiteral("Player %1").arg(owner + 1);
}

QString NameText(const TownRecord& town) {
    const std::string name = town.name();
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

constexpr int kRowStep = 26;
constexpr int kRight = 234; // the picked town's column

} // namespace

TTowns::TTowns(controls::Session& session)
    : VForm(QStringLiteral("Towns"), QSize(720, 600), Border::ToolNoIcons), session_(session) {
    setObjectName(QStringLiteral("Towns"));
    setFont(controls::SansSerifFont(11));

    townList_ = new QListWidget(this);
    townList_->setObjectName(QStringLiteral("TownList"));
    townList_->setGeometry(12, 12, 210, 520);

    nameLabel_ = MakeLabel(this, Caption(TownFieldId::Name), kRight, 15, 50);
    nameBox_ = new controls::VEdit(this);
    nameBox_->setObjectName(QStringLiteral("TownName"));
    nameBox_->setGeometry(kRight + 52, 12, 150, 21);
    nameBox_->setMaxTypedLength(kTownNameLength);
    factsLabel_ = MakeLabel(this, QString(), kRight, 42, 474);
    factsLabel_->setObjectName(QStringLiteral("TownFacts"));

    garrisonFrame_ = new controls::VBevel(this, controls::Bevel::Raised);
    garrisonFrame_->setGeometry(kRight, 66, 230, 196);
    garrisonLabel_ = MakeLabel(this, Caption(TownFieldId::Garrison), kRight + 8, 72, 200);
    QStringList creatures;
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
        GarrisonRow& row = garrison_[std::size_t(slot)];
        const int y = 92 + kRowStep * slot;
        row.creature =
            MakeList(this, QStringLiteral("GarrisonCreature%1").arg(slot + 1), kRight + 8, y, 144);
        row.creature->addItem(QStringLiteral("Empty"), kNoGarrisonCreature);
        for (const CreatureEntry& creature : kCreatures)
            if (creature.code <= kLastCreatureCode)
                row.creature->addItem(creature.name, creature.code);
        row.count =
            MakeNumber(this, QStringLiteral("GarrisonCount%1").arg(slot + 1), kRight + 158, y, 64);
        connect(row.creature, &QComboBox::activated, this,
                [this, slot] { onGarrisonCreatureChanged(slot); });
    }
    formationLabel_ = MakeLabel(this, Caption(TownFieldId::Formation), kRight + 8, 233, 70);
    formationList_ = MakeList(this, QStringLiteral("Formation"), kRight + 80, 230, 142);
    formationList_->addItem(QStringLiteral("Spread"));
    formationList_->addItem(QStringLiteral("Grouped"));

    dwellingsFrame_ = new controls::VBevel(this, controls::Bevel::Raised);
    dwellingsFrame_->setGeometry(kRight + 240, 66, 234, 196);
    dwellingsLabel_ = MakeLabel(this, QStringLiteral("Dwellings"), kRight + 248, 72, 120);
    recruitsLabel_ = MakeLabel(this, Caption(TownFieldId::Available), kRight + 386, 72, 84);
    for (int tier = 1; tier <= kTierCount; ++tier) {
        TierRow& row = tiers_[std::size_t(tier - 1)];
        const int y = 92 + kRowStep * (tier - 1);
        row.label = MakeLabel(this, QString::number(tier), kRight + 248, y + 3, 14);
        row.state = MakeList(this, QStringLiteral("Tier%1").arg(tier), kRight + 264, y, 130);
        row.recruits =
            MakeNumber(this, QStringLiteral("Recruits%1").arg(tier), kRight + 400, y, 66);
        connect(row.state, &QComboBox::activated, this, [this, tier] { onTierChanged(tier); });
    }

    buildingsFrame_ = new controls::VBevel(this, controls::Bevel::Raised);
    buildingsFrame_->setGeometry(kRight, 272, 474, 126);
    buildingsLabel_ = MakeLabel(this, Caption(TownFieldId::Building), kRight + 8, 278, 200);
    for (int i = 0; i < kPlainBuildingCount; ++i) {
        const BuildingEntry& entry = kPlainBuildings[std::size_t(i)];
        auto* box = new QCheckBox(Text(entry.caption), this);
        box->setObjectName(QStringLiteral("Building_") + Text(entry.key));
        box->setGeometry(kRight + 8 + (i % 3) * 156, 298 + (i / 3) * 24, 152, 20);
        buildingBoxes_[std::size_t(i)] = box;
    }

    mageGuildLabel_ = MakeLabel(this, Caption(TownFieldId::MageGuild), kRight, 413, 80);
    mageGuildList_ = MakeList(this, QStringLiteral("MageGuild"), kRight + 84, 410, 110);
    mageGuildList_->addItem(QStringLiteral("None"));
    for (int level = 1; level <= kMaxMageGuild; ++level)
        mageGuildList_->addItem(QStringLiteral("Level %1").arg(level));
    builtTodayBox_ = new QCheckBox(Caption(TownFieldId::BuiltToday), this);
    builtTodayBox_->setObjectName(QStringLiteral("BuiltToday"));
    builtTodayBox_->setGeometry(kRight + 220, 410, 250, 20);
    guildSpellsLabel_ = new QLabel(this);
    guildSpellsLabel_->setObjectName(QStringLiteral("GuildSpells"));
    guildSpellsLabel_->setGeometry(kRight, 438, 474, 94);
    guildSpellsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    guildSpellsLabel_->setWordWrap(true);

    message_ = MakeLabel(this, QString(), 12, 540, 696);
    message_->setObjectName(QStringLiteral("Message"));
    saveButton_ = controls::MakeBigButton(this, QStringLiteral("Save"), 12, 560);
    saveButton_->setObjectName(QStringLiteral("Save"));
    abandonButton_ = controls::MakeBigButton(this, QStringLiteral("Abandon"), 160, 560);
    abandonButton_->setObjectName(QStringLiteral("Abandon"));
    setFixedSize(720, 605);

    connect(townList_, &QListWidget::currentRowChanged, this,
            [this](int row) { onTownPicked(row); });
    // Save closes the window only once the block is written; a refusal keeps it open.
    bindButton(saveButton_, controls::kModalNone, [this] { onSave(); });
    bindButton(abandonButton_, controls::kModalCancel);
    setEscapeButton(abandonButton_); // it only closes: nothing is written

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
    next(formationList_);
    for (TierRow& row : tiers_) {
        next(row.state);
        next(row.recruits);
    }
    for (QCheckBox* box : buildingBoxes_)
        next(box);
    next(mageGuildList_);
    next(builtTodayBox_);
    next(saveButton_);
    next(abandonButton_);
}

void TTowns::setControlsEnabled(bool enabled) {
    nameBox_->setEnabled(enabled);
    for (GarrisonRow& row : garrison_) {
        row.creature->setEnabled(enabled);
        row.count->setEnabled(enabled);
    }
    formationList_->setEnabled(enabled);
    for (TierRow& row : tiers_) {
        row.state->setEnabled(enabled);
        row.recruits->setEnabled(enabled);
    }
    for (QCheckBox* box : buildingBoxes_)
        box->setEnabled(enabled);
    mageGuildList_->setEnabled(enabled);
    builtTodayBox_->setEnabled(enabled);
}

bool TTowns::loadTowns() {
    std::optional<TownTable> towns;
    if (const Outcome read = TownTable::Read(session_.openSavePath(), towns); !read.ok()) {
        QString why = DescribeFailure(read, SaveAction::Reading);
        if (read.status == Status::NotHeroes2 && !read.reason.empty())
            why = QStringLiteral("The towns of this save are not where they should be (%1).")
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
        for (int index : edited_->existing()) {
            const TownRecord& town = edited_->town(index);
            auto* item = new QListWidgetItem(
                QStringLiteral("%1 (%2 %3, %4)")
                    .arg(NameText(town), FactionText(town.faction()),
                         town.isCastle() ? QStringLiteral("castle") : QStringLiteral("town"),
                         OwnerText(*edited_, index)),
                townList_);
            item->setData(Qt::UserRole, index);
        }
    }
    const bool any = townList_->count() > 0;
    setControlsEnabled(any);
    if (any) {
        townList_->setCurrentRow(0); // shows it
    } else {
        factsLabel_->clear();
        guildSpellsLabel_->clear();
        message_->setText(QStringLiteral("This save has no towns."));
    }
    townList_->setFocus(Qt::OtherFocusReason);
    return true;
}

void TTowns::showTown(int index) {
    shown_ = index;
    const TownRecord& town = edited_->town(index);
    nameBox_->setText(NameText(town));
    factsLabel_->setText(QStringLiteral("%1 %2 of %3, at %4, %5; %6")
                             .arg(FactionText(town.faction()),
                                  town.isCastle() ? QStringLiteral("castle")
                                                  : QStringLiteral("town without a castle"),
                                  OwnerText(*edited_, index))
                             .arg(town.x())
                             .arg(town.y())
                             .arg(town.hasDockCell() ? QStringLiteral("by the water")
                                                     : QStringLiteral("no shipyard possible")));
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
        GarrisonRow& row = garrison_[std::size_t(slot)];
        const int code = town.garrisonCreature(slot);
        int item = row.creature->findData(code);
        if (item < 0) {
            // A code no list knows stays shown as it is stored, so it is kept.
            row.creature->addItem(QStringLiteral("Unknown creature %1").arg(code), code);
            item = row.creature->count() - 1;
        }
        row.creature->setCurrentIndex(item);
        const bool empty = code == kNoGarrisonCreature;
        row.count->setText(empty ? QString() : QString::number(town.garrisonCount(slot)));
        row.count->setEnabled(!empty);
    }
    formationList_->setCurrentIndex(town.formation() == Formation::Grouped ? 1 : 0);
    for (int tier = 1; tier <= kTierCount; ++tier) {
        TierRow& row = tiers_[std::size_t(tier - 1)];
        row.state->clear();
        for (Tier state : {Tier::None, Tier::Dwelling, Tier::Upgrade, Tier::SecondUpgrade})
            if (town.tierAllowed(tier, state) || town.tier(tier) == state)
                row.state->addItem(kTierCaptions[std::size_t(state)], int(state));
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
        const Refusal refused = built ? Refusal() : trial.setBuilding(entry.bit, true);
        box->setEnabled(refused.empty());
        QString tip = QString::fromStdString(refused);
        if (!tip.isEmpty()) tip[0] = tip[0].toUpper();
        box->setToolTip(tip);
    }
    mageGuildList_->setCurrentIndex(std::clamp(town.mageGuild(), 0, kMaxMageGuild));
    builtTodayBox_->setChecked(town.builtToday());

    QStringList levels;
    for (int level = 1; level <= kGuildLevels; ++level) {
        QStringList names;
        for (int i = 0; i < kGuildSpellsPerLevel; ++i) {
            const int spell = town.guildSpell(level, i);
            names << (spell >= 0 && spell < spells::kSpellCount
                          ? Text(spells::kSpells[std::size_t(spell)].caption)
                          : QStringLiteral("?"));
        }
        levels << QStringLiteral("%1: %2").arg(level).arg(names.join(QStringLiteral(", ")));
    }
    guildSpellsLabel_->setText(QStringLiteral("Guild spells, chosen at the game's start (level: "
                                              "spells)\n") +
                               levels.join(QLatin1Char('\n')));
}

std::string TTowns::takeShownTown() {
    if (shown_ < 0) return {};
    const TownRecord& stored = edited_->town(shown_);
    TownRecord town = stored;
    const auto fail = [](const std::string& what, const Refusal& why) {
        std::string text = what + ": " + why + ".";
        return text;
    };

    if (nameBox_->text() != NameText(stored)) {
        // UTF-8: whatever is not ASCII is refused as such.
        const std::string typed = nameBox_->text().toStdString();
        if (Refusal r = town.setName(typed); !r.empty()) return fail("Name", r);
    }
    for (int slot = 0; slot < kGarrisonSlotCount; ++slot) {
        const GarrisonRow& row = garrison_[std::size_t(slot)];
        const int code = row.creature->currentData().toInt();
        const std::string what = "Garrison slot " + std::to_string(slot + 1);
        if (code == kNoGarrisonCreature) {
            if (stored.garrisonCreature(slot) != kNoGarrisonCreature)
                (void)town.setGarrison(slot, kNoGarrisonCreature, 0);
            continue;
        }
        const std::optional<std::int64_t> count =
            DecimalNumber(row.count->text().toStdString(), 1, kMaxGarrisonCount);
        if (!count)
            return what + ": the count must be a number from 1 to " +
                   std::to_string(kMaxGarrisonCount) + ".";
        if (code == stored.garrisonCreature(slot) && *count == stored.garrisonCount(slot)) continue;
        if (Refusal r = town.setGarrison(slot, code, int(*count)); !r.empty()) return fail(what, r);
    }
    const Formation formation =
        formationList_->currentIndex() == 1 ? Formation::Grouped : Formation::Spread;
    if (formation != stored.formation()) (void)town.setFormation(formation);
    for (int i = 0; i < kPlainBuildingCount; ++i) {
        const BuildingEntry& entry = kPlainBuildings[std::size_t(i)];
        const bool wanted = buildingBoxes_[std::size_t(i)]->isChecked();
        if (wanted == stored.hasBuilding(entry.bit)) continue;
        if (Refusal r = town.setBuilding(entry.bit, wanted); !r.empty())
            return fail(std::string(entry.caption), r);
    }
    for (int tier = 1; tier <= kTierCount; ++tier) {
        const Tier state = Tier(tiers_[std::size_t(tier - 1)].state->currentData().toInt());
        if (state == stored.tier(tier)) continue;
        if (Refusal r = town.setTier(tier, state); !r.empty())
            return fail("Dwelling " + std::to_string(tier), r);
    }
    if (mageGuildList_->currentIndex() != stored.mageGuild())
        if (Refusal r = town.setMageGuild(mageGuildList_->currentIndex()); !r.empty())
            return fail("Mage guild", r);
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
        if (Refusal r = town.setAvailable(slot, int(*count)); !r.empty())
            return fail("Dwelling " + std::to_string(tier), r);
    }
    town.setBuiltToday(builtTodayBox_->isChecked());
    edited_->town(shown_) = town;
    return {};
}

void TTowns::onTownPicked(int row) {
    if (row < 0) return;
    const int index = townList_->item(row)->data(Qt::UserRole).toInt();
    if (index == shown_) return;
    // The edits of the town shown so far are kept for "Save"; one that is refused keeps it shown.
    if (const std::string refused = takeShownTown(); !refused.empty()) {
        message_->setText(QString::fromStdString(refused));
        const QSignalBlocker quiet(townList_);
        for (int r = 0; r < townList_->count(); ++r)
            if (townList_->item(r)->data(Qt::UserRole).toInt() == shown_)
                townList_->setCurrentRow(r);
        return;
    }
    message_->clear();
    showTown(index);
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

void TTowns::onSave() {
    message_->clear();
    if (!loaded_) return;
    const RecordEdit edit =
        EditTowns(session_.openSavePath(), &*loaded_, [this](TownTable& towns) -> Refusal {
            if (std::string refused = takeShownTown(); !refused.empty()) return refused;
            towns = *edited_;
            return {};
        });
    if (edit.result == RecordEdit::Result::Saved) {
        session_.ShowMessage(QStringLiteral("Towns saved"));
        setModalResult(controls::kModalOk);
        done(controls::kModalOk);
        return;
    }
    message_->setText(DescribeUnsaved(
        edit, "the towns", "Close this window and open Towns again to see the save as it is now.",
        true));
}
