#include "SaveLayout.h"

#include <array>
#include <cstddef>

namespace savefile {

namespace {

struct KindEntry {
    std::string_view extension; // upper case, with the dot
    HeroTableLayout layout;
};

constexpr HeroTableLayout kCampaignExpansion{2042, 250};
constexpr HeroTableLayout kCampaignOriginal{2285, 236};
constexpr HeroTableLayout kScenarioExpansion{1963, 250};
constexpr HeroTableLayout kScenarioOriginal{1958, 236};

// The one table of kinds; checked in this order, each extension compared whole.
constexpr std::array<KindEntry, 14> kKinds{{
    {".GXC", kCampaignExpansion},
    {".GMC", kCampaignOriginal},
    {".GX1", kScenarioExpansion},
    {".GX2", kScenarioExpansion},
    {".GX3", kScenarioExpansion},
    {".GX4", kScenarioExpansion},
    {".GX5", kScenarioExpansion},
    {".GX6", kScenarioExpansion},
    {".GM1", kScenarioOriginal},
    {".GM2", kScenarioOriginal},
    {".GM3", kScenarioOriginal},
    {".GM4", kScenarioOriginal},
    {".GM5", kScenarioOriginal},
    {".GM6", kScenarioOriginal},
}};

// Names come from the game's own (DOS) world, so "\" and ":" end a folder or drive part;
// an extension is what follows the last "." as long as neither comes after it.
std::string_view Extension(std::string_view fileName) {
    const std::size_t last = fileName.find_last_of(".\\:");
    if (last == std::string_view::npos || fileName[last] != '.') return {};
    return fileName.substr(last);
}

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

bool GetHeroTableLayout(std::string_view fileName, HeroTableLayout& layout) {
    const std::string_view extension = Extension(fileName);
    if (extension.empty()) return true;
    for (const KindEntry& kind : kKinds) {
        if (EqualsUpperAscii(extension, kind.extension)) {
            layout = kind.layout;
            return false;
        }
    }
    return true;
}

std::int32_t RecordOffset(const HeroTableLayout& layout, int slot) {
    // 32-bit arithmetic as the offsets are defined; done unsigned so a wild slot wraps
    // instead of being undefined.
    const std::uint32_t offset =
        static_cast<std::uint32_t>(layout.firstRecordOffset) +
        static_cast<std::uint32_t>(slot) * static_cast<std::uint32_t>(layout.recordStride);
    return static_cast<std::int32_t>(offset);
}

std::int32_t FieldOffset(const HeroTableLayout& layout, int slot, std::int32_t fieldOffset) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(RecordOffset(layout, slot)) +
                                     static_cast<std::uint32_t>(fieldOffset));
}

} // namespace savefile
