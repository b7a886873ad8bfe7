// SPDX-License-Identifier: MIT
#include "PlayerRecord.h"

#include "LittleEndian.h"

#include <stdexcept>
#include <string>

namespace savefile {

const std::array<std::string_view, kResourceCount> kResourceNames{
    "wood", "mercury", "ore", "sulfur", "crystal", "gems", "gold",
};

const std::array<std::string_view, kColourCount> kColourNames{
    "Blue", "Green", "Red", "Yellow", "Orange", "Purple",
};

// Any index other than gold's gets 99,999, one outside the table included, so a caller has to
// check the index itself, as setResource does first.
std::int32_t MaxResource(int resource) {
    return resource == kGold ? kMaxGold : kMaxOtherResource;
}

PlayerRecord::PlayerRecord(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    // The length is tested once, on the member because the parameter has been moved from. No
    // method resizes bytes_, so the fixed offsets stay inside the record.
    if (bytes_.size() != static_cast<std::size_t>(kPlayerRecordSize))
        throw std::invalid_argument("PlayerRecord: a player record has 207 bytes");
}

int PlayerRecord::colour() const {
    // Read unsigned: 0xFF arrives as 255, and like every value from 6 up it becomes -1.
    const int colour = static_cast<int>(GetLE(bytes_, kColourOffset, 1));
    return colour < kColourCount ? colour : -1;
}

// Resource 6, gold, lies at 143 + 24 = 167. The index is not checked here.
std::int32_t PlayerRecord::resource(int resource) const {
    return static_cast<std::int32_t>(number(kResourcesOffset + 4 * resource, 4, true));
}

std::int64_t PlayerRecord::number(std::int32_t offset, int width, bool isSigned) const {
    return GetNumber(bytes_, static_cast<std::size_t>(offset), width, isSigned);
}

// Stores without a range check; the limits are kept by the setters.
void PlayerRecord::putNumber(std::int32_t offset, int width, std::int64_t value) {
    PutNumber(bytes_, static_cast<std::size_t>(offset), width, value);
}

Outcome PlayerRecord::setResource(int resource, std::int64_t value) {
    if (resource < 0 || resource >= kResourceCount)
        return Refused(Say("savefile", "no such resource"));
    // Compared while still 64 bits wide, before the value is cut to four bytes.
    if (value < 0 || value > MaxResource(resource))
        return Refused(Say("savefile", "%1 must be 0 to %2")
                           .name(kResourceNames[static_cast<std::size_t>(resource)])
                           .arg(MaxResource(resource)));
    putNumber(kResourcesOffset + 4 * resource, 4, value);
    return {};
}

int PlayerRecord::puzzleBonus() const {
    return static_cast<int>(number(kPuzzleBonusOffset, 1, true));
}

Outcome PlayerRecord::setPuzzleBonus(std::int64_t value) {
    // The limit of 48 fits a signed byte, so puzzleBonus reads back what was stored.
    if (value < 0 || value > kMaxPuzzleBonus)
        return Refused(Say("savefile", "bonus puzzle pieces must be 0 to %1").arg(kMaxPuzzleBonus));
    putNumber(kPuzzleBonusOffset, 1, value);
    return {};
}

} // namespace savefile
