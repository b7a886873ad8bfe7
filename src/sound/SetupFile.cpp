#include "SetupFile.h"

#include <cstdio>
#include <memory>

namespace sound::setupfile {
namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
} // namespace

std::string ReadSaveFolder(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), kFolderOffset, SEEK_SET) != 0) return {};
    std::string folder;
    bool ended = false; // a zero byte ends the text; the read still stops at 0xFF or 255 bytes
    for (int i = 0; i < kMaxFolderLength; ++i) {
        const int c = std::fgetc(file.get());
        if (c == EOF || c == 0xFF) break;
        if (c == 0) ended = true;
        if (!ended) folder.push_back(static_cast<char>(c));
    }
    return folder;
}

std::optional<std::array<int, kSettingByteCount>> ReadSettingBytes(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::array<int, kSettingByteCount> bytes{};
    for (int& b : bytes)
        b = std::fgetc(file.get()); // EOF is -1
    // A name that opens but cannot be read (a folder called so, say) is as good as missing.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool WriteSettings(const std::string& path,
                   const std::array<std::uint8_t, kSettingByteCount>& bytes,
                   const std::string& folder) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    ok = ok && std::fwrite(folder.data(), 1, folder.size(), file.get()) == folder.size();
    return std::fclose(file.release()) == 0 && ok;
}

} // namespace sound::setupfile
