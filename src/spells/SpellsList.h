// SPDX-License-Identifier: MIT
// The spell book dialog: one box per spell in two frames, "All" and "None", and the
// buttons that write the ticks into the save or leave without writing.
#pragma once

#include "controls/VForm.h"
#include "spells/SpellTable.h"

#include <array>
#include <optional>

class QCheckBox;
class QPushButton;
namespace controls {
class Session;
class VBevel;
} // namespace controls

class TSpellsList : public controls::VForm {
    Q_OBJECT
public:
    TSpellsList(controls::Session& session);

    // The boxes, by spell: B[n - 1] is the box of spell n (the form's B<n>).
    std::array<QCheckBox*, savefile::kSpellCount> B;
    QCheckBox* box(int spell) const { return B[spell - 1]; }

    controls::VBevel* Bevel1; // left frame, spells 1..48
    controls::VBevel* Bevel2; // right frame, spells 49..65
    controls::VBevel* Bevel3; // around All and None
    QPushButton* All;
    QPushButton* Non;
    QPushButton* OKSpell; // "Save Spell List", modal result 1
    QPushButton* Abandon; // "Abandon changes", modal result 2

    // Ticks the boxes from the spell book area as read from the save: a byte other than 0
    // is a spell in the book. Every box is set, so no tick of an earlier showing survives.
    void ShowArea(const std::array<int, savefile::kSpellCount>& area);

    void AllClick();
    void NonClick();
    // Writes the 65 ticks into the spell book area of the hero being edited.
    void OKSpellClick();

private:
    void setEveryBox(bool checked);

    controls::Session& session_;
    // The area as it was read when shown: the save refuses to go over other bytes.
    std::optional<std::array<int, savefile::kSpellCount>> loaded_;
};
