// SPDX-License-Identifier: MIT
#include "HeroRecord.h"

#include "LittleEndian.h"
#include "SaveLayout.h"

#include <algorithm>
#include <stdexcept>

namespace savefile {

namespace {

// A primary skill as a sentence names it, in lower case.
Sentence PrimaryName(int index) {
    // Index 3 falls through to knowledge, and so would any other number; callers pass 0 to 3.
    switch (index) {
    case 0:
        return Say("savefile", "attack");
    case 1:
        return Say("savefile", "defence");
    case 2:
        return Say("savefile", "spell power");
    default:
        break;
    }
    return Say("savefile", "knowledge");
}

// The artifact's name, or its number where it has none.
Sentence ArtifactText(int code) {
    // Codes such as 83 have no name, and a refusal that mentions one still needs something to
    // print.
    const std::string_view name = ArtifactName(code);
    if (name.empty()) return Say("savefile", "artifact %1").arg(code);
    return Sentence::Verbatim(std::string(name), Sentence::Kind::Name);
}

Sentence SkillsDisagree() {
    return Say("savefile", "the hero's secondary skills do not agree with their count in the save");
}

Sentence AtMostSkills() {
    return Say("savefile", "a hero knows at most %1 secondary skills").arg(kMaxSecondarySkills);
}

} // namespace

// Static, so the needed length can be known before a record exists; the constructor holds its
// input to the same number.
std::size_t HeroRecord::ByteCount(bool expansion) {
    return static_cast<std::size_t>(
        LayoutOf(expansion ? SaveType::Expansion : SaveType::Original).recordStride);
}

HeroRecord::HeroRecord(std::vector<std::uint8_t> bytes, bool expansion)
    : bytes_(std::move(bytes)), expansion_(expansion) {
    // The getters and setters index the bytes without a check of their own, so the exact length
    // must hold from here on. The test reads the member because the parameter has already been
    // moved from.
    if (bytes_.size() != ByteCount(expansion))
        throw std::invalid_argument("HeroRecord: a hero record has " +
                                    std::to_string(ByteCount(expansion)) + " bytes");
}

// Offsets count from the hero's name, but the bytes begin ten earlier: offset -10 is index 0 and
// the level at 51 is index 61.
std::size_t HeroRecord::at(std::int32_t offset) const {
    return static_cast<std::size_t>(offset - kRecordStartOffset);
}

// Extends the sign from the field's own width, so a single byte 0xFF reads as -1, the value for an
// empty artifact slot or no owner.
int HeroRecord::signedField(std::int32_t offset, int width) const {
    return static_cast<int>(GetNumber(bytes_, at(offset), width, true));
}

std::int64_t HeroRecord::number(std::int32_t offset, int width, bool isSigned) const {
    return GetNumber(bytes_, at(offset), width, isSigned);
}

// Writes the bare field without the rules of the named setters; experience written this way leaves
// the level as it was.
void HeroRecord::putNumber(std::int32_t offset, int width, std::int64_t value) {
    putField(offset, width, value);
}

// Keeps just the low `width` bytes, so -1 in one byte becomes 0xFF and a value that is too large
// would be cut silently. The setters therefore check their ranges first.
void HeroRecord::putField(std::int32_t offset, int width, std::int64_t value) {
    PutNumber(bytes_, at(offset), width, value);
}

int HeroRecord::spellPoints() const {
    return signedField(kSpellPointsOffset, 2);
}
int HeroRecord::slotNumber() const {
    return signedField(kSlotByteOffset, 1);
}
int HeroRecord::owner() const {
    return signedField(kOwnerOffset, 1);
}
int HeroRecord::heroClass() const {
    return signedField(kClassOffset, 1);
}
std::int64_t HeroRecord::experience() const {
    return signedField(kExperienceOffset, 4);
}
int HeroRecord::level() const {
    return signedField(kLevelOffset, 2);
}

std::string HeroRecord::name() const {
    std::string text;
    // The length limit ends a name that fills its whole field and has no zero.
    for (std::int32_t i = 0; i < kNameLength; ++i) {
        const std::uint8_t byte = bytes_[at(kNameOffset + i)];
        if (byte == 0) break;
        text += static_cast<char>(byte);
    }
    return text;
}

// Read unsigned, unlike most one-byte fields here, so 0xFF is 255 and not -1.
int HeroRecord::primarySkill(int index) const {
    return static_cast<int>(number(kAttackOffset + index, 1, false));
}

int HeroRecord::creatureCode(int armySlot) const {
    return static_cast<int>(number(kCreatureCodesOffset + armySlot, 1, false));
}

int HeroRecord::creatureCount(int armySlot) const {
    // Each count takes two bytes, so army slot 3 starts six bytes into the field.
    return static_cast<int>(number(kCountsOffset + 2 * armySlot, 2, false));
}

int HeroRecord::skillLevel(int skill) const {
    return signedField(kSkillLevelsOffset + skill, 1);
}
int HeroRecord::skillOrder(int skill) const {
    return signedField(kSkillOrderOffset + skill, 1);
}
int HeroRecord::skillsKnown() const {
    return signedField(kSkillsKnownOffset, 4);
}

bool HeroRecord::hasSpell(int index) const {
    return bytes_[at(kSpellAreaOffset + index)] != 0;
}

int HeroRecord::artifact(int slot) const {
    return signedField(kArtifactsOffset + slot, 1);
}

// In a first-release record these offsets lie past the end: offset 226 is index 236, and the
// record has 236 bytes. The flag must be tested before the read.
int HeroRecord::scrollSpell(int slot) const {
    return expansion_ ? signedField(kScrollSpellsOffset + slot, 1) : -1;
}

// Collects the skills with a non-zero level by index and then sorts them by their stored order. It
// also works on a record whose skill fields disagree; skills with equal order numbers then stay in
// index order.
std::vector<SecondarySkill> HeroRecord::secondarySkills() const {
    std::vector<SecondarySkill> known;
    for (int skill = 0; skill < kSecondarySkillKinds; ++skill)
        if (skillLevel(skill) != 0) known.push_back({skill, skillLevel(skill)});
    std::stable_sort(known.begin(), known.end(), [this](const auto& a, const auto& b) {
        return skillOrder(a.skill) < skillOrder(b.skill);
    });
    return known;
}

// Distinct orders within 1 to count, together with exactly count known skills, can only be the
// numbers 1 to count. With a count of 3, orders 1, 2, 2 fail on the repeat, and orders 1, 3 fail
// at the end because just two skills are known.
bool HeroRecord::secondarySkillsConsistent() const {
    const int count = skillsKnown();
    // Must come first: it bounds the order numbers that index `orderSeen` below.
    if (count < 0 || count > kMaxSecondarySkills) return false;
    std::array<bool, kMaxSecondarySkills + 1> orderSeen{};
    int known = 0;
    for (int skill = 0; skill < kSecondarySkillKinds; ++skill) {
        const int level = skillLevel(skill);
        const int order = skillOrder(skill);
        if (level < 0 || level > kExpertLevel) return false;
        if (level == 0) {
            // An unknown skill must not keep an order number, or the renumbering in
            // setSecondarySkill would shift it as if it were known.
            if (order != 0) return false;
            continue;
        }
        ++known;
        if (order < 1 || order > count || orderSeen[static_cast<std::size_t>(order)]) return false;
        orderSeen[static_cast<std::size_t>(order)] = true;
    }
    return known == count;
}

Outcome HeroRecord::setPrimarySkill(int index, int value) {
    if (index < 0 || index > 3) return Refused(Say("savefile", "no such primary skill"));
    // Typed values stop at 99, but artifact bonuses may still carry a skill up to 127 through
    // applyBonus.
    if (value < 0 || value > kMaxTypedPrimarySkill)
        return Refused(Say("savefile", "%1 must be 0 to %2")
                           .arg(PrimaryName(index))
                           .arg(kMaxTypedPrimarySkill));
    putField(kAttackOffset + index, 1, value);
    return {};
}

// Not tied to knowledge: the cap of ten points for each knowledge is applied just when setArtifact
// takes an artifact off.
Outcome HeroRecord::setSpellPoints(int value) {
    if (value < 0 || value > kMaxSpellPoints)
        return Refused(Say("savefile", "spell points must be 0 to %1").arg(kMaxSpellPoints));
    putField(kSpellPointsOffset, 2, value);
    return {};
}

Outcome HeroRecord::setExperience(std::int64_t value) {
    // Checked while the value still has 64 bits; once cut to four bytes, 4294967301 would pass as
    // 5.
    if (value < 0 || value > kMaxExperience)
        return Refused(Say("savefile", "experience must be 0 to %1").arg(kMaxExperience));
    putField(kExperienceOffset, 4, value);
    // The level is a stored field of its own, so it has to be written with every change of
    // experience; 22101 writes level 13.
    putField(kLevelOffset, 2, LevelForExperience(value));
    return {};
}

// Handles three cases: learning a skill, forgetting one, and moving between levels 1 and 3, which
// leaves the order and the count alone.
Outcome HeroRecord::setSecondarySkill(int skill, int level) {
    if (skill < 0 || skill >= kSecondarySkillKinds)
        return Refused(Say("savefile", "no such secondary skill"));
    if (level < 0 || level > kExpertLevel)
        return Refused(
            Say("savefile", "a secondary skill's level must be 0 to %1").arg(kExpertLevel));
    // The steps below trust the count and the orders, so a record in which they disagree is
    // refused even when the requested level is already set.
    if (!secondarySkillsConsistent()) return Refused(SkillsDisagree());
    const int current = skillLevel(skill);
    const int count = skillsKnown();
    if (current == level) return {};
    if (current == 0) {
        if (count >= kMaxSecondarySkills) return Refused(AtMostSkills());
        // The new skill goes last: with three known it gets order 4 and the count becomes 4.
        putField(kSkillOrderOffset + skill, 1, count + 1);
        putField(kSkillsKnownOffset, 4, count + 1);
    } else if (level == 0) {
        const int order = skillOrder(skill);
        // Closes the gap by moving later skills up. Removing the second of three turns order 3
        // into 2 and leaves a count of 2. The removed skill's own number is not greater than
        // itself, so it stays put until it is cleared below.
        for (int other = 0; other < kSecondarySkillKinds; ++other)
            if (skillOrder(other) > order)
                putField(kSkillOrderOffset + other, 1, skillOrder(other) - 1);
        putField(kSkillOrderOffset + skill, 1, 0);
        putField(kSkillsKnownOffset, 4, count - 1);
    }
    putField(kSkillLevelsOffset + skill, 1, level);
    return {};
}

// Checks the whole list before the first write, so a refusal leaves the record unchanged. The old
// fields need not agree, since all three are rewritten; this also makes it usable where
// setSecondarySkill refuses.
Outcome HeroRecord::setSecondarySkills(const std::vector<SecondarySkill>& skills) {
    if (skills.size() > static_cast<std::size_t>(kMaxSecondarySkills))
        return Refused(AtMostSkills());
    std::array<bool, kSecondarySkillKinds> listed{};
    for (const SecondarySkill& s : skills) {
        // The range test has to precede the use of the skill as an index into `listed`.
        if (s.skill < 0 || s.skill >= kSecondarySkillKinds)
            return Refused(Say("savefile", "no such secondary skill"));
        if (s.level < 1 || s.level > kExpertLevel)
            return Refused(Say("savefile", "a known secondary skill's level must be 1 to %1")
                               .arg(kExpertLevel));
        if (listed[static_cast<std::size_t>(s.skill)])
            return Refused(Say("savefile", "%1 is listed twice")
                               .name(kSecondarySkillNames[static_cast<std::size_t>(s.skill)]));
        listed[static_cast<std::size_t>(s.skill)] = true;
    }
    // Clears every skill first, so those missing from the list end up with neither a level nor an
    // order.
    for (int skill = 0; skill < kSecondarySkillKinds; ++skill) {
        putField(kSkillLevelsOffset + skill, 1, 0);
        putField(kSkillOrderOffset + skill, 1, 0);
    }
    int order = 0;
    for (const SecondarySkill& s : skills) {
        putField(kSkillLevelsOffset + s.skill, 1, s.level);
        putField(kSkillOrderOffset + s.skill, 1, ++order);
    }
    // After the loop `order` equals the list's length; an empty list stores 0 and the hero knows
    // no skill.
    putField(kSkillsKnownOffset, 4, order);
    return {};
}

// Adds the bonus for a sign of +1 and takes it off for -1. All four results are checked before any
// is written, so a refusal changes nothing.
Outcome HeroRecord::applyBonus(const SkillBonus& bonus, int sign, int code) {
    for (int i = 0; i < 4; ++i) {
        if (bonus[static_cast<std::size_t>(i)] == 0) continue; // an untouched skill may be odd
        const int value = primarySkill(i) + sign * bonus[static_cast<std::size_t>(i)];
        // Both ends matter for either sign, as bonuses can be negative: giving code 89 to a hero
        // with spell power 1 would reach -1 and is refused.
        if (value < 0 || value > kMaxPrimarySkill)
            return Refused((sign > 0 ? Say("savefile", "giving %1 would take %2 to %3 (0 to %4)")
                                     : Say("savefile", "taking %1 would take %2 to %3 (0 to %4)"))
                               .arg(ArtifactText(code))
                               .arg(PrimaryName(i))
                               .arg(value)
                               .arg(kMaxPrimarySkill));
    }
    // A skill without a bonus is written back as it was, so a stored 200 that the check skipped
    // stays 200.
    for (int i = 0; i < 4; ++i)
        putField(kAttackOffset + i, 1, primarySkill(i) + sign * bonus[static_cast<std::size_t>(i)]);
    return {};
}

Outcome HeroRecord::setArtifact(int slot, int code, int spell) {
    if (slot < 0 || slot >= kArtifactSlotCount)
        return Refused(Say("savefile", "no such artifact slot"));
    // The empty value must be let through separately because ArtifactKnown answers false for it.
    if (code != kNoArtifact && !ArtifactKnown(code, expansion_))
        return Refused(Say("savefile", "%1 is no artifact of %2")
                           .arg(code)
                           .arg(expansion_ ? Say("savefile", "the expansion")
                                           : Say("savefile", "the first release")));
    const bool scroll = code == kSpellScroll;
    if (scroll && (spell < 0 || spell >= kSpellCount))
        return Refused(Say("savefile", "a Spell Scroll needs its spell"));
    // A spell passed along with any other artifact is ignored; -1 is also what the comparison
    // below expects for a slot without a scroll.
    if (!scroll) spell = -1;
    const int old = artifact(slot);
    // Both parts must match: a scroll that gets a different spell is a real change although its
    // code stays the same.
    if (old == code && scrollSpell(slot) == spell) return {};

    // All or nothing: work on a copy and keep it only when every step is allowed.
    HeroRecord edited = *this;
    if (old != kNoArtifact) {
        // The old bonus comes off before the new one goes on. With attack 127, swapping code 1
        // (+12) for code 95 (+5) passes through 115 to 120; the other way round it would reach 132
        // and be refused.
        if (Outcome refused = edited.applyBonus(ArtifactBonus(old), -1, old); !refused.ok())
            return refused;
        // The game lowers the spell points whenever it takes an artifact away.
        const int cap = 10 * edited.knowledge();
        // Uses the knowledge left before the new artifact counts. Going from +2 to +3 knowledge at
        // a total of 5 passes through 3, so 50 spell points drop to 30 and stay there although
        // knowledge ends at 6.
        if (edited.spellPoints() > cap) edited.putField(kSpellPointsOffset, 2, cap);
    }
    if (code != kNoArtifact)
        if (Outcome refused = edited.applyBonus(ArtifactBonus(code), +1, code); !refused.ok())
            return refused;
    // Emptying the slot stores -1 as the byte 0xFF.
    edited.putField(kArtifactsOffset + slot, 1, code);
    // The scroll byte only means something beside a scroll; other slots keep theirs.
    if (expansion_ && (scroll || old == kSpellScroll))
        edited.putField(kScrollSpellsOffset + slot, 1, spell);
    *this = std::move(edited);
    return {};
}

Outcome HeroRecord::addArtifact(int code, int spell) {
    // Without this test, an empty slot would be filled with nothing and the call would report
    // success.
    if (code == kNoArtifact) return Refused(Say("savefile", "no artifact given"));
    // Does not look for the code in other slots, so a hero can hold the same artifact twice. The
    // bonus and range rules are those of setArtifact.
    for (int slot = 0; slot < kArtifactSlotCount; ++slot)
        if (artifact(slot) == kNoArtifact) return setArtifact(slot, code, spell);
    return Refused(Say("savefile", "all %1 artifact slots are taken").arg(kArtifactSlotCount));
}

Outcome HeroRecord::removeArtifact(int code) {
    // The empty value would otherwise match the first free slot and count as removed.
    if (code == kNoArtifact) return Refused(Say("savefile", "no artifact given"));
    for (int slot = 0; slot < kArtifactSlotCount; ++slot)
        if (artifact(slot) == code) return setArtifact(slot, kNoArtifact);
    return Refused(Say("savefile", "the hero holds no %1").arg(ArtifactText(code)));
}

// Keys and captions share one index, which also picks the mask in visitedOnce and visitAgain, so
// both lists must keep the order of the stored masks.
const std::array<std::string_view, kVisitOnceKinds> kVisitOnceKeys{
    "gazebos",          "forts",   "witchDoctors", "mercenaryCamps", "standingStones",
    "treesOfKnowledge", "xanadus",
};
const std::array<std::string_view, kVisitOnceKinds> kVisitOnceCaptions{
    "Gazebos",         "Forts",           "Witch doctors' huts",
    "Mercenary camps", "Standing stones", "Trees of knowledge",
    "Xanadus",
};

// The match is exact and minds capitals: "witchDoctors" gives 2 and "witchdoctors" gives -1.
int VisitOnceKindByKey(std::string_view key) {
    for (int kind = 0; kind < kVisitOnceKinds; ++kind)
        if (kVisitOnceKeys[static_cast<std::size_t>(kind)] == key) return kind;
    return -1;
}

std::int32_t HeroRecord::movementLeft() const {
    return signedField(kMovementLeftOffset, 4);
}

bool HeroRecord::groupedFormation() const {
    return (GetLE(bytes_, at(kVisitedFlagsOffset), 4) & kGroupedFormationBit) != 0;
}

std::uint32_t HeroRecord::visitedOnce(int kind) const {
    // Each kind has a four-byte mask, so kind 2 starts eight bytes in, at offset 69 from the name.
    return GetLE(bytes_, at(kVisitedOnceOffset + 4 * kind), 4);
}

Outcome HeroRecord::setMovementLeft(std::int64_t value) {
    if (value < 0 || value > kMaxMovementLeft)
        return Refused(Say("savefile", "movement left must be 0 to %1").arg(kMaxMovementLeft));
    putField(kMovementLeftOffset, 4, value);
    return {};
}

Outcome HeroRecord::setGroupedFormation(bool grouped) {
    // Reads the whole word first, because the other bits have to be written back unchanged: 0x8003
    // becomes 0x0003 when the formation is switched off.
    const std::uint32_t flags = GetLE(bytes_, at(kVisitedFlagsOffset), 4);
    putField(kVisitedFlagsOffset, 4,
             grouped ? flags | kGroupedFormationBit : flags & ~kGroupedFormationBit);
    return {};
}

// Zeroes the whole mask of the kind, so it cannot release a single object; the masks of the other
// kinds are untouched.
Outcome HeroRecord::visitAgain(int kind) {
    if (kind < 0 || kind >= kVisitOnceKinds)
        return Refused(Say("savefile", "no such kind of object"));
    putField(kVisitedOnceOffset + 4 * kind, 4, 0);
    return {};
}

} // namespace savefile
