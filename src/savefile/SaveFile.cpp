#include "SaveFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

void SetReason(std::string* reason, int error) {
    if (reason) *reason = ErrorText(error);
}

Outcome Failure(Status status, int error = 0) {
    Outcome outcome;
    outcome.status = status;
    if (error != 0) outcome.reason = ErrorText(error);
    return outcome;
}

bool SlotExists(int slot) {
    return slot >= 0 && slot < kHeroSlotCount;
}

// The block a hero write touches ends with the last count byte, whatever codes are kept.
constexpr std::int32_t kHeroBlockLastByte = kCountsOffset + 2 * kArmySlotCount - 1;
static_assert(kHeroBlockLastByte > kCreatureCodesOffset + kArmySlotCount - 1);
static_assert(kHeroBlockLastByte > kSkillsOffset + kSkillCount - 1);
static_assert(kCountsOffset == kCreatureCodesOffset + kArmySlotCount);

} // namespace

// The transfers' view of a SaveFile's private block read and read error.
struct SaveFileAccess {
    static std::size_t readInto(const SaveFile& file, std::int64_t offset, std::uint8_t* data,
                                std::size_t count) {
        return file.readInto(offset, data, count);
    }
    static int readError(const SaveFile& file) { return file.readError_; }
};

std::optional<SaveFile> SaveFile::open(const std::string& path, Mode mode, std::string* reason) {
    // Update never creates nor truncates: a missing file is an error, not a new save.
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    int fd;
    do {
        fd = ::open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        SetReason(reason, errno);
        return std::nullopt;
    }
    // A folder opens fine for reading but is no save; say so instead of reading nothing.
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetReason(reason, EISDIR);
        return std::nullopt;
    }
    return SaveFile(fd);
}

SaveFile::SaveFile(SaveFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), readError_(std::exchange(other.readError_, 0)) {}

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        readError_ = std::exchange(other.readError_, 0);
    }
    return *this;
}

SaveFile::~SaveFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t SaveFile::size() const {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

std::size_t SaveFile::readInto(std::int64_t offset, std::uint8_t* data, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, data + done, count - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break; // end of file: the rest keeps the caller's fill
        } else if (errno != EINTR) {
            if (readError_ == 0) readError_ = errno;
            break;
        }
    }
    return done;
}

int SaveFile::readByte(std::int64_t offset) const {
    std::uint8_t byte = 0;
    return readInto(offset, &byte, 1) == 1 ? byte : -1;
}

int SaveFile::readWord(std::int64_t offset) const {
    std::uint8_t bytes[2] = {0xFF, 0xFF};
    readInto(offset, bytes, 2);
    return bytes[0] | (bytes[1] << 8);
}

std::string SaveFile::readName(std::int64_t offset) const {
    std::uint8_t buffer[kNameLength + 1];
    std::memset(buffer, 0xFF, kNameLength);
    readInto(offset, buffer, kNameLength);
    buffer[kNameLength] = 0;
    return std::string(reinterpret_cast<const char*>(buffer));
}

bool SaveFile::write(std::int64_t offset, const std::uint8_t* data, std::size_t count,
                     std::string* reason) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(fd_, data + done, count - done,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put == 0) {
            SetReason(reason, EIO); // nothing taken and no error given: do not spin
            return false;
        } else if (errno != EINTR) {
            SetReason(reason, errno);
            return false;
        }
    }
    return true;
}

bool SaveFile::sync(std::string* reason) {
    if (::fsync(fd_) != 0) {
        SetReason(reason, errno);
        return false;
    }
    return true;
}

bool SaveFile::close(std::string* reason) {
    if (fd_ < 0) return true;
    // The descriptor is gone after close() even when it reports an error; never retry it.
    const int result = ::close(std::exchange(fd_, -1));
    if (result != 0) {
        SetReason(reason, errno);
        return false;
    }
    return true;
}

namespace {

// Counts first, then codes, then skills.
void ReadFields(const SaveFile& file, const HeroTableLayout& layout, int slot, HeroFields& out) {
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

Outcome AfterReads(const SaveFile& file) {
    const int error = SaveFileAccess::readError(file);
    return error != 0 ? Failure(Status::ReadFailed, error) : Outcome{};
}

// Syncs and closes, reporting the first failure; a write is only Ok once it is on disk.
Outcome Finish(SaveFile& file) {
    Outcome outcome;
    std::string reason;
    if (!file.sync(&reason)) {
        outcome.status = Status::WriteFailed;
        outcome.reason = reason;
        file.close(nullptr);
        return outcome;
    }
    if (!file.close(&reason)) {
        outcome.status = Status::WriteFailed;
        outcome.reason = reason;
    }
    return outcome;
}

Outcome WriteFailure(const std::string& reason) {
    Outcome outcome;
    outcome.status = Status::WriteFailed;
    outcome.reason = reason;
    return outcome;
}

// What every transfer of one slot starts with: the layout from the name, a slot that
// exists, and the save opened in `mode`.
Outcome OpenSlot(const std::string& path, int slot, SaveFile::Mode mode, HeroTableLayout& layout,
                 std::optional<SaveFile>& file) {
    if (GetHeroTableLayout(path, layout)) return Failure(Status::UnknownKind);
    if (!SlotExists(slot))
        return Failure(mode == SaveFile::Mode::Read ? Status::ReadFailed : Status::WriteFailed, EINVAL);
    std::string reason;
    file = SaveFile::open(path, mode, &reason);
    if (!file) return Outcome{Status::CannotOpen, reason};
    return {};
}

// A write never extends the save: refuses when `lastByte` lies at or past its end.
Outcome CheckReaches(const SaveFile& file, std::int64_t lastByte) {
    const std::int64_t size = file.size();
    if (size < 0) return Failure(Status::WriteFailed, errno);
    if (lastByte >= size) return Failure(Status::TooShort);
    return {};
}

} // namespace

Outcome ReadSaveListing(const std::string& path, SaveListing& out) {
    HeroTableLayout layout{};
    if (GetHeroTableLayout(path, layout)) return Failure(Status::UnknownKind);
    std::string reason;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Read, &reason);
    if (!file) return Outcome{Status::CannotOpen, reason};
    // The other game's saves under the same extensions are gzip streams.
    if (file->readByte(0) == 0x1F && file->readByte(1) == 0x8B) return Failure(Status::NotHeroes2);
    for (int slot = 0; slot < kHeroSlotCount; ++slot)
        out.names[static_cast<std::size_t>(slot)] =
            file->readName(FieldOffset(layout, slot, kNameOffset));
    ReadFields(*file, layout, 0, out.slot0);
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

Outcome WriteHeroFields(const std::string& path, int slot, const HeroFields& values) {
    HeroTableLayout layout{};
    std::optional<SaveFile> file;
    if (Outcome opened = OpenSlot(path, slot, SaveFile::Mode::Update, layout, file); !opened.ok())
        return opened;
    if (Outcome fits = CheckReaches(*file, FieldOffset(layout, slot, kHeroBlockLastByte)); !fits.ok())
        return fits;
    std::string reason;

    std::uint8_t skills[kSkillCount];
    for (int i = 0; i < kSkillCount; ++i)
        skills[i] = static_cast<std::uint8_t>(values.skills[static_cast<std::size_t>(i)] & 0xFF);

    // Codes and counts are adjacent: one write when no code is kept.
    std::uint8_t armyBlock[kArmySlotCount + 2 * kArmySlotCount];
    bool keepsACode = false;
    for (int i = 0; i < kArmySlotCount; ++i) {
        const int code = values.codes[static_cast<std::size_t>(i)];
        keepsACode = keepsACode || code == kKeepStoredCode;
        armyBlock[i] = static_cast<std::uint8_t>(code & 0xFF);
        const int count = values.counts[static_cast<std::size_t>(i)];
        armyBlock[kArmySlotCount + 2 * i] = static_cast<std::uint8_t>(count & 0xFF);
        armyBlock[kArmySlotCount + 2 * i + 1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
    }

    if (!file->write(FieldOffset(layout, slot, kSkillsOffset), skills, sizeof skills, &reason))
        return WriteFailure(reason);
    if (!keepsACode) {
        if (!file->write(FieldOffset(layout, slot, kCreatureCodesOffset), armyBlock,
                         sizeof armyBlock, &reason))
            return WriteFailure(reason);
    } else {
        for (int i = 0; i < kArmySlotCount; ++i) {
            if (values.codes[static_cast<std::size_t>(i)] == kKeepStoredCode) continue;
            if (!file->write(FieldOffset(layout, slot, kCreatureCodesOffset + i), &armyBlock[i], 1,
                             &reason))
                return WriteFailure(reason);
        }
        if (!file->write(FieldOffset(layout, slot, kCountsOffset), armyBlock + kArmySlotCount,
                         2 * kArmySlotCount, &reason))
            return WriteFailure(reason);
    }
    return Finish(*file);
}

Outcome ReadSpellArea(const std::string& path, int slot, std::array<int, kSpellCount>& out) {
    HeroTableLayout layout{};
    std::optional<SaveFile> file;
    if (Outcome opened = OpenSlot(path, slot, SaveFile::Mode::Read, layout, file); !opened.ok())
        return opened;
    std::array<std::uint8_t, kSpellCount> bytes{};
    const std::size_t got = SaveFileAccess::readInto(
        *file, FieldOffset(layout, slot, kSpellAreaOffset), bytes.data(), bytes.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i < got ? bytes[i] : -1;
    return AfterReads(*file);
}

Outcome WriteSpellArea(const std::string& path, int slot,
                       const std::array<std::uint8_t, kSpellCount>& bytes) {
    HeroTableLayout layout{};
    std::optional<SaveFile> file;
    if (Outcome opened = OpenSlot(path, slot, SaveFile::Mode::Update, layout, file); !opened.ok())
        return opened;
    const std::int64_t lastByte = FieldOffset(layout, slot, kSpellAreaOffset + kSpellCount - 1);
    if (Outcome fits = CheckReaches(*file, lastByte); !fits.ok()) return fits;
    std::string reason;
    if (!file->write(FieldOffset(layout, slot, kSpellAreaOffset), bytes.data(), bytes.size(),
                     &reason))
        return WriteFailure(reason);
    return Finish(*file);
}

Outcome ReadSaveBlock(const std::string& path, std::int64_t offset, std::size_t count,
                      std::vector<std::uint8_t>& out) {
    std::string reason;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Read, &reason);
    if (!file) return Outcome{Status::CannotOpen, reason};
    out.assign(count, 0);
    const std::size_t got = SaveFileAccess::readInto(*file, offset, out.data(), count);
    if (Outcome read = AfterReads(*file); !read.ok()) return read;
    if (got != count) return Failure(Status::TooShort);
    return {};
}

Outcome WriteSaveBlock(const std::string& path, std::int64_t offset,
                       std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    std::string reason;
    std::optional<SaveFile> file = SaveFile::open(path, SaveFile::Mode::Update, &reason);
    if (!file) return Outcome{Status::CannotOpen, reason};
    const std::int64_t lastByte = offset + static_cast<std::int64_t>(bytes.size()) - 1;
    if (Outcome fits = CheckReaches(*file, lastByte); !fits.ok()) return fits;
    if (!file->write(offset, bytes.data(), bytes.size(), &reason)) return WriteFailure(reason);
    return Finish(*file);
}

} // namespace savefile
