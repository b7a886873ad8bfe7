// SPDX-License-Identifier: MIT
// "Kingdoms": the players that take part, by colour, with their seven resources. "Save"
// writes them as one block and closes; "Abandon" closes without writing.
#pragma once

#include "controls/VForm.h"
#include "savefile/Fields.h"
#include "savefile/PlayerRecord.h"

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
namespace controls {
class EditHistory;
class Session;
class VEdit;
} // namespace controls

class TKingdoms : public controls::VForm {
    Q_OBJECT
public:
    TKingdoms(controls::Session& session);

    struct PlayerRow {
        QLabel* colour; // the player's index and colour: "0 Blue"
        // A box a field of the table of fields: the resources, then the bonus puzzle pieces.
        std::array<controls::VEdit*, savefile::kPlayerNumberFieldCount> resources;
    };

    QLabel* PlayerHeading;
    std::array<QLabel*, savefile::kPlayerNumberFieldCount> Headings;
    std::array<PlayerRow, savefile::kPlayerCount> Players; // shown for those who take part
    QLabel* Message;
    QPushButton* SaveButton;
    QPushButton* Abandon;

    // Fills the window from the open save; false when it could not be read.
    [[nodiscard]] bool loadKingdoms();
    void ResourceChange(int player, int resource);
    void SaveClick();

private:
    // As in Hero details: a notice holds until the next edit, a refusal while it holds.
    enum class Said { Nothing, Notice, Refusal, Other };
    void say(const QString& text, Said kind);
    std::optional<std::vector<savefile::PlayerRecord>>
    edited(const std::vector<savefile::PlayerRecord>& stored, QString& refusal) const;

    Said said_ = Said::Nothing;
    bool loading_ = false; // the number rule binds the user's edits, not what the save holds
    controls::EditHistory* history_; // Ctrl+Z and Ctrl+Shift+Z over the boxes since the fill
    controls::Session& session_;
    std::vector<savefile::PlayerRecord> loaded_;
};
