// SPDX-License-Identifier: MIT
// A save's kingdoms and heroes as values: read in one opening, edited in memory, and
// written back as one block per save (only the span that changed).
#pragma once

#include "HeroRecord.h"
#include "PlayerRecord.h"
#include "SaveFile.h"
#include "SaveLayout.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

// File offsets: the start of hero `slot`'s structure (10 bytes before its name) and of
// player `index`'s record.
std::int64_t HeroStructOffset(const SaveKind& kind, int slot);
std::int64_t PlayerRecordOffset(const SaveKind& kind, int index);

class SaveRecords {
public:
    static Outcome Read(const std::string& path, std::optional<SaveRecords>& out);

    const SaveKind& kind() const { return kind_; }
    const HeroRecord& hero(int slot) const { return heroes_.at(static_cast<std::size_t>(slot)); }
    const PlayerRecord& player(int index) const {
        return players_.at(static_cast<std::size_t>(index));
    }
    const std::vector<PlayerRecord>& players() const { return players_; } // all six

private:
    SaveRecords(SaveKind kind, std::vector<HeroRecord> heroes, std::vector<PlayerRecord> players)
        : kind_(std::move(kind)), heroes_(std::move(heroes)), players_(std::move(players)) {}
    SaveKind kind_;
    std::vector<HeroRecord> heroes_;
    std::vector<PlayerRecord> players_;
};

// The one road of an edit, for every window and the command line: read the save, check that
// the record is still what was shown (`loaded`, where there is one), apply the edit, say "no
// changes" when it changes nothing, else write the bytes that changed as one block.
struct [[nodiscard]] RecordEdit {
    enum class Result { Saved, NoChanges, Refused, Failed };
    Result result = Result::Failed;
    Outcome outcome;      // Failed: why; Changed when another program wrote since `loaded`;
                          // Refused: what the edit refused (its reason)
    bool reading = false; // Failed: the save could not be read (else the write failed)
    std::string name;     // the hero's name as stored, for the messages
};
// The road itself, for any records: `stored` as read now, `loaded` as shown (or nullptr),
// `write(path, stored, edited)` the block write.
template <typename Records, typename Write>
RecordEdit EditRecords(const std::string& path, const Records& stored, const Records* loaded,
                       const std::function<Outcome(Records&)>& edit, const Write& write) {
    RecordEdit result;
    if (loaded && !(stored == *loaded)) {
        result.outcome = Outcome::Of(Status::Changed);
        return result;
    }
    Records edited = stored;
    if (Outcome refused = edit(edited); !refused.ok()) {
        result.result = RecordEdit::Result::Refused;
        result.outcome = std::move(refused);
        return result;
    }
    if (edited == stored) {
        result.result = RecordEdit::Result::NoChanges;
        return result;
    }
    result.outcome = write(path, stored, edited);
    result.result = result.outcome.ok() ? RecordEdit::Result::Saved : RecordEdit::Result::Failed;
    return result;
}

using HeroEditor = std::function<Outcome(HeroRecord&)>;
using PlayersEditor = std::function<Outcome(std::vector<PlayerRecord>&)>;
[[nodiscard]] RecordEdit EditHero(const std::string& path, int slot, const HeroRecord* loaded,
                                  const HeroEditor& edit);
[[nodiscard]] RecordEdit EditPlayers(const std::string& path,
                                     const std::vector<PlayerRecord>* loaded,
                                     const PlayersEditor& edit);

// Writes the bytes of a block at `start` in which `edited` differs from `stored` (the first
// changed byte to the last one) as one block, over `stored` as it was read; nothing when
// they are equal.
Outcome WriteChangedSpan(const std::string& path, std::int64_t start,
                         const std::vector<std::uint8_t>& stored,
                         const std::vector<std::uint8_t>& edited);
// Writes the bytes in which `edited` differs from `stored` (the first changed byte to the last
// one) as one block; nothing when they are equal.
Outcome WriteHeroRecord(const std::string& path, const SaveKind& kind, int slot,
                        const HeroRecord& stored, const HeroRecord& edited);
// The same for the six player records, which lie one after the other.
Outcome WritePlayerRecords(const std::string& path, const SaveKind& kind,
                           const std::vector<PlayerRecord>& stored,
                           const std::vector<PlayerRecord>& edited);

} // namespace savefile
