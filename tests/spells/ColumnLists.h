// SPDX-License-Identifier: MIT
// The dialog's four columns, top to bottom, as the form shows them: box number and caption.
// Written out by hand so the derived order is checked against something it was not made from.
#pragma once

#include <utility>
#include <vector>

namespace testfixture {

using ColumnEntry = std::pair<int, const char*>;

// Gives the expected layout as nested lists: the outer index is the column, the inner one the row,
// and the pair holds the spell number and its caption. The test walks it in step with the flat
// list from spells::ColumnOrder(), so moving an entry changes the position expected of it.
// Captions are compared exactly, so their spelling here has to match the spell table's.
inline const std::vector<std::vector<ColumnEntry>>& ExpectedColumns() {
    // Built on the first call and shared afterwards. {23, "Anti-Magic"} is columns[0][1], so it is
    // expected in column 0, row 1. The four columns hold 17, 16, 15 and 17 entries, 65 in total.
    static const std::vector<std::vector<ColumnEntry>> columns{
        {{40, "Animate dead"},
         {23, "Anti-Magic"},
         {28, "Armageddon"},
         {27, "Berzerker"},
         {15, "Bless"},
         {14, "Blind"},
         {39, "Blood Lust"},
         {4, "Chain Lihtning"},
         {33, "Cold Ray"},
         {34, "Cold Ring"},
         {6, "Cure"},
         {19, "Curse"},
         {36, "Death Ripple"},
         {37, "Death Wave"},
         {24, "Dispel Magic"},
         {35, "Disrupting Ray"},
         {38, "Dragon Slayer"}},
        {{48, "Earthquake"},
         {29, "Elemental Storm"},
         {1, "Fire Ball"},
         {2, "Fire Blast"},
         {10, "Haste"},
         {22, "Holy Shout"},
         {21, "Holy Word"},
         {32, "Hypnotize"},
         {3, "Lightning Bolt"},
         {26, "Magic Arrow"},
         {16, "Mass Bless"},
         {7, "Mass Cure"},
         {20, "Mass Curse"},
         {25, "Mass Dispel"},
         {11, "Mass Haste"},
         {43, "Mass Shield"}},
        {{13, "Mass Slow"},
         {30, "Meteor Shower"},
         {41, "Mirror Image"},
         {31, "Paralyze"},
         {8, "Resurrect"},
         {9, "Resurrect True"},
         {42, "Shield"},
         {12, "Slow"},
         {18, "Steelskin"},
         {17, "Stoneskin"},
         {45, "Summon Air Elemental"},
         {44, "Summon Earth Elemental"},
         {46, "Summon Fire Elemental"},
         {47, "Summon Water Elemental"},
         {5, "Teleport"}},
        {{57, "Dimension Door"},
         {61, "Haunt"},
         {55, "Identify Hero"},
         {63, "Set Air Guardian"},
         {62, "Set Earth Guardian"},
         {64, "Set Fire Guardian"},
         {65, "Set Water Guardian"},
         {56, "Summon Boat"},
         {58, "Town Gate"},
         {59, "Town Portal"},
         {54, "View All"},
         {51, "View Artifacts"},
         {53, "View Heroes"},
         {49, "View Mines"},
         {50, "View Resouces"},
         {52, "View Towns"},
         {60, "Visions"}},
    };
    return columns;
}

// Indexed by column. The first three are 120 apart and the last 184, so a single column width
// can't produce them.
inline constexpr int kExpectedColumnLefts[4] = {16, 136, 256, 440};

} // namespace testfixture
