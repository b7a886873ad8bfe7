// SPDX-License-Identifier: MIT
// The game's own tables that a hero edit must follow: secondary skills, artifacts and the
// skill bonus each gives, the spells' names, hero classes and the level that an amount of
// experience gives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace savefile {

constexpr int kSecondarySkillKinds = 14;
constexpr int kMaxSecondarySkills = 8;
constexpr int kExpertLevel = 3; // levels 1 Basic, 2 Advanced, 3 Expert; 0 not known

extern const std::array<std::string_view, kSecondarySkillKinds> kSecondarySkillNames;
extern const std::array<std::string_view, kExpertLevel + 1> kSkillLevelNames; // [0] empty

// The skill's name in lower case without spaces ("eagleeye"), as the command line takes it;
// -1 for no such skill.
int SecondarySkillByKey(std::string_view key);
std::string SecondarySkillKey(int skill);

constexpr int kHeroClassCount = 6;
extern const std::array<std::string_view, kHeroClassCount> kHeroClassNames;

constexpr int kArtifactSlotCount = 14;
constexpr int kNoArtifact = -1;
constexpr int kMagicBook = 81;
constexpr int kSpellScroll = 86;
constexpr int kLastFirstReleaseArtifact = 81;
constexpr int kLastExpansionArtifact = 102;

// The game's name for an artifact code, empty for a code no kind knows (82-85 are unused).
std::string_view ArtifactName(int code);
// Whether a save of the first release (expansion false) or the expansion holds the code.
bool ArtifactKnown(int code, bool expansion);

// The game's name for spell `index` (0..64, the spell numbered index + 1), spelled right;
// empty for no such spell. The spell book keeps captions of its own.
std::string_view SpellName(int index);

// What an artifact adds to attack, defence, spell power and knowledge while a hero holds it.
using SkillBonus = std::array<int, 4>;
SkillBonus ArtifactBonus(int code);

// Experience is kept where the game's level computation cannot overflow.
constexpr std::int64_t kMaxExperience = 2'000'000'000;
// The level the game gives for `experience` (0..kMaxExperience).
int LevelForExperience(std::int64_t experience);

} // namespace savefile
