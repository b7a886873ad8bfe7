// SPDX-License-Identifier: MIT
// The 65 spells of a hero's spell book: where each lives in the hero record, what the
// dialog calls it and which frame of the dialog holds it. The dialog's columns and both
// transfers are derived from this one table.
#pragma once

#include "savefile/GameTables.h"
#include "savefile/SaveLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

namespace spells {

enum class Frame { Left, Right };

struct Spell {
    int number;                // 1..65; the dialog's box B<number>
    std::string_view caption;  // spelled as the game's own texts spell it
    std::int32_t recordOffset; // byte of the hero record, 137 + number
    Frame frame;
};

using savefile::kSpellCount;

namespace detail {
constexpr Spell L(int n, std::string_view caption) {
    return {n, caption, 137 + n, Frame::Left};
}
constexpr Spell R(int n, std::string_view caption) {
    return {n, caption, 137 + n, Frame::Right};
}
} // namespace detail

inline constexpr std::array<Spell, kSpellCount> kSpells{{
    detail::L(1, "Fire Ball"),
    detail::L(2, "Fire Blast"),
    detail::L(3, "Lightning Bolt"),
    detail::L(4, "Chain Lihtning"),
    detail::L(5, "Teleport"),
    detail::L(6, "Cure"),
    detail::L(7, "Mass Cure"),
    detail::L(8, "Resurrect"),
    detail::L(9, "Resurrect True"),
    detail::L(10, "Haste"),
    detail::L(11, "Mass Haste"),
    detail::L(12, "Slow"),
    detail::L(13, "Mass Slow"),
    detail::L(14, "Blind"),
    detail::L(15, "Bless"),
    detail::L(16, "Mass Bless"),
    detail::L(17, "Stoneskin"),
    detail::L(18, "Steelskin"),
    detail::L(19, "Curse"),
    detail::L(20, "Mass Curse"),
    detail::L(21, "Holy Word"),
    detail::L(22, "Holy Shout"),
    detail::L(23, "Anti-Magic"),
    detail::L(24, "Dispel Magic"),
    detail::L(25, "Mass Dispel"),
    detail::L(26, "Magic Arrow"),
    detail::L(27, "Berzerker"),
    detail::L(28, "Armageddon"),
    detail::L(29, "Elemental Storm"),
    detail::L(30, "Meteor Shower"),
    detail::L(31, "Paralyze"),
    detail::L(32, "Hypnotize"),
    detail::L(33, "Cold Ray"),
    detail::L(34, "Cold Ring"),
    detail::L(35, "Disrupting Ray"),
    detail::L(36, "Death Ripple"),
    detail::L(37, "Death Wave"),
    detail::L(38, "Dragon Slayer"),
    detail::L(39, "Blood Lust"),
    detail::L(40, "Animate dead"),
    detail::L(41, "Mirror Image"),
    detail::L(42, "Shield"),
    detail::L(43, "Mass Shield"),
    detail::L(44, "Summon Earth Elemental"),
    detail::L(45, "Summon Air Elemental"),
    detail::L(46, "Summon Fire Elemental"),
    detail::L(47, "Summon Water Elemental"),
    detail::L(48, "Earthquake"),
    detail::R(49, "View Mines"),
    detail::R(50, "View Resouces"),
    detail::R(51, "View Artifacts"),
    detail::R(52, "View Towns"),
    detail::R(53, "View Heroes"),
    detail::R(54, "View All"),
    detail::R(55, "Identify Hero"),
    detail::R(56, "Summon Boat"),
    detail::R(57, "Dimension Door"),
    detail::R(58, "Town Gate"),
    detail::R(59, "Town Portal"),
    detail::R(60, "Visions"),
    detail::R(61, "Haunt"),
    detail::R(62, "Set Earth Guardian"),
    detail::R(63, "Set Air Guardian"),
    detail::R(64, "Set Fire Guardian"),
    detail::R(65, "Set Water Guardian"),
}};

// The transfers index the area by record offset; that only works if the table is in order
// and without gaps.
constexpr bool TableIsContiguous() {
    for (int i = 0; i < kSpellCount; ++i)
        if (kSpells[i].number != i + 1 || kSpells[i].recordOffset != savefile::kSpellAreaOffset + i)
            return false;
    return true;
}
static_assert(TableIsContiguous());

constexpr const Spell& SpellNumber(int number) {
    return kSpells[number - 1];
}

// The spell's name as other lists show it: the game's, spelled right. The spell book keeps
// two of the old captions' slips, which a new list need not repeat.
inline std::string_view SpellName(const Spell& spell) {
    return savefile::SpellName(spell.number - 1);
}

// Byte `AreaIndex(spell)` of the 65-byte area holds the spell.
constexpr int AreaIndex(const Spell& spell) {
    return spell.recordOffset - savefile::kSpellAreaOffset;
}

// The dialog's columns: each frame's spells, sorted by caption without regard to case,
// fill its columns top to bottom and left to right.
struct Column {
    Frame frame;
    int left;     // client x of the column's boxes
    int capacity; // boxes in the column
};
inline constexpr std::array<Column, 4> kColumns{{
    {Frame::Left, 16, 17},
    {Frame::Left, 136, 16},
    {Frame::Left, 256, 15},
    {Frame::Right, 440, 17},
}};
constexpr int kColumnTop = 16;
constexpr int kRowStep = 24;

struct Place {
    int spell;  // spell number
    int column; // index into kColumns
    int row;    // 0 at the top
    int left() const { return kColumns[column].left; }
    int top() const { return kColumnTop + kRowStep * row; }
};

inline bool CaptionLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Every spell's place, column by column and top to bottom: also the dialog's tab order.
inline std::vector<Place> ColumnOrder() {
    std::vector<Place> places;
    std::size_t column = 0;
    for (Frame frame : {Frame::Left, Frame::Right}) {
        std::vector<int> numbers;
        for (const Spell& spell : kSpells)
            if (spell.frame == frame) numbers.push_back(spell.number);
        std::stable_sort(numbers.begin(), numbers.end(), [](int a, int b) {
            return CaptionLess(SpellNumber(a).caption, SpellNumber(b).caption);
        });
        int row = 0;
        for (int number : numbers) {
            while (column < kColumns.size() &&
                   (kColumns[column].frame != frame || row == kColumns[column].capacity)) {
                ++column;
                row = 0;
            }
            // A frame with more spells than column room would be a broken table.
            if (column == kColumns.size()) return {};
            places.push_back({number, static_cast<int>(column), row++});
        }
    }
    return places;
}

} // namespace spells
