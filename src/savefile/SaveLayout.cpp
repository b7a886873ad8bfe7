// SPDX-License-Identifier: MIT
#include "SaveLayout.h"

#include <array>
#include <cstddef>
#include <optional>

namespace savefile {

namespace {

// Tells which kind of save a file name claims, where that kind keeps its hero records, and whether
// bytes already read bear the claim out. A name goes through the extension table to a SaveKind
// with its layout. CheckContent works out the kind from the header on its own and only then
// compares it with the named one; ContentCheckLength says how much of the file to read beforehand.
// Nothing here opens a file or keeps state between calls.
struct KindEntry {
    std::string_view extension; // upper case, with the dot
    SaveType kind;
};

// Offset of the first record, then the distance from one record to the next: slot 2 of an original
// scenario is at 1958 + 2 * 236 = 2430.
constexpr HeroTableLayout kCampaignExpansion{2042, 250};
constexpr HeroTableLayout kCampaignOriginal{2285, 236};
constexpr HeroTableLayout kScenarioExpansion{1963, 250};
constexpr HeroTableLayout kScenarioOriginal{1958, 236};

HeroTableLayout TypeLayout(SaveType kind) {
    switch (kind) {
    case SaveType::ExpansionCampaign:
        return kCampaignExpansion;
    case SaveType::OriginalCampaign:
        return kCampaignOriginal;
    case SaveType::Expansion:
        return kScenarioExpansion;
    case SaveType::Original:
        break;
    }
    return kScenarioOriginal;
}

// The one table of kinds; checked in this order, each extension compared whole.
constexpr std::array<KindEntry, 14> kKinds{{
    {".GXC", SaveType::ExpansionCampaign},
    {".GMC", SaveType::OriginalCampaign},
    {".GX1", SaveType::Expansion},
    {".GX2", SaveType::Expansion},
    {".GX3", SaveType::Expansion},
    {".GX4", SaveType::Expansion},
    {".GX5", SaveType::Expansion},
    {".GX6", SaveType::Expansion},
    {".GM1", SaveType::Original},
    {".GM2", SaveType::Original},
    {".GM3", SaveType::Original},
    {".GM4", SaveType::Original},
    {".GM5", SaveType::Original},
    {".GM6", SaveType::Original},
}};

// Names come from the game's own (DOS) world, so "\" and ":" end a folder or drive part;
// an extension is what follows the last "." as long as neither comes after it.
std::string_view Extension(std::string_view fileName) {
    // Searching for the three marks together finds whichever comes last: "SAVE.OLD.GM1" gives
    // ".GM1", while "A.B\SAVE" stops at the backslash and has no extension.
    const std::size_t last = fileName.find_last_of(".\\:");
    if (last == std::string_view::npos || fileName[last] != '.') return {};
    return fileName.substr(last);
}

// Only `text` is folded, so `upper` must be in upper case already. Folding by hand keeps the
// result independent of the locale.
bool EqualsUpperAscii(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

} // namespace

std::optional<SaveKind> SaveKindOf(std::string_view fileName) {
    const std::string_view extension = Extension(fileName);
    if (extension.empty()) return std::nullopt;
    for (const KindEntry& entry : kKinds)
        if (EqualsUpperAscii(extension, entry.extension)) {
            SaveKind kind;
            kind.type = entry.kind;
            kind.layout = TypeLayout(entry.kind);
            kind.expansion = IsExpansion(entry.kind);
            // The name leaves out the dot and is in upper case whatever the file's own case:
            // ".gm1" gives "GM1".
            for (char c : extension.substr(extension.find('.') + 1))
                kind.name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            return kind;
        }
    return std::nullopt;
}

HeroTableLayout LayoutOf(SaveType kind) {
    return TypeLayout(kind);
}

bool IsExpansion(SaveType kind) {
    return kind == SaveType::Expansion || kind == SaveType::ExpansionCampaign;
}

bool IsCampaign(SaveType kind) {
    return kind == SaveType::OriginalCampaign || kind == SaveType::ExpansionCampaign;
}

namespace {

// Little-endian, built byte by byte, so alignment and the machine's byte order do not matter. The
// caller makes sure that four bytes exist at `at`.
std::int32_t Int32At(const std::uint8_t* bytes, std::size_t at) {
    const std::uint32_t value = std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                                std::uint32_t(bytes[at + 2]) << 16 |
                                std::uint32_t(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

bool IsMapSize(std::int32_t value) {
    for (std::int32_t size : kMapSizes)
        if (value == size) return true;
    return false;
}

// What the header and the campaign field say the contents are; nullopt for no save at all.
std::optional<SaveType> TypeOfContent(const std::uint8_t* head, std::size_t headSize) {
    const auto has = [&](std::size_t at) { return at + 4 <= headSize; };
    bool expansion;
    std::size_t sizes;
    // With the marker in front, the two map sizes are at 4 and 8, otherwise at 0 and 4. A head
    // under 12 bytes takes the other branch, where its first word must itself be a map size.
    if (has(8) && static_cast<std::uint32_t>(Int32At(head, 0)) == kExpansionMarker) {
        expansion = true;
        sizes = 4;
    } else {
        expansion = false;
        sizes = 0;
    }
    if (!has(sizes + 4) || !IsMapSize(Int32At(head, sizes)) || !IsMapSize(Int32At(head, sizes + 4)))
        return std::nullopt;
    const std::size_t field =
        static_cast<std::size_t>(expansion ? kCampaignFieldExpansion : kCampaignFieldOriginal);
    if (!has(field)) return std::nullopt;
    const std::int32_t campaign = Int32At(head, field);
    // The campaign value must agree with the marker: 0 fits both families, 1 only a file without
    // the marker, 2 only one with it.
    if (campaign == 0) return expansion ? SaveType::Expansion : SaveType::Original;
    if (campaign == 1 && !expansion) return SaveType::OriginalCampaign;
    if (campaign == 2 && expansion) return SaveType::ExpansionCampaign;
    return std::nullopt;
}

} // namespace

// Reaches up to and including the slot byte of slot 53, the last one. With a shorter head,
// CheckContent reports WrongSlot for a record the file does hold.
std::size_t ContentCheckLength(SaveType named) {
    const HeroTableLayout layout = TypeLayout(named);
    const std::int32_t lastSlotByte = FieldOffset(layout, kHeroSlotCount - 1, kSlotByteOffset);
    return static_cast<std::size_t>(lastSlotByte) + 1;
}

ContentCheck CheckContent(SaveType named, const std::uint8_t* head, std::size_t headSize,
                          std::int64_t fileSize) {
    ContentCheck check;
    if (fileSize > kLongestSave) {
        check.result = ContentCheck::Result::TooLarge;
        return check;
    }
    const std::optional<SaveType> found = TypeOfContent(head, headSize);
    if (!found) {
        check.result = ContentCheck::Result::NotASave;
        return check;
    }
    // Set before the comparison, so that a mismatch also tells the caller the actual kind.
    check.found = *found;
    if (*found != named) {
        check.result = ContentCheck::Result::OtherKind;
        return check;
    }
    const HeroTableLayout layout = TypeLayout(named);
    for (int slot = 0; slot < kHeroSlotCount; ++slot) {
        const std::int64_t start = FieldOffset(layout, slot, kRecordStartOffset);
        // A file that ends inside the table can still pass: only records that lie whole within
        // `fileSize` are held to their slot number.
        if (start + layout.recordStride > fileSize) break; // this one and the rest are cut off
        const auto at = static_cast<std::size_t>(FieldOffset(layout, slot, kSlotByteOffset));
        // The bound comes first, so `head` is not read past its end.
        if (at >= headSize || head[at] != slot) {
            check.result = ContentCheck::Result::WrongSlot;
            check.slot = slot;
            return check;
        }
    }
    return check;
}

// Returns the bare name without its folder, or an empty string when no name can be told.
// "SAVE.GM3" found to be Expansion gives "SAVE.GX3"; "SAVE.GMC" found to be Original gives
// nothing.
std::string RenamedFor(std::string_view fileName, SaveType found) {
    const std::size_t folder = fileName.find_last_of("/\\:");
    std::string name(folder == std::string_view::npos ? fileName : fileName.substr(folder + 1));
    // A match also guarantees a four-character extension, so the subtraction for `dot` below
    // cannot wrap.
    const std::optional<SaveKind> kind = SaveKindOf(name);
    if (!kind) return {};
    const SaveType* named = &kind->type;
    // The extension is four characters: ".", "G", "M" or "X", a digit or "C".
    const std::size_t dot = name.size() - 4;
    // The G alone decides the case of the letters put in.
    const bool lower = name[dot + 1] == 'g';
    const auto cased = [lower](char c) { return lower ? static_cast<char>(c - 'A' + 'a') : c; };
    name[dot + 2] = cased(IsExpansion(found) ? 'X' : 'M');
    if (IsCampaign(found)) {
        name[dot + 3] = cased('C');
    } else if (IsCampaign(*named)) {
        return {}; // which of the six numbers it had is not known
    }
    return name;
}

// `slot` is not range-checked: -1 in an expansion scenario gives 1963 - 250 = 1713.
std::int32_t RecordOffset(const HeroTableLayout& layout, int slot) {
    // 32-bit arithmetic as the offsets are defined; done unsigned so a wild slot wraps
    // instead of being undefined.
    const std::uint32_t offset =
        static_cast<std::uint32_t>(layout.firstRecordOffset) +
        static_cast<std::uint32_t>(slot) * static_cast<std::uint32_t>(layout.recordStride);
    return static_cast<std::int32_t>(offset);
}

// A negative `fieldOffset` works too, as the unsigned sum wraps round to the plain difference.
std::int32_t FieldOffset(const HeroTableLayout& layout, int slot, std::int32_t fieldOffset) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(RecordOffset(layout, slot)) +
                                     static_cast<std::uint32_t>(fieldOffset));
}

} // namespace savefile
