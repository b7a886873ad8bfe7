// SPDX-License-Identifier: MIT
// "Towns": the towns of the open save in a list (name, faction, owner, castle or not), and
// the picked one's name, garrison, dwellings and their recruits, buildings, mage guild and
// "built today". Edits of several towns are kept until "Save" writes them all as one block
// and closes; "Abandon" closes without writing.
#pragma once

#include "controls/VForm.h"
#include "savefile/TownFields.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace controls {
class EditHistory;
class Session;
class VBevel;
class VEdit;
} // namespace controls

class TTowns : public controls::VForm {
    Q_OBJECT
public:
    explicit TTowns(controls::Session& session);

    // Fills the window from the open save; false when its towns could not be read (panel 0 of
    // the main window says why).
    [[nodiscard]] bool loadTowns();

    // The controls, for the tests that drive them as a user does.
    QListWidget* townList() const { return townList_; }
    controls::VEdit* nameBox() const { return nameBox_; }
    QLabel* factsLabel() const { return factsLabel_; }
    QComboBox* garrisonCreature(int slot) const { return garrison_[std::size_t(slot)].creature; }
    controls::VEdit* garrisonCount(int slot) const { return garrison_[std::size_t(slot)].count; }
    QComboBox* formationList() const;
    QComboBox* tierList(int tier) const { return tiers_[std::size_t(tier - 1)].state; }
    controls::VEdit* recruitsBox(int tier) const { return tiers_[std::size_t(tier - 1)].recruits; }
    QCheckBox* buildingBox(int index) const { return buildingBoxes_[std::size_t(index)]; }
    QComboBox* mageGuildList() const { return mageGuildList_; }
    QLabel* guildSpellsLabel() const { return guildSpellsLabel_; }
    QCheckBox* builtTodayBox() const;
    QLabel* messageLabel() const { return message_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* abandonButton() const { return abandonButton_; }

private:
    friend struct TownsLayout; // builds the window from its rows

    struct GarrisonRow {
        QComboBox* creature; // "Empty", then the creatures by name
        controls::VEdit* count;
    };
    // A plain field of the table of town fields, made from its row: a list of its values'
    // names, a box for a yes/no (which carries the caption), or a number box.
    struct PlainRow {
        const savefile::TownField* field = nullptr;
        QLabel* label; // nullptr beside a box
        QWidget* control;
    };
    struct TierRow {
        QLabel* label;
        QComboBox* state;          // the states the faction allows, as savefile::Tier
        controls::VEdit* recruits; // of the tier's current building
    };

    void onTownPicked(int row);
    void onGarrisonCreatureChanged(int slot);
    void onTierChanged(int tier);
    void onBuildingToggled(int index);
    void onMageGuildChanged();
    void onSave();

    // Shows town `index` of the edited towns in the controls.
    void showTown(int index);
    // Puts the controls into the shown town of the edited towns; the reason, in the player's
    // language, when one of them is refused (then that town is left as it was).
    QString takeShownTown();
    // Why a building box cannot be ticked, for its tip.
    QString refusalText(const savefile::TownRecord& town, const savefile::BuildingEntry& building,
                        savefile::TownRecord::BuildingRefusal refusal) const;
    // Whether "Abandon" would drop edits: of the shown town's boxes, or kept from another town.
    bool editsPending();
    void setControlsEnabled(bool enabled);
    QWidget* plainControl(std::string_view key) const;
    // The spells the guild teaches with the level and the special building as picked.
    void showGuildAsPicked();
    // Makes the shown town the list's current and only selected row.
    void pickShownTown();

    controls::Session& session_;
    std::optional<savefile::TownTable> loaded_; // as read when the window was filled
    std::optional<savefile::TownTable> edited_;
    int shown_ = -1; // the town in the controls
    // Ctrl+Z and Ctrl+Shift+Z over the controls since the fill, with the other towns' edits and
    // which town is shown.
    controls::EditHistory* history_;

    QListWidget* townList_;
    QLabel* nameLabel_;
    controls::VEdit* nameBox_;
    QLabel* factsLabel_;
    controls::VBevel* garrisonFrame_;
    QLabel* garrisonLabel_;
    std::array<GarrisonRow, savefile::kGarrisonSlotCount> garrison_;
    controls::VBevel* dwellingsFrame_;
    QLabel* dwellingsLabel_;
    QLabel* recruitsLabel_;
    std::array<TierRow, savefile::kTierCount> tiers_;
    controls::VBevel* buildingsFrame_;
    QLabel* buildingsLabel_;
    std::array<QCheckBox*, savefile::kPlainBuildingCount> buildingBoxes_;
    QLabel* mageGuildLabel_;
    QComboBox* mageGuildList_;
    QLabel* guildSpellsLabel_;
    std::vector<PlainRow> plain_; // as kPlainRows in Towns.cpp
    QLabel* message_;
    QPushButton* saveButton_;
    QPushButton* abandonButton_;
};
