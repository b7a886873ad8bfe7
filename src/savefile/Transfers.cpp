// SPDX-License-Identifier: MIT
// The whole transfers of a hero's fields, its spells and a span of the save: each opens,
// transfers and closes.
#include "SaveFile.h"

#include "SaveFileAccess.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace savefile {

using namespace internal;

namespace {

// Counts first, then codes, then skills.
void ReadFields(const SaveFile& file, const HeroTableLayout& layout, int slot, HeroFields& out) {
    // Counts are two bytes each, hence the step of 2 * i; codes and skills are one byte each.
    // Nothing here reports a failed read, so the callers end with AfterReads.
    for (int i = 0; i < kArmySlotCount; ++i)
        out.counts[static_cast<std::size_t>(i)] =
            file.readWord(FieldOffset(layout, slot, kCountsOffset + 2 * i));
    for (int i = 0; i < kArmySlotCount; ++i)
        out.codes[static_cast<std::size_t>(i)] =
            file.readByte(FieldOffset(layout, slot, kCreatureCodesOffset + i));
    for (int i = 0; i < kSkillCount; ++i)
        out.skills[static_cast<std::size_t>(i)] =
            file.readByte(FieldOffset(layout, slot, kSkillsOffset + i));
}

// What every transfer of one slot starts with: the layout from the name, a slot that
// exists, and the save opened in `mode`.
Outcome OpenSlot(const std::string& path, int slot, SaveFile::Mode mode, HeroTableLayout& layout,
                 std::optional<SaveFile>& file) {
    const std::optional<SaveKind> kind = SaveKindOf(path);
    if (!kind) return Failure(Status::UnknownKind);
    layout = kind->layout;
    // A bad slot is refused before the file is opened. The status follows the mode, so a caller
    // sees the kind of failure it would get from the transfer itself, with EINVAL as the reason.
    if (!SlotExists(slot))
        return Failure(mode == SaveFile::Mode::Read ? Status::ReadFailed : Status::WriteFailed,
                       EINVAL);
    Outcome failure;
    file = SaveFile::open(path, mode, failure);
    if (!file) return failure;
    return {};
}

// The fields as WriteHeroFields stores them; a value of -1 (past the end) gives no bytes.
std::vector<BlockPiece> FieldBytes(const HeroFields& fields) {
    // Each piece holds an offset inside the hero's record and the bytes expected there. Leaving a
    // piece out means that nothing is claimed about that place.
    std::vector<BlockPiece> pieces;
    for (int i = 0; i < kSkillCount; ++i)
        if (const int skill = fields.skills[static_cast<std::size_t>(i)]; skill >= 0)
            pieces.push_back({kSkillsOffset + i, {static_cast<std::uint8_t>(skill & 0xFF)}});
    for (int i = 0; i < kArmySlotCount; ++i)
        if (const int code = fields.codes[static_cast<std::size_t>(i)]; code >= 0)
            pieces.push_back({kCreatureCodesOffset + i, {static_cast<std::uint8_t>(code & 0xFF)}});
    // Counts go low byte first: 300 is 0x012C and gives 2C, then 01.
    for (int i = 0; i < kArmySlotCount; ++i)
        if (const int count = fields.counts[static_cast<std::size_t>(i)]; count >= 0)
            pieces.push_back({kCountsOffset + 2 * i,
                              {static_cast<std::uint8_t>(count & 0xFF),
                               static_cast<std::uint8_t>((count >> 8) & 0xFF)}});
    return pieces;
}

} // namespace

// Uses one opening for the size, the content check, the names and the first hero's fields. The
// content check comes before the names, so a save it refuses leaves `out` as it was.
Outcome ReadSaveListing(const std::string& path, SaveListing& out) {
    const std::optional<SaveType> kind = TypeOf(path);
    if (!kind) return Failure(Status::UnknownKind);
    const HeroTableLayout layout = LayoutOf(*kind);
    Outcome failure;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Read, failure);
    if (!file) return failure;
    std::int64_t size = 0;
    if (Outcome sized = SizeOf(*file, size); !sized.ok()) return sized;
    if (Outcome checked = CheckContent(*file, path, *kind, size); !checked.ok()) return checked;
    for (int slot = 0; slot < kHeroSlotCount; ++slot)
        out.names[static_cast<std::size_t>(slot)] =
            file->readName(FieldOffset(layout, slot, kNameOffset));
    ReadFields(*file, layout, 0, out.slot0);
    // The reads above hand back values, not outcomes, so a failure among them shows up here. By
    // then `out` is already filled and must be ignored if this fails.
    return AfterReads(*file);
}

Outcome ReadHeroFields(const std::string& path, int slot, HeroFields& out) {
    HeroTableLayout layout{};
    std::optional<SaveFile> file;
    if (Outcome opened = OpenSlot(path, slot, SaveFile::Mode::Read, layout, file); !opened.ok())
        return opened;
    ReadFields(*file, layout, slot, out);
    return AfterReads(*file);
}

// Builds the new bytes as pieces of the hero's record and passes the loaded fields along as the
// bytes expected there. Without `loaded` the expected list is empty.
Outcome WriteHeroFields(const std::string& path, int slot, const HeroFields& values,
                        const HeroFields* loaded) {
    std::vector<BlockPiece> pieces;
    BlockPiece skills{kSkillsOffset, {}};
    for (int i = 0; i < kSkillCount; ++i)
        skills.bytes.push_back(
            static_cast<std::uint8_t>(values.skills[static_cast<std::size_t>(i)] & 0xFF));
    pieces.push_back(std::move(skills));

    // Codes and counts are adjacent: one piece, unless a code is kept as it is.
    static_assert(kCountsOffset == kCreatureCodesOffset + kArmySlotCount);
    BlockPiece counts{kCountsOffset, {}};
    for (int i = 0; i < kArmySlotCount; ++i) {
        const int count = values.counts[static_cast<std::size_t>(i)];
        counts.bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
        counts.bytes.push_back(static_cast<std::uint8_t>((count >> 8) & 0xFF));
    }
    // A single kept code is enough to split the army, because one continuous piece would need a
    // value for that byte too.
    const bool keepsACode =
        std::find(values.codes.begin(), values.codes.end(), kKeepStoredCode) != values.codes.end();
    if (!keepsACode) {
        BlockPiece army{kCreatureCodesOffset, {}};
        for (int code : values.codes)
            army.bytes.push_back(static_cast<std::uint8_t>(code & 0xFF));
        army.bytes.insert(army.bytes.end(), counts.bytes.begin(), counts.bytes.end());
        pieces.push_back(std::move(army));
    } else {
        // Each code that changes becomes a piece of one byte, and a kept code leaves a gap between
        // them. The counts then follow as a piece of their own.
        for (int i = 0; i < kArmySlotCount; ++i) {
            const int code = values.codes[static_cast<std::size_t>(i)];
            if (code == kKeepStoredCode) continue;
            pieces.push_back({kCreatureCodesOffset + i, {static_cast<std::uint8_t>(code & 0xFF)}});
        }
        pieces.push_back(std::move(counts));
    }
    return WriteRecordBlock(path, slot, std::move(pieces),
                            loaded ? FieldBytes(*loaded) : std::vector<BlockPiece>{});
}

Outcome ReadSpellArea(const std::string& path, int slot, std::array<int, kSpellCount>& out) {
    HeroTableLayout layout{};
    std::optional<SaveFile> file;
    if (Outcome opened = OpenSlot(path, slot, SaveFile::Mode::Read, layout, file); !opened.ok())
        return opened;
    std::array<std::uint8_t, kSpellCount> bytes{};
    const std::size_t got = SaveFileAccess::readInto(
        *file, FieldOffset(layout, slot, kSpellAreaOffset), bytes.data(), bytes.size());
    // When the file ends inside the spell area, the rest of `bytes` still holds the zeros it
    // started with. Marking those places -1 keeps them apart from zeros that were really stored.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i < got ? bytes[i] : -1;
    return AfterReads(*file);
}

Outcome WriteSpellArea(const std::string& path, int slot,
                       const std::array<std::uint8_t, kSpellCount>& bytes,
                       const std::array<int, kSpellCount>* loaded) {
    std::vector<BlockPiece> expected;
    if (loaded) {
        // Dropping the -1 entries works because ReadSpellArea puts them at the tail. One in the
        // middle would shift each later byte to the wrong offset.
        BlockPiece read{kSpellAreaOffset, {}};
        for (int byte : *loaded)
            if (byte >= 0) read.bytes.push_back(static_cast<std::uint8_t>(byte));
        expected.push_back(std::move(read));
    }
    return WriteRecordBlock(
        path, slot, {{kSpellAreaOffset, std::vector<std::uint8_t>(bytes.begin(), bytes.end())}},
        std::move(expected));
}

// With a count of 0 and a `fileSize` this just measures the file, which is how WorldMap::Read uses
// it.
Outcome ReadSaveBlock(const std::string& path, std::int64_t offset, std::size_t count,
                      std::vector<std::uint8_t>& out, std::int64_t* fileSize) {
    Outcome failure;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Read, failure);
    if (!file) return failure;
    if (fileSize)
        if (Outcome sized = SizeOf(*file, *fileSize); !sized.ok()) return sized;
    // `out` has `count` bytes even when the file is too short; those that could not be read stay
    // zero.
    out.assign(count, 0);
    const std::size_t got = SaveFileAccess::readInto(*file, offset, out.data(), count);
    // This comes before the length test so that a read error is reported as such and not as a
    // short file.
    if (Outcome read = AfterReads(*file); !read.ok()) return read;
    if (got != count) return Failure(Status::TooShort);
    return {};
}

} // namespace savefile
