// SPDX-License-Identifier: MIT
// Where the hero records lie in each kind of save, and where the fields lie in a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace savefile {

struct HeroTableLayout {
    std::int32_t firstRecordOffset;
    std::int32_t recordStride;
};

constexpr int kHeroSlotCount = 54;

// Offsets inside a hero record.
constexpr std::int32_t kNameOffset = 0;
constexpr std::int32_t kNameLength = 12;
constexpr std::int32_t kAttackOffset = 53;
constexpr std::int32_t kDefenceOffset = 54;
constexpr std::int32_t kSpellPowerOffset = 55;
constexpr std::int32_t kKnowledgeOffset = 56;
constexpr std::int32_t kSkillsOffset = kAttackOffset;
constexpr int kSkillCount = 4;
constexpr std::int32_t kCreatureCodesOffset = 91;
constexpr int kArmySlotCount = 5;
constexpr std::int32_t kCountsOffset = 96; // five little-endian words
constexpr std::int32_t kSpellAreaOffset = 138;
constexpr int kSpellCount = 65;

// The four kinds of save, as the extension names them and as the contents show them.
enum class SaveType {
    Original,          // ".GM1" to ".GM6"
    OriginalCampaign,  // ".GMC"
    Expansion,         // ".GX1" to ".GX6"
    ExpansionCampaign, // ".GXC"
};

// A save's kind as its file name's extension tells it; the one place that does.
struct SaveKind {
    SaveType type = SaveType::Original;
    std::string name; // the extension in upper case without the dot: "GM1", "GXC"
    bool expansion = false;
    HeroTableLayout layout{};
};
// Nothing for a name whose extension is no save's (".GM1" to ".GM6", ".GMC", ".GX1" to
// ".GX6", ".GXC", in any case).
std::optional<SaveKind> SaveKindOf(std::string_view fileName);
HeroTableLayout LayoutOf(SaveType kind);
bool IsExpansion(SaveType kind);
bool IsCampaign(SaveType kind);

// What the game writes at the start of every save: expansion saves begin with this marker,
// then every kind holds the map's width and height as two 32-bit numbers.
constexpr std::uint32_t kExpansionMarker = 0xFFFFFFFF;
constexpr std::int32_t kMapSizes[] = {36, 72, 108, 144};
// The 32-bit campaign field: 0 in a normal game, 1 in a ".GMC", 2 in a ".GXC".
constexpr std::int32_t kCampaignFieldOriginal = 662;
constexpr std::int32_t kCampaignFieldExpansion = 666;
// The byte 8 before a hero's name holds the record's slot number; the game's own record
// starts 10 bytes before the name and is one stride long.
constexpr std::int32_t kSlotByteOffset = -8;
constexpr std::int32_t kRecordStartOffset = -10;

struct ContentCheck {
    enum class Result {
        Fits,      // the contents are the kind the name says
        NotASave,  // not a save of this game at all
        OtherKind, // a save of `found` kind under another kind's name
        WrongSlot, // the header fits, but `slot`'s record holds another slot number
        TooLarge,  // far longer than any save of the game
    };
    Result result = Result::Fits;
    SaveType found = SaveType::Original;
    int slot = -1;
    bool fits() const { return result == Result::Fits; }
};

// No save of the game comes near this length.
constexpr std::int64_t kLongestSave = 16 * 1024 * 1024;

// How many bytes from the start of a file CheckContent looks at for a save named `named`.
std::size_t ContentCheckLength(SaveType named);
// Checks the first `headSize` bytes of a file `fileSize` long (headSize is the smaller of
// the two lengths) against the kind its name says. Only records lying wholly inside the
// file have their slot number checked: a truncated save keeps working as far as it goes.
ContentCheck CheckContent(SaveType named, const std::uint8_t* head, std::size_t headSize,
                          std::int64_t fileSize);
// The name a save of `found` kind named `fileName` should have (the last path part only),
// or empty where its number cannot be told (a campaign save's name has none).
std::string RenamedFor(std::string_view fileName, SaveType found);

// Start of slot `slot`'s record, and of a field at `fieldOffset` inside it.
std::int32_t RecordOffset(const HeroTableLayout& layout, int slot);
std::int32_t FieldOffset(const HeroTableLayout& layout, int slot, std::int32_t fieldOffset);

} // namespace savefile
