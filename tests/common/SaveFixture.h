// SPDX-License-Identifier: MIT
// A throw-away save file for tests: made in its own temporary folder, filled with a
// position-dependent pattern (so a stray write shows in a before/after compare), with what
// the game itself writes in every save of the kind (the header, the campaign field and each
// record's slot number), edited field by field and removed again with the folder.
//
// The record layout here is written out independently of the library on purpose, so a
// mistake in the library's offsets cannot hide behind the same mistake in the fixture.
#pragma once

#include "SaveKinds.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testfixture {

// `bytes` as the whole of the file at `path`, made or overwritten.
inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SaveFixture {
public:
    static constexpr int kSlots = 54;
    static constexpr std::int64_t kName = 0;
    static constexpr std::int64_t kSkills = 53;
    static constexpr std::int64_t kCodes = 91;
    static constexpr std::int64_t kCounts = 96;
    static constexpr std::int64_t kSpells = 138;
    static constexpr int kSpellCount = 65;
    static constexpr std::int64_t kSlack = 64;    // bytes after the last record by default
    static constexpr std::int64_t kSlotByte = -8; // the record's slot number, before the name
    static constexpr std::uint32_t kMapSize = 108;

    // `extension` like ".GM1" or ".gxc" (any case); length < 0 means "all 54 records plus
    // kSlack bytes".
    explicit SaveFixture(const std::string& extension, std::int64_t length = -1,
                         const std::string& baseName = "SAVE") {
        std::string upper;
        for (char c : extension)
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const KindRow* kind = KindOf(upper)) {
            first_ = kind->firstName, stride_ = kind->stride, expansion_ = kind->expansion,
            campaign_ = kind->campaign;
        } else {
            first_ = 0, stride_ = 0; // a file of no known kind: the raw helpers still work
        }
        std::string folder =
            (std::filesystem::temp_directory_path() / "valmora-save-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            throw std::runtime_error("SaveFixture: cannot make a temporary folder");
        folder_ = folder;
        path_ = (folder_ / (baseName + extension)).string();
        if (length < 0) length = first_ + kSlots * stride_ + kSlack;
        std::vector<std::uint8_t> content(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = patternByte(static_cast<std::int64_t>(i));
        if (stride_ != 0) {
            const auto put = [&content](std::int64_t at, std::uint32_t value, int width) {
                for (int b = 0; b < width; ++b)
                    if (at + b < static_cast<std::int64_t>(content.size()))
                        content[static_cast<std::size_t>(at + b)] =
                            static_cast<std::uint8_t>(value >> (8 * b));
            };
            const std::int64_t sizes = expansion_ ? 4 : 0;
            if (expansion_) put(0, 0xFFFFFFFF, 4);
            put(sizes, kMapSize, 4);
            put(sizes + 4, kMapSize, 4);
            put(campaignField(), static_cast<std::uint32_t>(campaign_), 4);
            for (int slot = 0; slot < kSlots; ++slot)
                put(field(slot, kSlotByte), static_cast<std::uint32_t>(slot), 1);
        }
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        if (!out) throw std::runtime_error("SaveFixture: cannot write " + path_);
    }

    ~SaveFixture() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }

    SaveFixture(const SaveFixture&) = delete;
    SaveFixture& operator=(const SaveFixture&) = delete;

    // The byte the fill puts at `offset`: never 0, so a name is "12 bytes" unless set.
    static std::uint8_t patternByte(std::int64_t offset) {
        return static_cast<std::uint8_t>(1 + (offset * 37 + offset / 251) % 255);
    }

    const std::string& path() const { return path_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::int64_t record(int slot) const { return first_ + slot * stride_; }
    std::int64_t field(int slot, std::int64_t offset) const { return record(slot) + offset; }
    bool expansion() const { return expansion_; }
    // The 32-bit campaign field: 0 in a normal game, 1 in a ".GMC", 2 in a ".GXC".
    std::int64_t campaignField() const { return expansion_ ? 666 : 662; }

    void setBytes(std::int64_t offset, const std::vector<std::uint8_t>& bytes) {
        std::fstream file(path_, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(offset);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("SaveFixture: cannot edit " + path_);
    }
    void setByte(std::int64_t offset, std::uint8_t value) { setBytes(offset, {value}); }

    // Up to 12 bytes of `name`, the rest of the field zero.
    void setName(int slot, const std::string& name) {
        std::vector<std::uint8_t> bytes(12, 0);
        for (std::size_t i = 0; i < name.size() && i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(name[i]);
        setBytes(field(slot, kName), bytes);
    }
    void setSkills(int slot, const std::array<int, 4>& skills) {
        std::vector<std::uint8_t> bytes;
        for (int s : skills)
            bytes.push_back(static_cast<std::uint8_t>(s));
        setBytes(field(slot, kSkills), bytes);
    }
    void setCodes(int slot, const std::array<int, 5>& codes) {
        std::vector<std::uint8_t> bytes;
        for (int c : codes)
            bytes.push_back(static_cast<std::uint8_t>(c));
        setBytes(field(slot, kCodes), bytes);
    }
    void setCounts(int slot, const std::array<int, 5>& counts) {
        std::vector<std::uint8_t> bytes;
        for (int c : counts) {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        }
        setBytes(field(slot, kCounts), bytes);
    }
    void setSpells(int slot, const std::array<std::uint8_t, kSpellCount>& spells) {
        setBytes(field(slot, kSpells), std::vector<std::uint8_t>(spells.begin(), spells.end()));
    }

    void setInt32(std::int64_t offset, std::uint32_t value) {
        setBytes(offset,
                 {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
    }

    // The first bytes of a gzip stream: a save of the other game.
    void setGzipMagic() { setBytes(0, {0x1F, 0x8B}); }

    void truncate(std::int64_t length) {
        std::filesystem::resize_file(path_, static_cast<std::uintmax_t>(length));
    }
    void remove() { std::filesystem::remove(path_); }

    std::vector<std::uint8_t> bytes() const { return readFile(path_); }

    // Any file's bytes, for the copies and renamed saves beside a fixture.
    static std::vector<std::uint8_t> readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("SaveFixture: cannot read " + path);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }

private:
    std::int64_t first_ = 0;
    std::int64_t stride_ = 0;
    bool expansion_ = false;
    int campaign_ = 0;
    std::filesystem::path folder_;
    std::string path_;
};

} // namespace testfixture
