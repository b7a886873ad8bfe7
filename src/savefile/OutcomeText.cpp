// SPDX-License-Identifier: MIT
#include "OutcomeText.h"

#include <cstdio>

namespace savefile {

namespace {

// "Its contents are an expansion save's while its name says first release".
const char* ContentsAre(SaveType type) {
    switch (type) {
    case SaveType::OriginalCampaign:
        return "a first-release campaign save's";
    case SaveType::Expansion:
        return "an expansion save's";
    case SaveType::ExpansionCampaign:
        return "an expansion campaign save's";
    case SaveType::Original:
        break;
    }
    return "a first-release save's";
}

const char* NameSays(SaveType type) {
    switch (type) {
    case SaveType::OriginalCampaign:
        return "first-release campaign";
    case SaveType::Expansion:
        return "expansion";
    case SaveType::ExpansionCampaign:
        return "expansion campaign";
    case SaveType::Original:
        break;
    }
    return "first release";
}

std::string RenameTo(const Outcome& outcome) {
    if (!outcome.renameTo.empty()) return outcome.renameTo;
    return IsExpansion(outcome.found.value_or(SaveType::Original)) ? "end in .GX1 to .GX6"
                                                                   : "end in .GM1 to .GM6";
}

// What the failed call was doing, as in "Writing the save failed (flushing it to disk: …)".
const char* Doing(FileOp op) {
    switch (op) {
    case FileOp::Stat:
    case FileOp::Open:
    case FileOp::FStat:
        return "opening it";
    case FileOp::Read:
        return "reading it";
    case FileOp::Write:
        return "writing it";
    case FileOp::Reserve:
        return "reserving the space";
    case FileOp::Sync:
        return "flushing it to disk";
    case FileOp::Close:
        return "closing it";
    case FileOp::MakeDir:
        return "making the folder";
    case FileOp::Remove:
        return "removing it";
    case FileOp::Rename:
        return "naming it";
    case FileOp::Chmod:
        return "setting its permissions";
    case FileOp::List:
        return "listing the folder";
    case FileOp::Lock:
        return "locking it";
    case FileOp::Chown:
        return "keeping its owner";
    }
    return "";
}

// "16777217" -> "16 777 217": a long number in groups of three digits.
std::string Grouped(std::int64_t number) {
    std::string digits = std::to_string(number);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ' ');
    return digits;
}

} // namespace

std::string DescribeOutcome(const Outcome& outcome, bool writing, Reader reader) {
    const std::string& reason = outcome.reason;
    // What to do about a save that changed under the write: a script cannot reopen a window.
    const std::string again = reader == Reader::CommandLine
                                  ? "Run the command again to apply it to the save as it is now."
                                  : "Open it again to see the save as it is now.";
    // Everything refused before a byte was written says so when it was a write.
    const std::string refused = writing ? "; nothing was written." : ".";
    // A copy to put back that cannot be read is the copy's fault: the message is of it.
    if (outcome.ofCopy && outcome.status == Status::CannotOpen)
        return "The copy could not be opened: " + reason + "; nothing was put back.";
    if (outcome.ofCopy && outcome.status == Status::ReadFailed)
        return "The copy could not be read: " + reason + "; nothing was put back.";
    switch (outcome.status) {
    case Status::CannotOpen:
        return std::string("The save could not be opened for ") +
               (writing ? "writing" : "reading") + ": " + reason + ".";
    case Status::NotAFile:
        return "This is " + reason + ", not a save file" + refused;
    case Status::NotHeroes2:
    case Status::UnknownKind:
        return "This file is not a Heroes of Might and Magic II save" + refused;
    case Status::OtherKind: {
        const std::string kinds = std::string("its contents are ") +
                                  ContentsAre(outcome.found.value_or(SaveType::Original)) +
                                  " while its name says " +
                                  NameSays(outcome.named.value_or(SaveType::Original)) +
                                  ": rename it to " + RenameTo(outcome) + ".";
        if (writing) return "Nothing was written: " + kinds;
        // Capitalised in place: "I" + kinds.substr(1) trips GCC 12's false -Wrestrict at -O3.
        std::string sentence = kinds;
        sentence[0] = 'I';
        return sentence;
    }
    case Status::WrongSlot:
        return "Hero record " + std::to_string(outcome.slot) +
               " of this file does not hold its own number: it is damaged or not a " +
               NameSays(outcome.named.value_or(SaveType::Original)) + " save" + refused;
    case Status::TooShort:
        return writing ? "The save file is too short for this hero; nothing was written."
                       : "The save file is too short for its kind.";
    case Status::ReadFailed:
        return "The save could not be read: " + reason + refused;
    case Status::BackupFailed:
        return "Nothing was written: the copy of the save, " + outcome.where +
               ", could not be made (" + Doing(outcome.failedOp) + ": " + reason + ").";
    case Status::WriteFailed:
        return std::string("Writing the save failed (") + Doing(outcome.failedOp) + ": " + reason +
               "); the save is as it was.";
    case Status::CloseFailed:
        if (outcome.failedOp != FileOp::Close)
            return std::string("The changes were written, but flushing the save's folder to disk "
                               "failed (") +
                   Doing(outcome.failedOp) + ": " + reason + ").";
        return "The changes were written, but closing the save failed: " + reason + ".";
    case Status::Damaged:
        return std::string("Writing the save failed (") + Doing(outcome.failedOp) + ": " + reason +
               ") and its old bytes could not be put back (" + outcome.restoreReason +
               "): put back its copy from the Backups folder.";
    case Status::TooLarge:
        // In bytes: a length just past the limit rounds to the limit in MiB.
        return "This file is not a Heroes of Might and Magic II save: it is " +
               Grouped(outcome.size) + " bytes long, and no save is longer than " +
               Grouped(kLongestSave) + " bytes (" + LengthText(kLongestSave) + ")" + refused;
    case Status::NotItsCopy:
        return "This copy is of another kind or length than the save; nothing was put back.";
    case Status::MapUnreadable:
        return "The map of this save could not be read: " + outcome.where +
               (writing ? "; nothing was written." : ".");
    case Status::LinkedFolder: {
        // Appended, not "…" + std::string: that trips GCC 12's false -Wrestrict at -O3.
        std::string sentence = writing ? "Nothing was written: " : "";
        sentence += outcome.where;
        sentence += " is a link, and the editor never keeps copies through a link";
        sentence += writing ? ": make it a folder." : "; its copies are not listed.";
        return sentence;
    }
    case Status::ForeignCopy: {
        std::string sentence = "This copy was made of another save";
        if (!outcome.where.empty()) {
            sentence += ", ";
            sentence += outcome.where;
        }
        sentence += "; nothing was put back.";
        return sentence;
    }
    case Status::Changed:
        return DescribeChange("it", again);
    case Status::Busy:
        return "Another program was writing into the save and did not finish within a few "
               "seconds; nothing was written. Try again in a moment.";
    case Status::Replaced:
        return "Another file took the save's name since it was opened (a copy put back, or the "
               "game saving anew); nothing was written. " +
               again;
    case Status::SameFile:
        return "This copy is the save itself; nothing was put back.";
    case Status::Refused:
    case Status::Invalid:
        // The sentence is the rule's or the parser's own; the caller says what was not done.
        return reason;
    case Status::Ok:
        break;
    }
    return {};
}

std::string DescribeChange(const std::string& what, const std::string& again, bool plural) {
    return "The save was changed by another program since " + what + (plural ? " were" : " was") +
           " read: nothing was written. " + again;
}

std::string LengthText(std::int64_t bytes) {
    static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit < 5) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    if (value == static_cast<double>(static_cast<std::int64_t>(value)))
        std::snprintf(text, sizeof text, "%d %s", static_cast<int>(value), units[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

} // namespace savefile
