// SPDX-License-Identifier: MIT
// "Hero details": the picked hero's experience (with the level it gives), spell points,
// secondary skills and artifacts. "Save" writes them as one block and closes; "Abandon"
// closes without writing.
#pragma once

#include "controls/VForm.h"
#include "savefile/Fields.h"
#include "savefile/GameTables.h"
#include "savefile/HeroRecord.h"

#include <array>
#include <optional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
namespace controls {
class EditHistory;
class Session;
class VBevel;
class VEdit;
} // namespace controls

class THeroDetails : public controls::VForm {
    Q_OBJECT
public:
    THeroDetails(controls::Session& session);

    struct SkillRow {
        QComboBox* skill; // "" then the 14 skills
        QComboBox* level; // Basic, Advanced, Expert
    };
    struct ArtifactRow {
        QComboBox* artifact; // "" then the artifacts the save's kind knows
        QComboBox* spell;    // expansion saves: the Spell Scroll's spell
    };

    // The rows of the table of fields this window shows, in its order.
    static constexpr std::array<std::string_view, 3> kNumberRows{"experience", "spellPoints",
                                                                 "movementLeft"};
    struct NumberRow {
        const savefile::NumberField<savefile::HeroRecord>* field;
        QLabel* label;
        controls::VEdit* edit;
    };
    std::array<NumberRow, kNumberRows.size()> Numbers;
    // The slot lists of the table of fields this window shows.
    static constexpr std::string_view kSkillsRow = "secondarySkills";
    static constexpr std::string_view kArtifactsRow = "artifacts";

    QLabel* HeroName;
    QLabel* ExperienceLabel;
    controls::VEdit* Experience;
    QLabel* Level;
    QLabel* SpellPointsLabel;
    controls::VEdit* SpellPoints;
    controls::VBevel* SkillsFrame;
    QLabel* SkillsLabel;
    std::array<SkillRow, savefile::kMaxSecondarySkills> Skills;
    controls::VBevel* ArtifactsFrame;
    QLabel* ArtifactsLabel;
    std::array<ArtifactRow, savefile::kArtifactSlotCount> Artifacts;
    QLabel* FormationLabel;
    QComboBox* Formation; // Spread, Grouped
    controls::VBevel* VisitFrame;
    QLabel* VisitLabel;
    // Ticked: the hero may visit each place of that kind again (its mask is cleared).
    std::array<QCheckBox*, savefile::kVisitOnceKinds> VisitAgain;
    QLabel* Message; // why a save was refused
    QPushButton* SaveButton;
    QPushButton* Abandon;

    // Fills the window from the picked hero of the open save; false when it could not be read
    // (panel 0 of the main window says why).
    [[nodiscard]] bool loadHero();

    void NumberChange(int row); // a number row's box changed
    void SkillChange(int row);
    void SkillLevelChange(int row);
    void ArtifactChange(int slot);
    void ScrollSpellChange(int slot);
    void SaveClick();

    // The artifact code chosen in a slot's list (kNoArtifact for the empty row).
    int artifactCode(int slot) const;

private:
    friend struct HeroDetailsLayout; // builds the window from its rows

    // What the message line says: a notice ("Only numbers allowed!", "No changes made!")
    // holds until the next edit, a refusal of the fields as long as the fields still earn it.
    enum class Said { Nothing, Notice, Refusal, Other };
    void say(const QString& text, Said kind);
    // After every edit by the user: a line that no longer holds goes.
    void FieldsChanged();
    // The lists' widths: each shows its longest entry whole.
    void placeArtifactLists(bool expansion);

    // Whether an artifact of `code` holds a spell beside it (the Spell Scroll).
    bool takesSpell(int code) const;
    // The row a code no kind knows gets: "Unknown artifact 255".
    QString unknownCode(int code) const;
    // Selects the row of `code`, adding one for a code the kind does not know.
    void selectRow(QComboBox* list, int code);
    // The record with every field of the window applied, or the reason it cannot be, in the
    // player's language.
    std::optional<savefile::HeroRecord> edited(const savefile::HeroRecord& stored,
                                               QString& refusal) const;

    controls::Session& session_;
    const savefile::SlotListField& skillsField_;
    const savefile::SlotListField& artifactsField_;
    std::optional<savefile::HeroRecord> loaded_; // as read when the window was filled
    int slot_ = -1;
    Said said_ = Said::Nothing;
    bool loading_ = false; // the number rule binds the user's edits, not what the save holds
    int artifactWidth_ = 0;
    int spellWidth_ = 0;
    controls::EditHistory* history_; // Ctrl+Z and Ctrl+Shift+Z over the fields since the fill
};
