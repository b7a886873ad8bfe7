// SPDX-License-Identifier: MIT
#include "SaveRecords.h"

#include <stdexcept>

namespace savefile {

// Over the records as they were read: when another program changed them since, nothing is
// written (Changed).
Outcome WriteChangedSpan(const std::string& path, std::int64_t start,
                         const std::vector<std::uint8_t>& stored,
                         const std::vector<std::uint8_t>& edited) {
    // Both scans below index the two vectors with one index, so blocks of unequal size are refused
    // before either is touched.
    if (stored.size() != edited.size()) throw std::invalid_argument("records of different sizes");
    std::size_t first = 0;
    while (first < stored.size() && stored[first] == edited[first])
        ++first;
    // Equal blocks, two empty ones included, end here without a write. Past this point at least
    // one byte differs, which is what stops the backward scan before `last` can run below zero.
    if (first == stored.size()) return {};
    std::size_t last = stored.size() - 1;
    while (stored[last] == edited[last])
        --last;
    // With stored 1 2 3 4 5 and edited 1 9 3 8 5, `first` is 1 and `last` is 3, so the three bytes
    // 9 3 8 go to start + 1; the unchanged 3 between them is written too. The whole stored block
    // goes along for comparison, not just the span.
    return WriteSaveBlock(path, start + static_cast<std::int64_t>(first),
                          std::span(edited).subspan(first, last - first + 1), {{start, stored}});
}

namespace {

// Packs the records in vector order with no gaps, as they lie in the file, so an offset in the
// result is also an offset from the first player's record.
std::vector<std::uint8_t> Joined(const std::vector<PlayerRecord>& players) {
    std::vector<std::uint8_t> bytes;
    for (const PlayerRecord& player : players)
        bytes.insert(bytes.end(), player.bytes().begin(), player.bytes().end());
    return bytes;
}

// `result` keeps its default, Failed; `reading` is what lets a caller tell this from a failed
// write.
RecordEdit ReadFailed(Outcome read) {
    RecordEdit failed;
    failed.outcome = std::move(read);
    failed.reading = true;
    return failed;
}

} // namespace

// A slot equal to kHeroSlotCount is also passed, by Read, to get the end of the table.
std::int64_t HeroStructOffset(const SaveKind& kind, int slot) {
    return FieldOffset(kind.layout, slot, kRecordStartOffset);
}

// Player records are placed by counting back from the first hero's name, so they move with the
// layout of the save's kind.
std::int64_t PlayerRecordOffset(const SaveKind& kind, int index) {
    return static_cast<std::int64_t>(kind.layout.firstRecordOffset) - kPlayersBeforeFirstName +
           static_cast<std::int64_t>(index) * kPlayerRecordSize;
}

// `out` is filled only at the very end; on any failure it keeps what it held.
Outcome SaveRecords::Read(const std::string& path, std::optional<SaveRecords>& out) {
    std::optional<SaveKind> kind = SaveKindOf(path);
    if (!kind) return Outcome::Of(Status::UnknownKind);
    // From the start of the file to the end of the last hero: the players lie in between.
    const std::int64_t end = HeroStructOffset(*kind, kHeroSlotCount);
    std::vector<std::uint8_t> bytes;
    // The whole table was read, so every record lies inside the file and is checked.
    if (Outcome read = ReadCheckedHead(path, end, bytes); !read.ok()) return read;

    const auto heroSize = static_cast<std::size_t>(kind->layout.recordStride);
    std::vector<HeroRecord> heroes;
    for (int slot = 0; slot < kHeroSlotCount; ++slot) {
        // `bytes` starts at the file's first byte, so file offsets serve directly as indexes.
        const auto from = bytes.begin() + HeroStructOffset(*kind, slot);
        heroes.emplace_back(
            std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(heroSize)),
            kind->expansion);
    }
    std::vector<PlayerRecord> players;
    for (int index = 0; index < kPlayerCount; ++index) {
        const auto from = bytes.begin() + PlayerRecordOffset(*kind, index);
        players.emplace_back(std::vector<std::uint8_t>(from, from + kPlayerRecordSize));
    }
    // The constructor is private, so the object is built here, inside a member, and then moved
    // into the optional. `*kind` is moved from last, after both loops have used it.
    out.emplace(SaveRecords(std::move(*kind), std::move(heroes), std::move(players)));
    return {};
}

Outcome WriteHeroRecord(const std::string& path, const SaveKind& kind, int slot,
                        const HeroRecord& stored, const HeroRecord& edited) {
    return WriteChangedSpan(path, HeroStructOffset(kind, slot), stored.bytes(), edited.bytes());
}

// The block starts at player 0, so both vectors must hold the players from index 0 on, in file
// order and in equal number.
Outcome WritePlayerRecords(const std::string& path, const SaveKind& kind,
                           const std::vector<PlayerRecord>& stored,
                           const std::vector<PlayerRecord>& edited) {
    return WriteChangedSpan(path, PlayerRecordOffset(kind, 0), Joined(stored), Joined(edited));
}

// A slot outside 0 to 53 makes hero() throw std::out_of_range once the save has been read.
RecordEdit EditHero(const std::string& path, int slot, const HeroRecord* loaded,
                    const HeroEditor& edit) {
    std::optional<SaveRecords> content;
    if (Outcome read = SaveRecords::Read(path, content); !read.ok()) return ReadFailed(read);
    const HeroRecord& stored = content->hero(slot);
    RecordEdit result = EditRecords<HeroRecord>(
        path, stored, loaded, edit,
        [&](const std::string& at, const HeroRecord& before, const HeroRecord& after) {
            return WriteHeroRecord(at, content->kind(), slot, before, after);
        });
    // Set after EditRecords, which returns a fresh result. It is the name before the edit, even
    // when the edit renames the hero, and is filled in for refusals and failed writes as well.
    result.name = stored.name();
    return result;
}

// The players are compared, edited and written as one value: a change to any of them since
// `loaded` stops the edit, and changes to several go out in one write.
RecordEdit EditPlayers(const std::string& path, const std::vector<PlayerRecord>* loaded,
                       const PlayersEditor& edit) {
    std::optional<SaveRecords> content;
    if (Outcome read = SaveRecords::Read(path, content); !read.ok()) return ReadFailed(read);
    return EditRecords<std::vector<PlayerRecord>>(
        path, content->players(), loaded, edit,
        [&](const std::string& at, const std::vector<PlayerRecord>& before,
            const std::vector<PlayerRecord>& after) {
            return WritePlayerRecords(at, content->kind(), before, after);
        });
}

} // namespace savefile
