// SPDX-License-Identifier: MIT
// Byte-level access to a save: one small RAII file with the end-of-file rules,
// and the whole transfers the windows use (each opens, transfers and closes).
#pragma once

#include "FileSystem.h"
#include "Outcome.h"
#include "SaveLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace savefile {

class SaveFile {
public:
    enum class Mode { Read, Update }; // "rb" and "r+b": never creates nor truncates

    // Never blocks: a FIFO or device with a save's name is refused before it could.
    static std::optional<SaveFile> open(const std::string& path, Mode mode, Outcome& failure);
    SaveFile(SaveFile&& other) noexcept;
    SaveFile& operator=(SaveFile&& other) noexcept;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile();

    std::int64_t size() const;
    // Unsigned byte, or -1 past the end of the file.
    int readByte(std::int64_t offset) const;
    // Little-endian word; a byte past the end counts as 0xFF, so a word past the end is 65535.
    int readWord(std::int64_t offset) const;
    // 12 name bytes into a 13-byte buffer; the text up to the first zero byte, raw bytes.
    // Bytes past the end read as 0xFF.
    std::string readName(std::int64_t offset) const;

    // WriteFailed (at Write or Sync) or CloseFailed (at Close), with the system's text.
    Outcome write(std::int64_t offset, const std::uint8_t* data, std::size_t count);
    Outcome sync();
    Outcome close();

private:
    friend struct SaveFileAccess; // the transfers below: block reads, the descriptor, errors
    explicit SaveFile(int fd) : fd_(fd) {}
    // Reads what exists of [offset, offset + count) into data; bytes past the end are left
    // as they are. Returns how many were read; an error other than the end of file is kept.
    std::size_t readInto(std::int64_t offset, std::uint8_t* data, std::size_t count) const;
    int fd_ = -1;
    mutable int readError_ = 0; // errno of the first failed read, 0 if none
};

// A hero's 14 fields as the reads deliver them: counts 0..65535, codes and skills
// 0..255 or -1 past the end of the file.
struct HeroFields {
    std::array<int, kArmySlotCount> counts{};
    std::array<int, kArmySlotCount> codes{};
    std::array<int, kSkillCount> skills{};
};

// For WriteHeroFields: a code of kKeepStoredCode leaves that byte of the file as it is.
constexpr int kKeepStoredCode = -1;

// The 54 names (raw bytes) and slot 0's fields, read in one opening.
struct SaveListing {
    std::array<std::string, kHeroSlotCount> names;
    HeroFields slot0;
};

Outcome ReadSaveListing(const std::string& path, SaveListing& out);
Outcome ReadHeroFields(const std::string& path, int slot, HeroFields& out);
// Bytes to put at `offset`, or bytes that must be found there.
struct BlockPiece {
    std::int64_t offset;
    std::vector<std::uint8_t> bytes;
};

// Writes counts (low 16 bits), codes (low 8 bits, or kept) and skills (low 8 bits) as one
// block (WriteSaveBlock); refuses (TooShort) a block that would reach past the end. With
// `loaded`, the fields as they were read when they were shown: when the save holds other
// values now, nothing is written (Changed).
Outcome WriteHeroFields(const std::string& path, int slot, const HeroFields& values,
                        const HeroFields* loaded = nullptr);

// The one way bytes get into a save; every writer goes through it. In one opening:
// - takes the save's lock (waiting a little while another writer holds it, else Busy) and
//   checks that the name still leads to the file opened (else Replaced); all below holds it;
// - checks that the contents are the save the name says (header, campaign field, slot
//   numbers), so a renamed or foreign file is never written at the wrong offsets;
// - refuses (TooShort) pieces that would reach past the end: a save never changes length;
// - refuses (Changed) when the file does not hold `expected` (what the caller read and
//   showed), so bytes another program wrote since are never written over with stale ones;
// - copies the save into the backup folder unless this run already holds a copy of it as
//   it is (Backups.h);
// - reads the span from the first piece to the end of the last one, puts the pieces into
//   it, reserves its disk space, writes it in one call and syncs; when the write or the
//   sync fails, the old bytes are put back: either the whole block reaches the file or
//   none of it does; closing lets the lock go.
// All of it on one open handle. Offsets are from the start of the file.
Outcome WriteSaveBlock(const std::string& path, const std::vector<BlockPiece>& pieces,
                       const std::vector<BlockPiece>& expected = {});
// The same with offsets inside hero slot `slot`'s record (kAttackOffset and the like).
Outcome WriteRecordBlock(const std::string& path, int slot, std::vector<BlockPiece> pieces,
                         std::vector<BlockPiece> expected = {});

// The 65 spell bytes of a slot: read with the end-of-file rule, written as given (as one
// block, like the hero fields; with `loaded`, only over the bytes that were read).
Outcome ReadSpellArea(const std::string& path, int slot, std::array<int, kSpellCount>& out);
Outcome WriteSpellArea(const std::string& path, int slot,
                       const std::array<std::uint8_t, kSpellCount>& bytes,
                       const std::array<int, kSpellCount>* loaded = nullptr);

// [offset, offset + count) of a save, whole: TooShort when the file ends before it.
// `fileSize`, where given, gets the file's length.
Outcome ReadSaveBlock(const std::string& path, std::int64_t offset, std::size_t count,
                      std::vector<std::uint8_t>& out, std::int64_t* fileSize = nullptr);
// WriteSaveBlock with one piece: the hero details and the kingdoms are written this way,
// over `expected` as they read it.
Outcome WriteSaveBlock(const std::string& path, std::int64_t offset,
                       std::span<const std::uint8_t> bytes,
                       const std::vector<BlockPiece>& expected = {});

// What tells one state of a file from another without reading it: where it lies, its
// length and when it was last written.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1, modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The file at `path` as it is now; nothing when it cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);
// The save at `path` as this program's last write into it left it, if it wrote into it.
std::optional<FileStamp> OwnWriteStamp(const std::string& path);

// The save's first `end` bytes, whole (TooShort when the file ends before), after the content
// check of the opening has passed on them: the one read of the records' and the towns' tables.
Outcome ReadCheckedHead(const std::string& path, std::int64_t end, std::vector<std::uint8_t>& out);

} // namespace savefile
