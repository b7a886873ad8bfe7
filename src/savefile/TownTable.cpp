// SPDX-License-Identifier: MIT
#include "TownTable.h"

#include <stdexcept>

namespace savefile {

namespace {

constexpr int kHireStatusSize = kHeroSlotCount; // one byte per hero, after the heroes

} // namespace

// Asking for the slot one past the last hero gives the byte where the hero records end, so the
// towns start right after the hire-status bytes. WorldMap::Walk builds on this offset to place the
// capturable objects.
std::int64_t TownBlockOffset(const SaveKind& kind) {
    return HeroStructOffset(kind, kHeroSlotCount) + kHireStatusSize;
}

// `out` is set only when each step succeeds: a known kind, a readable head of the save and a block
// that passes the tests in FromBytes.
Outcome TownTable::Read(const std::string& path, std::optional<TownTable>& out) {
    const std::optional<SaveKind> kind = SaveKindOf(path);
    if (!kind) return Outcome::Of(Status::UnknownKind);
    // From the start of the file to the end of the block: the save's own check reads the
    // heroes' slot numbers on the way.
    const std::int64_t end = TownBlockOffset(*kind) + kTownBlockSize;
    std::vector<std::uint8_t> bytes;
    if (Outcome read = ReadCheckedHead(path, end, bytes); !read.ok()) return read;
    return FromBytes(*kind, bytes, out);
}

Outcome TownTable::FromBytes(const SaveKind& kind, const std::vector<std::uint8_t>& bytes,
                             std::optional<TownTable>& out) {
    const auto start = static_cast<std::size_t>(TownBlockOffset(kind));
    // The indexing into the records, the owner copy and the bits below relies on this length test.
    // Bytes after the block are allowed and ignored.
    if (bytes.size() < start + static_cast<std::size_t>(kTownBlockSize))
        return Outcome::Of(Status::TooShort);
    const std::size_t copy = start + static_cast<std::size_t>(kTownCount * kTownRecordSize);
    const std::size_t bits = copy + static_cast<std::size_t>(kTownOwnerCopySize);
    // The offsets of the expansion and campaign kinds are worked out, not seen in real
    // saves: what the game always writes there is checked before anything is believed.
    std::vector<TownRecord> towns;
    for (int t = 0; t < kTownCount; ++t) {
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(start + std::size_t(t) * 100);
        // The bits are packed eight to a byte, lowest first: town 10 is bit 2 of byte 1.
        const bool built = (bytes[bits + std::size_t(t / 8)] >> (t % 8)) & 1;
        towns.emplace_back(std::vector<std::uint8_t>(from, from + kTownRecordSize), kind.expansion,
                           built);
        const TownRecord& town = towns.back();
        const std::uint8_t exists = town.bytes()[kTownExistsOffset];
        Sentence problem;
        if (town.index() != t)
            problem = Say("savefile", "town record %1 does not hold its own number").arg(t);
        else if (exists > 1)
            problem = Say("savefile", "town record %1 holds no exists byte").arg(t);
        else if (bytes[copy + std::size_t(t)] != town.bytes()[kTownOwnerOffset])
            problem = Say("savefile", "town record %1 disagrees with the owner copy").arg(t);
        if (!problem.empty()) {
            // Which record is wrong, for a window to say in the player's language too.
            Outcome wrong = Outcome::Of(Status::NotHeroes2, problem.english());
            // The English text had to be taken before this move, which may leave `problem` empty.
            wrong.why = std::move(problem);
            return wrong;
        }
    }
    std::array<int, 6> colours{};
    for (int p = 0; p < kPlayerCount; ++p) {
        // A colour byte out of range means no colour, not a bad save, so it becomes -1 and the
        // read goes on.
        const std::uint8_t colour = bytes[static_cast<std::size_t>(PlayerRecordOffset(kind, p))];
        colours[std::size_t(p)] = colour < kColourCount ? colour : -1;
    }
    // The owner copy is kept as raw bytes because bytes() puts it back as read. The bits are not
    // kept: each record carries its own.
    out.emplace(TownTable(kind, std::move(towns),
                          std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(copy),
                                                    bytes.begin() + std::ptrdiff_t(bits)),
                          colours));
    return {};
}

std::vector<int> TownTable::existing() const {
    std::vector<int> indexes;
    for (int t = 0; t < kTownCount; ++t)
        if (towns_[std::size_t(t)].exists()) indexes.push_back(t);
    return indexes;
}

// Any index outside the players gives -1, so ownerColour can pass on a town's owner without
// testing it first.
int TownTable::playerColour(int player) const {
    if (player < 0 || player >= kPlayerCount) return -1;
    return colours_[std::size_t(player)];
}

// A bad town index throws std::out_of_range from at(); it does not give -1.
int TownTable::ownerColour(int index) const {
    return playerColour(town(index).owner());
}

// Rebuilds the block in file order. Equality and WriteTowns both compare this result, so a field
// that is left out here would neither count as a change nor be saved.
std::vector<std::uint8_t> TownTable::bytes() const {
    std::vector<std::uint8_t> block;
    block.reserve(kTownBlockSize);
    for (const TownRecord& town : towns_)
        block.insert(block.end(), town.bytes().begin(), town.bytes().end());
    block.insert(block.end(), ownerCopy_.begin(), ownerCopy_.end());
    std::array<std::uint8_t, kBuiltTodaySize> bits{};
    for (int t = 0; t < kTownCount; ++t)
        if (towns_[std::size_t(t)].builtToday())
            bits[std::size_t(t / 8)] |= std::uint8_t(1 << (t % 8));
    block.insert(block.end(), bits.begin(), bits.end());
    return block;
}

Outcome WriteTowns(const std::string& path, const TownTable& stored, const TownTable& edited) {
    return WriteChangedSpan(path, TownBlockOffset(stored.kind()), stored.bytes(), edited.bytes());
}

// A failed first read is marked with `reading`, so the caller can tell it from a failure later in
// the edit.
RecordEdit EditTowns(const std::string& path, const TownTable* loaded, const TownsEditor& edit) {
    std::optional<TownTable> stored;
    if (Outcome read = TownTable::Read(path, stored); !read.ok()) {
        RecordEdit failed;
        failed.outcome = std::move(read);
        failed.reading = true;
        return failed;
    }
    return EditRecords<TownTable>(path, *stored, loaded, edit, WriteTowns);
}

} // namespace savefile
