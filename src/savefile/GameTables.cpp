// SPDX-License-Identifier: MIT
#include "GameTables.h"

#include <cctype>

namespace savefile {

// Holds the fixed name and number tables for hero data and the lookups over them. Most tables are
// indexed by a code, so the position of an entry is its meaning and inserting or reordering one
// shifts everything after it. The lookups check the range before indexing and answer an unknown
// code with an empty text, zeros, false or -1 instead of failing. Nothing here changes at run
// time, and the string views point at literals, so they stay valid for the whole program.
const std::array<std::string_view, kSecondarySkillKinds> kSecondarySkillNames{
    "Pathfinding", "Archery",   "Logistics", "Scouting",   "Diplomacy", "Navigation", "Leadership",
    "Wisdom",      "Mysticism", "Luck",      "Ballistics", "Eagle Eye", "Necromancy", "Estates",
};

// Indexed directly by the stored level, so 1 gives Basic and 3 gives Expert; the entry at 0 is
// what lets callers skip a subtraction.
const std::array<std::string_view, kExpertLevel + 1> kSkillLevelNames{"", "Basic", "Advanced",
                                                                      "Expert"};

const std::array<std::string_view, kHeroClassCount> kHeroClassNames{
    "Knight", "Barbarian", "Sorceress", "Warlock", "Wizard", "Necromancer",
};

// Derives the key from the display name, so renaming a skill in the table also changes the key
// that SecondarySkillByKey accepts.
std::string SecondarySkillKey(int skill) {
    std::string key;
    // An index outside 0 to 13 gives an empty key, which no real skill has.
    if (skill < 0 || skill >= kSecondarySkillKinds) return key;
    // "Eagle Eye" loses its space and capitals and becomes "eagleeye". The cast to unsigned char
    // is needed because tolower is undefined for negative character values.
    for (char c : kSecondarySkillNames[static_cast<std::size_t>(skill)])
        if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Builds each skill's key in turn and compares exactly, so "eagleeye" gives 11 while "Eagle Eye"
// and an empty key give -1.
int SecondarySkillByKey(std::string_view key) {
    for (int skill = 0; skill < kSecondarySkillKinds; ++skill)
        if (SecondarySkillKey(skill) == key) return skill;
    return -1;
}

namespace {

// The position is the artifact code. The four empty entries must stay, since they keep Spell
// Scroll at 86 and the later names at their codes. A list that is too short still compiles, with
// empty names at its end.
constexpr std::array<std::string_view, kLastExpansionArtifact + 1> kArtifactNames{
    "Ultimate Book of Knowledge",
    "Ultimate Sword of Dominion",
    "Ultimate Cloak of Protection",
    "Ultimate Wand of Magic",
    "Ultimate Shield",
    "Ultimate Staff",
    "Ultimate Crown",
    "Golden Goose",
    "Arcane Necklace of Magic",
    "Caster's Bracelet of Magic",
    "Mage's Ring of Power",
    "Witch's Broach of Magic",
    "Medal of Valor",
    "Medal of Courage",
    "Medal of Honor",
    "Medal of Distinction",
    "Fizbin of Misfortune",
    "Thunder Mace of Dominion",
    "Armored Gauntlets of Protection",
    "Defender Helm of Protection",
    "Giant Flail of Dominion",
    "Ballista of Quickness",
    "Stealth Shield of Protection",
    "Dragon Sword of Dominion",
    "Power Axe of Dominion",
    "Divine Breastplate of Protection",
    "Minor Scroll of Knowledge",
    "Major Scroll of Knowledge",
    "Superior Scroll of Knowledge",
    "Foremost Scroll of Knowledge",
    "Endless Sack of Gold",
    "Endless Bag of Gold",
    "Endless Purse of Gold",
    "Nomad Boots of Mobility",
    "Traveler's Boots of Mobility",
    "Lucky Rabbit's Foot",
    "Golden Horseshoe",
    "Gambler's Lucky Coin",
    "Four-Leaf Clover",
    "True Compass of Mobility",
    "Sailor's Astrolabe of Mobility",
    "Evil Eye",
    "Enchanted Hourglass",
    "Gold Watch",
    "Skullcap",
    "Ice Cloak",
    "Fire Cloak",
    "Lightning Helm",
    "Evercold Icicle",
    "Everhot Lava Rock",
    "Lightning Rod",
    "Snake-Ring",
    "Ankh",
    "Book of Elements",
    "Elemental Ring",
    "Holy Pendant",
    "Pendant of Free Will",
    "Pendant of Life",
    "Serenity Pendant",
    "Seeing-eye Pendant",
    "Kinetic Pendant",
    "Pendant of Death",
    "Wand of Negation",
    "Golden Bow",
    "Telescope",
    "Statesman's Quill",
    "Wizard's Hat",
    "Power Ring",
    "Ammo Cart",
    "Tax Lien",
    "Hideous Mask",
    "Endless Pouch of Sulfur",
    "Endless Vial of Mercury",
    "Endless Pouch of Gems",
    "Endless Cord of Wood",
    "Endless Cart of Ore",
    "Endless Pouch of Crystal",
    "Spiked Helm",
    "Spiked Shield",
    "White Pearl",
    "Black Pearl",
    "Magic Book",
    "", // 82-85: codes the game never uses
    "",
    "",
    "",
    "Spell Scroll",
    "Arm of the Martyr",
    "Breastplate of Anduran",
    "Broach of Shielding",
    "Battle Garb of Anduran",
    "Crystal Ball",
    "Heart of Fire",
    "Heart of Ice",
    "Helmet of Anduran",
    "Holy Hammer",
    "Legendary Scepter",
    "Masthead",
    "Sphere of Negation",
    "Staff of Wizardry",
    "Sword Breaker",
    "Sword of Anduran",
    "Spade of Necromancy",
};

// Pairs a code with its bonus, so the table can list just the artifacts that change a primary
// skill.
struct BonusEntry {
    int code;
    SkillBonus bonus; // attack, defence, spell power, knowledge
};

// Entries are found by code, not by position, and the first match wins, so a code should appear
// once. A bonus can be negative: code 89 lowers spell power by 2 when given and raises it by 2
// when taken.
constexpr std::array<BonusEntry, 37> kBonuses{{
    {0, {0, 0, 0, 12}},  {1, {12, 0, 0, 0}},  {2, {0, 12, 0, 0}}, {3, {0, 0, 12, 0}},
    {4, {6, 6, 0, 0}},   {5, {0, 0, 6, 6}},   {6, {4, 4, 4, 4}},  {8, {0, 0, 4, 0}},
    {9, {0, 0, 2, 0}},   {10, {0, 0, 2, 0}},  {11, {0, 0, 3, 0}}, {17, {1, 0, 0, 0}},
    {18, {0, 1, 0, 0}},  {19, {0, 1, 0, 0}},  {20, {1, 0, 0, 0}}, {22, {0, 2, 0, 0}},
    {23, {3, 0, 0, 0}},  {24, {2, 0, 0, 0}},  {25, {0, 3, 0, 0}}, {26, {0, 0, 0, 2}},
    {27, {0, 0, 0, 3}},  {28, {0, 0, 0, 4}},  {29, {0, 0, 0, 5}}, {77, {1, 1, 0, 0}},
    {78, {2, 2, 0, 0}},  {79, {0, 0, 1, 1}},  {80, {0, 0, 2, 2}}, {87, {0, 0, 3, 0}},
    {88, {0, 5, 0, 0}},  {89, {0, 0, -2, 0}}, {90, {5, 5, 5, 0}}, {94, {0, 0, 5, 0}},
    {95, {5, 0, 0, 0}},  {96, {2, 2, 2, 2}},  {99, {0, 0, 5, 0}}, {100, {1, 4, 0, 0}},
    {101, {5, 0, 0, 0}},
}};

// Levels 1 to 12 start at fixed amounts; from there each step is 1.2 times the one before.
constexpr std::array<std::int64_t, 12> kLevelStarts{0,    1000, 2000,  3200,  4500,  6000,
                                                    7700, 9000, 11000, 13200, 15500, 18500};
// Level 12 starts at 18500, so this step puts the next threshold at 22100.
constexpr std::int64_t kFirstGrowingStep = 3600;

} // namespace

// Empty text stands both for a code outside the table and for an unused one inside it, so callers
// need just one test.
std::string_view ArtifactName(int code) {
    if (code < 0 || code > kLastExpansionArtifact) return {};
    return kArtifactNames[static_cast<std::size_t>(code)];
}

// Code 86 is refused for the first release because it lies past 81, and code 83 is refused even
// for the expansion because its name is empty. The empty-slot value -1 is not a known artifact
// either, so callers that allow it must test for it first.
bool ArtifactKnown(int code, bool expansion) {
    const int last = expansion ? kLastExpansionArtifact : kLastFirstReleaseArtifact;
    return code >= 0 && code <= last && !ArtifactName(code).empty();
}

// A code without an entry gives four zeros, so callers can apply the result without asking whether
// the artifact has a bonus.
SkillBonus ArtifactBonus(int code) {
    for (const BonusEntry& entry : kBonuses)
        if (entry.code == code) return entry.bonus;
    return {};
}

// Uses the fixed table up to level 12 and then adds growing steps until one reaches the
// experience. A negative amount gives level 1.
int LevelForExperience(std::int64_t experience) {
    int level = 1;
    // The entry at index `level` is where the following level starts, and reaching it is enough:
    // 999 stays at level 1 and 1000 gives level 2.
    while (level < static_cast<int>(kLevelStarts.size()) &&
           experience >= kLevelStarts[static_cast<std::size_t>(level)])
        ++level;
    // A level below 12 means that the table stopped the search; 12 means that all its starts were
    // reached and the steps decide.
    if (level < static_cast<int>(kLevelStarts.size())) return level;
    // Above level 12 the game asks for strictly more than each threshold.
    std::int64_t threshold = kLevelStarts.back();
    std::int64_t step = kFirstGrowingStep;
    for (;;) {
        threshold += step;
        // 22100 is still level 12 and 22101 is level 13. The comparison differs from the table's
        // on purpose, so the two loops cannot simply be merged.
        if (experience <= threshold) return level;
        ++level;
        // Integer division drops the fraction at every step: 3600, 4320, 5184, then 6220 instead
        // of 6220.8. Floating point, or one power of 1.2, would move the later thresholds.
        step = step * 12 / 10;
    }
}

namespace {
// The position is the spell index from 0 to 64, so the order must not change.
constexpr std::array<std::string_view, 65> kSpellNames{{
    "Fire Ball",
    "Fire Blast",
    "Lightning Bolt",
    "Chain Lightning",
    "Teleport",
    "Cure",
    "Mass Cure",
    "Resurrect",
    "Resurrect True",
    "Haste",
    "Mass Haste",
    "Slow",
    "Mass Slow",
    "Blind",
    "Bless",
    "Mass Bless",
    "Stoneskin",
    "Steelskin",
    "Curse",
    "Mass Curse",
    "Holy Word",
    "Holy Shout",
    "Anti-Magic",
    "Dispel Magic",
    "Mass Dispel",
    "Magic Arrow",
    "Berzerker",
    "Armageddon",
    "Elemental Storm",
    "Meteor Shower",
    "Paralyze",
    "Hypnotize",
    "Cold Ray",
    "Cold Ring",
    "Disrupting Ray",
    "Death Ripple",
    "Death Wave",
    "Dragon Slayer",
    "Blood Lust",
    "Animate Dead",
    "Mirror Image",
    "Shield",
    "Mass Shield",
    "Summon Earth Elemental",
    "Summon Air Elemental",
    "Summon Fire Elemental",
    "Summon Water Elemental",
    "Earthquake",
    "View Mines",
    "View Resources",
    "View Artifacts",
    "View Towns",
    "View Heroes",
    "View All",
    "Identify Hero",
    "Summon Boat",
    "Dimension Door",
    "Town Gate",
    "Town Portal",
    "Visions",
    "Haunt",
    "Set Earth Guardian",
    "Set Air Guardian",
    "Set Fire Guardian",
    "Set Water Guardian",
}};
} // namespace

std::string_view SpellName(int index) {
    return index >= 0 && index < int(kSpellNames.size()) ? kSpellNames[std::size_t(index)]
                                                         : std::string_view();
}

} // namespace savefile
