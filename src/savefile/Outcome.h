// SPDX-License-Identifier: MIT
// What happened, for everything that can fail: a file's read or write, an edit the game's
// rules refuse, words of an edit that cannot be taken. Ok, or the status and what tells it.
#pragma once

#include "FileSystem.h"
#include "SaveLayout.h"
#include "Sentence.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace savefile {

enum class Status {
    Ok,
    UnknownKind,   // the extension names no known kind
    CannotOpen,    // open failed; reason holds the system's text
    NotAFile,      // a FIFO, socket or device (or a link to one); reason says which
    NotHeroes2,    // the contents are no save of this game (another game's, text, empty...)
    OtherKind,     // a save of another kind than its name says; see `found` and `renameTo`
    WrongSlot,     // `slot`'s record does not hold its slot number: damaged, or not this kind
    TooShort,      // a write would reach past the end of the file
    ReadFailed,    // a read failed for another reason than the end of file
    BackupFailed,  // the copy before the first write could not be made; nothing was written
    WriteFailed,   // writing failed at `failedOp`; the save is as it was before
    CloseFailed,   // the bytes are written and on disk, but closing the save failed
    Damaged,       // writing failed and putting the old bytes back failed too (`restoreReason`)
    TooLarge,      // far longer than any save (`size`): not a save, and never read whole
    Changed,       // the bytes to write over are no longer those the editor read: another
                   // program changed the save since; nothing was written
    NotItsCopy,    // a copy to put back is of another kind or length than the save
    Busy,          // another writer held the save's lock for longer than a writer waits
    Replaced,      // the save's name leads to another file than the one opened (a copy was put
                   // back, or the game saved anew, in between): nothing was written
    SameFile,      // a copy to put back is the save itself (under the same or another name)
    MapUnreadable, // the blocks after the ultimate artifact do not walk to the file's end;
                   // `where` says where the walk failed
    LinkedFolder,  // the backup folder or a folder of copies in it (`where`) is a link
    ForeignCopy,   // a copy to put back was made of another save (`where`, where known)
    Refused, // the game's rules do not take the edit; `reason` says which, as a player reads it
    Invalid, // the words of an edit (the command line's, a JSON file's) are none of its forms,
             // name nothing or lie out of range; `reason` says what is wrong
};

struct [[nodiscard]] Outcome {
    Status status = Status::Ok;
    std::string reason;             // the system's text (strerror) where there is one;
                                    // Refused, Invalid: the sentence that says why, in English
    Sentence why;                   // Refused, Invalid, MapUnreadable: that sentence, for a
                                    // window to say in the player's language; ForeignCopy:
                                    // `where` so, where it is words rather than a path
    FileOp failedOp = FileOp::Open; // the call that failed, for the failures of a call
    std::optional<SaveType> named;  // OtherKind, WrongSlot: the kind the name says
    std::optional<SaveType> found;  // OtherKind: what the contents are
    std::string renameTo;      // OtherKind: the name the save should have, where it can be told
    int slot = -1;             // WrongSlot: the record that holds another number
    std::string where;         // BackupFailed: the copy (or its folder) that could not be made;
                               // LinkedFolder: the link; ForeignCopy: whose copy it is
    std::string restoreReason; // Damaged: why the old bytes could not be put back
    std::int64_t size = -1;    // TooLarge: the file's length
    bool ofCopy = false;       // RestoreCopy: the copy to put back is at fault, not the save
    bool ok() const { return status == Status::Ok; }
    // An outcome that carries only a status and the system's text.
    static Outcome Of(Status status, std::string reason = {}) {
        Outcome outcome;
        outcome.status = status;
        outcome.reason = std::move(reason);
        return outcome;
    }
};

// An edit the rules refuse, and words that are no edit: `why` is the whole sentence told.
inline Outcome Refused(Sentence why) {
    Outcome outcome = Outcome::Of(Status::Refused, why.english());
    outcome.why = std::move(why);
    return outcome;
}
// The command line's and a JSON file's words are English only; words a window can show too
// (a town's value typed in its box) are a sentence.
inline Outcome Invalid(std::string why) {
    Outcome outcome = Outcome::Of(Status::Invalid, why);
    outcome.why = Sentence::Verbatim(std::move(why));
    return outcome;
}
inline Outcome Invalid(Sentence why) {
    Outcome outcome = Outcome::Of(Status::Invalid, why.english());
    outcome.why = std::move(why);
    return outcome;
}
// The same outcome, its sentence led by where it happened: "town 3: " and the sentence.
inline Outcome Prefixed(Sentence lead, Outcome outcome) {
    Sentence led = Say("savefile", "%1: %2");
    led.arg(std::move(lead)).arg(std::move(outcome.why));
    outcome.reason = led.english();
    outcome.why = std::move(led);
    return outcome;
}

} // namespace savefile
