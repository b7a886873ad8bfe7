// SPDX-License-Identifier: MIT
#include "OutcomeText.h"

#include <cstdio>

namespace savefile {

namespace {

// "Its contents are an expansion save's while its name says first release".
Sentence ContentsAre(SaveType type) {
    // No default case, so a compiler that checks switches over enums can point out a SaveType
    // added later. Original leaves the switch and takes the final return.
    switch (type) {
    case SaveType::OriginalCampaign:
        return Say("savefile", "a first-release campaign save's");
    case SaveType::Expansion:
        return Say("savefile", "an expansion save's");
    case SaveType::ExpansionCampaign:
        return Say("savefile", "an expansion campaign save's");
    case SaveType::Original:
        break;
    }
    return Say("savefile", "a first-release save's");
}

// The same kinds as in ContentsAre, but as bare words, because they stand after "its name says"
// and also inside "not a %2 save".
Sentence NameSays(SaveType type) {
    switch (type) {
    case SaveType::OriginalCampaign:
        return Say("savefile", "first-release campaign");
    case SaveType::Expansion:
        return Say("savefile", "expansion");
    case SaveType::ExpansionCampaign:
        return Say("savefile", "expansion campaign");
    case SaveType::Original:
        break;
    }
    return Say("savefile", "first release");
}

// "rename it to %1": a name, or which endings it may have.
Sentence RenameTo(const Outcome& outcome) {
    // An exact name, where one is known, is inserted as system text and not translated.
    if (!outcome.renameTo.empty())
        return Sentence::Verbatim(outcome.renameTo, Sentence::Kind::System);
    // With no known name the advice gives the range of endings, chosen by what the contents are
    // and not by what the name says. An unset `found` counts as a first-release save.
    return IsExpansion(outcome.found.value_or(SaveType::Original))
               ? Say("savefile", "end in .GX1 to .GX6")
               : Say("savefile", "end in .GM1 to .GM6");
}

// What the failed call was doing, as in "Writing the save failed (flushing it to disk: …)".
Sentence Doing(FileOp op) {
    // Opening and both ways of asking for a file's state share one phrase, since to a reader they
    // are all part of opening it. The results are fragments meant for the brackets of a longer
    // sentence.
    switch (op) {
    case FileOp::Stat:
    case FileOp::Open:
    case FileOp::FStat:
        return Say("savefile", "opening it");
    case FileOp::Read:
        return Say("savefile", "reading it");
    case FileOp::Write:
        return Say("savefile", "writing it");
    case FileOp::Reserve:
        return Say("savefile", "reserving the space");
    case FileOp::Sync:
        return Say("savefile", "flushing it to disk");
    case FileOp::Close:
        return Say("savefile", "closing it");
    case FileOp::MakeDir:
        return Say("savefile", "making the folder");
    case FileOp::Remove:
        return Say("savefile", "removing it");
    case FileOp::Rename:
        return Say("savefile", "naming it");
    case FileOp::Chmod:
        return Say("savefile", "setting its permissions");
    case FileOp::List:
        return Say("savefile", "listing the folder");
    case FileOp::Lock:
        return Say("savefile", "locking it");
    case FileOp::Chown:
        return Say("savefile", "keeping its owner");
    }
    // Reached only by a value that has no case above; the fragment is then empty.
    return {};
}

// "16777217" -> "16 777 217": a long number in groups of three digits.
std::string Grouped(std::int64_t number) {
    std::string digits = std::to_string(number);
    // Works from the right, so an insertion does not shift the places still to come. For
    // "16777217" the spaces go in at 5 and then at 2. The position is signed because it drops
    // below zero for short numbers, and stopping at 0 keeps "500" from getting a leading space.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ' ');
    return digits;
}

// The sentence a write and a read say in two forms: "...; nothing was written." and "...".
Sentence Either(bool writing, Sentence written, Sentence read) {
    // Both sentences are built before one is chosen, and the caller fills in the arguments
    // afterwards. The two forms therefore need the same placeholders with the same meaning.
    return writing ? std::move(written) : std::move(read);
}

} // namespace

// Turns an outcome into one sentence for the reader. `writing` picks between the two forms where a
// status can come from a read or a write, and `reader` changes only the advice on what to do next.
// Arguments fill %1, %2 and %3 in the order of the calls, whether they are given by arg or by
// system, so those calls cannot be reordered freely.
Sentence TellOutcome(const Outcome& outcome, bool writing, Reader reader) {
    const std::string& reason = outcome.reason;
    // What to do about a save that changed under the write: a script cannot reopen a window.
    Sentence again =
        reader == Reader::CommandLine
            ? Say("savefile", "Run the command again to apply it to the save as it is now.")
            : Say("savefile", "Open it again to see the save as it is now.");
    // A copy to put back that cannot be read is the copy's fault: the message is of it.
    if (outcome.ofCopy && outcome.status == Status::CannotOpen)
        return Say("savefile", "The copy could not be opened: %1; nothing was put back.")
            .system(reason);
    // This and the test above have to come before the switch, whose cases for the same statuses
    // would blame the save. Other statuses of a copy go on to the switch.
    if (outcome.ofCopy && outcome.status == Status::ReadFailed)
        return Say("savefile", "The copy could not be read: %1; nothing was put back.")
            .system(reason);
    // Everything refused before a byte was written says so when it was a write.
    switch (outcome.status) {
    case Status::CannotOpen:
        return Either(writing, Say("savefile", "The save could not be opened for writing: %1."),
                      Say("savefile", "The save could not be opened for reading: %1."))
            .system(reason);
    case Status::NotAFile:
        return Either(writing, Say("savefile", "This is %1, not a save file; nothing was written."),
                      Say("savefile", "This is %1, not a save file."))
            .system(reason);
    // An unknown ending and foreign contents are told in the same words.
    case Status::NotHeroes2:
    case Status::UnknownKind:
        return Either(
            writing,
            Say("savefile",
                "This file is not a Heroes of Might and Magic II save; nothing was written."),
            Say("savefile", "This file is not a Heroes of Might and Magic II save."));
    // Contents of an expansion save under a first-release name, with no new name known, read: "Its
    // contents are an expansion save's while its name says first release: rename it to end in .GX1
    // to .GX6."
    case Status::OtherKind:
        return Either(
                   writing,
                   Say("savefile",
                       "Nothing was written: its contents are %1 while its name says %2: rename "
                       "it to %3."),
                   Say("savefile", "Its contents are %1 while its name says %2: rename it to %3."))
            .arg(ContentsAre(outcome.found.value_or(SaveType::Original)))
            .arg(NameSays(outcome.named.value_or(SaveType::Original)))
            .arg(RenameTo(outcome));
    case Status::WrongSlot:
        return Either(writing,
                      Say("savefile",
                          "Hero record %1 of this file does not hold its own number: it is damaged "
                          "or not a %2 save; nothing was written."),
                      Say("savefile",
                          "Hero record %1 of this file does not hold its own number: it is damaged "
                          "or not a %2 save."))
            .arg(outcome.slot)
            .arg(NameSays(outcome.named.value_or(SaveType::Original)));
    // Here the two forms differ in more than their ending: a write speaks of the hero, a read of
    // the kind of save.
    case Status::TooShort:
        return Either(
            writing,
            Say("savefile", "The save file is too short for this hero; nothing was written."),
            Say("savefile", "The save file is too short for its kind."));
    case Status::ReadFailed:
        return Either(writing,
                      Say("savefile", "The save could not be read: %1; nothing was written."),
                      Say("savefile", "The save could not be read: %1."))
            .system(reason);
    // `writing` is not consulted here, nor for the next three statuses: they arise only from a
    // write, and their sentences say themselves what became of the save.
    case Status::BackupFailed:
        return Say("savefile", "Nothing was written: the copy of the save, %1, could not be made "
                               "(%2: %3).")
            .system(outcome.where)
            .arg(Doing(outcome.failedOp))
            .system(reason);
    case Status::WriteFailed:
        return Say("savefile", "Writing the save failed (%1: %2); the save is as it was.")
            .arg(Doing(outcome.failedOp))
            .system(reason);
    // One status covers two late failures, told apart by the call that failed. Anything other than
    // Close is told as a failure to flush the save's folder. Both sentences begin by saying that
    // the changes were written, so the reader does not repeat the edit.
    case Status::CloseFailed:
        if (outcome.failedOp != FileOp::Close)
            return Say("savefile", "The changes were written, but flushing the save's folder to "
                                   "disk failed (%1: %2).")
                .arg(Doing(outcome.failedOp))
                .system(reason);
        return Say("savefile", "The changes were written, but closing the save failed: %1.")
            .system(reason);
    // Two failures are told at once: `failedOp` and `reason` belong to the write, `restoreReason`
    // to the attempt to undo it.
    case Status::Damaged:
        return Say("savefile", "Writing the save failed (%1: %2) and its old bytes could not be "
                               "put back (%3): put back its copy from the Backups folder.")
            .arg(Doing(outcome.failedOp))
            .system(reason)
            .system(outcome.restoreReason);
    case Status::TooLarge:
        // In bytes: a length just past the limit rounds to the limit in MiB.
        return Either(writing,
                      Say("savefile",
                          "This file is not a Heroes of Might and Magic II save: it is %1 bytes "
                          "long, and no save is longer than %2 bytes (%3); nothing was written."),
                      Say("savefile",
                          "This file is not a Heroes of Might and Magic II save: it is %1 bytes "
                          "long, and no save is longer than %2 bytes (%3)."))
            .arg(Grouped(outcome.size))
            .arg(Grouped(kLongestSave))
            .arg(LengthText(kLongestSave));
    case Status::NotItsCopy:
        return Say("savefile",
                   "This copy is of another kind or length than the save; nothing was put back.");
    // The translatable sentence is preferred, and `where` is the fallback when `why` was not
    // filled in. Both say where the walk through the map failed.
    case Status::MapUnreadable: {
        Sentence where = outcome.why.empty() ? Sentence::Verbatim(outcome.where) : outcome.why;
        return Either(writing,
                      Say("savefile",
                          "The map of this save could not be read: %1; nothing was written."),
                      Say("savefile", "The map of this save could not be read: %1."))
            .arg(std::move(where));
    }
    // The reading form speaks of copies that are not listed, because a read meets the link while
    // listing them. %1 stands at a different place in each form but means the same folder.
    case Status::LinkedFolder:
        return Either(writing,
                      Say("savefile",
                          "Nothing was written: %1 is a link, and the editor never keeps copies "
                          "through a link: make it a folder."),
                      Say("savefile",
                          "%1 is a link, and the editor never keeps copies through a link; its "
                          "copies are not listed."))
            .system(outcome.where);
    case Status::ForeignCopy:
        // The test is on `where`, so an outcome that sets only `why` gets the shorter sentence.
        if (outcome.where.empty())
            return Say("savefile", "This copy was made of another save; nothing was put back.");
        // A save's path as it is, or which save in words of ours.
        return Say("savefile", "This copy was made of another save, %1; nothing was put back.")
            .arg(outcome.why.empty() ? Sentence::Verbatim(outcome.where, Sentence::Kind::System)
                                     : outcome.why);
    // `again` is a complete sentence placed after this one. It is moved from here and in Replaced,
    // which is fine because only one case runs in a call.
    case Status::Changed:
        return Say("savefile",
                   "The save was changed by another program since it was read: nothing was "
                   "written. %1")
            .arg(std::move(again));
    case Status::Busy:
        return Say("savefile", "Another program was writing into the save and did not finish "
                               "within a few seconds; nothing was written. Try again in a moment.");
    case Status::Replaced:
        return Say("savefile", "Another file took the save's name since it was opened (a copy "
                               "put back, or the game saving anew); nothing was written. %1")
            .arg(std::move(again));
    case Status::SameFile:
        return Say("savefile", "This copy is the save itself; nothing was put back.");
    case Status::Refused:
    // `reason` is the fallback for an outcome made without a sentence, such as one from
    // Outcome::Of. It is plain text and is shown as it stands.
    case Status::Invalid:
        // The sentence is the rule's or the parser's own; the caller says what was not done.
        return outcome.why.empty() ? Sentence::Verbatim(reason) : outcome.why;
    // Success has nothing to tell, so the result is an empty sentence.
    case Status::Ok:
        break;
    }
    return {};
}

// The English text of the same sentence, so the two functions cannot drift apart in their wording.
std::string DescribeOutcome(const Outcome& outcome, bool writing, Reader reader) {
    return TellOutcome(outcome, writing, reader).english();
}

// Gives a length in the largest binary unit that keeps the number at 1 or more, with a decimal
// only where it is needed: 1536 becomes "1.5 KiB" and 1048576 becomes "1 MiB".
std::string LengthText(std::int64_t bytes) {
    static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    // Lengths under 1024 are given exactly, and only 1 takes the singular: "0 bytes", "1 byte", "2
    // bytes".
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    // `unit` stops at 5, the last entry of `units`. The first division has already been made
    // above, which is why unit 0 is KiB and not bytes.
    while (value >= 1024 && unit < 5) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    // A whole value survives the round trip through an integer and is printed without ".0". The
    // cast to int in the call is in range, since the value is below 1024 here, or at most 8 in EiB
    // for a 64-bit length.
    if (value == static_cast<double>(static_cast<std::int64_t>(value)))
        std::snprintf(text, sizeof text, "%d %s", static_cast<int>(value), units[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

} // namespace savefile
