// Byte-level access to a save: one small RAII file with the end-of-file rules,
// and the whole transfers the windows use (each opens, transfers and closes).
#pragma once

#include "SaveLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace savefile {

enum class Status {
    Ok,
    UnknownKind,  // the extension names no known kind
    CannotOpen,   // open failed; reason holds the system's text
    NotHeroes2,   // a file of another game under a known extension (gzip stream)
    TooShort,     // a write would reach past the end of the file
    ReadFailed,   // a read failed for another reason than the end of file
    WriteFailed,  // a write, flush, sync or close failed; reason holds the system's text
};

struct Outcome {
    Status status = Status::Ok;
    std::string reason; // the system's text (strerror) where there is one
    bool ok() const { return status == Status::Ok; }
};

class SaveFile {
public:
    enum class Mode { Read, Update }; // "rb" and "r+b": never creates nor truncates

    static std::optional<SaveFile> open(const std::string& path, Mode mode, std::string* reason);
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

    bool write(std::int64_t offset, const std::uint8_t* data, std::size_t count, std::string* reason);
    bool sync(std::string* reason);
    bool close(std::string* reason);

private:
    friend struct SaveFileAccess; // the transfers below: block reads and the read error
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
// Writes counts (low 16 bits), codes (low 8 bits, or kept) and skills (low 8 bits) in one
// pass, then syncs; refuses (TooShort) a block that would reach past the end of the file.
Outcome WriteHeroFields(const std::string& path, int slot, const HeroFields& values);

// The 65 spell bytes of a slot: read with the end-of-file rule, written as given.
Outcome ReadSpellArea(const std::string& path, int slot, std::array<int, kSpellCount>& out);
Outcome WriteSpellArea(const std::string& path, int slot,
                       const std::array<std::uint8_t, kSpellCount>& bytes);

// [offset, offset + count) of a save, whole: TooShort when the file ends before it.
Outcome ReadSaveBlock(const std::string& path, std::int64_t offset, std::size_t count,
                      std::vector<std::uint8_t>& out);
// The one way the hero details and the kingdoms are written: one block in place, then
// synced; refuses (TooShort) a block that would reach past the end of the file.
Outcome WriteSaveBlock(const std::string& path, std::int64_t offset,
                       std::span<const std::uint8_t> bytes);

} // namespace savefile
