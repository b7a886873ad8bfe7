/*
 * Turns the outcome of a failed read or write of a save into the sentence shown to the user.
 * DescribeFailure picks the sentence by status and fills it from small helpers that word the save
 * kind, the advice on renaming and the step that failed. The helpers return fragments, not
 * sentences, so their wording has to fit the text around each placeholder. Nothing here touches
 * the save or keeps state: what is said about the bytes on disk rests on the status alone.
 */
#include "SaveMessages.h"

using savefile::FileOp;
using savefile::SaveKind;
using savefile::Status;

namespace {

// Reads the bytes in the system's local encoding and stops at the first NUL, since only the C
// string is passed on.
QString Text(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.c_str());
}

// "Its contents are an expansion save's while its name says first release".
QString ContentsAre(SaveKind kind) {
    // There is no default, so a compiler can warn when a new kind is left out; Original leaves the
    // switch for the return below.
    switch (kind) {
    case SaveKind::OriginalCampaign:
        return QStringLiteral("a first-release campaign save's");
    case SaveKind::Expansion:
        return QStringLiteral("an expansion save's");
    case SaveKind::ExpansionCampaign:
        return QStringLiteral("an expansion campaign save's");
    case SaveKind::Original:
        break;
    }
    return QStringLiteral("a first-release save's");
}

// Gives the bare kind, without article or possessive, because it must fit both "its name says %2"
// and "not a %2 save".
QString NameSays(SaveKind kind) {
    switch (kind) {
    case SaveKind::OriginalCampaign:
        return QStringLiteral("first-release campaign");
    case SaveKind::Expansion:
        return QStringLiteral("expansion");
    case SaveKind::ExpansionCampaign:
        return QStringLiteral("expansion campaign");
    case SaveKind::Original:
        break;
    }
    return QStringLiteral("first release");
}

// A name supplied by the outcome wins. Otherwise the kind found in the contents decides, not the
// kind the name claims, and an unknown kind counts as Original. Both fallbacks begin with "end in"
// so that they read on from "rename it to".
QString RenameTo(const savefile::Outcome& outcome) {
    if (!outcome.renameTo.empty()) return Text(outcome.renameTo);
    const SaveKind found = outcome.found.value_or(SaveKind::Original);
    return savefile::IsExpansion(found) ? QStringLiteral("end in .GX1 to .GX6")
                                        : QStringLiteral("end in .GM1 to .GM6");
}

// What the failed call was doing, as in "Writing the save failed (flushing it to disk: …)".
QString Doing(FileOp op) {
    switch (op) {
    case FileOp::Stat:
    case FileOp::Open:
    case FileOp::FStat:
        return QStringLiteral("opening it");
    case FileOp::Read:
        return QStringLiteral("reading it");
    case FileOp::Write:
        return QStringLiteral("writing it");
    case FileOp::Reserve:
        return QStringLiteral("reserving the space");
    case FileOp::Sync:
        return QStringLiteral("flushing it to disk");
    case FileOp::Close:
        return QStringLiteral("closing it");
    case FileOp::MakeDir:
        return QStringLiteral("making the folder");
    case FileOp::Remove:
        return QStringLiteral("removing it");
    }
    return {};
}

} // namespace

// The action changes the wording, not the choice of case. Status::Changed has no case here and
// would give empty text; saveHeroFields deals with it before calling this.
QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action) {
    const bool writing = action == SaveAction::Writing;
    const QString reason = Text(outcome.reason);
    // Everything refused before a byte was written says so when it was a write.
    const QString refused =
        writing ? QStringLiteral("; nothing was written.") : QStringLiteral(".");
    switch (outcome.status) {
    case Status::CannotOpen:
        return writing
                   ? QStringLiteral("The save could not be opened for writing: %1.").arg(reason)
                   : QStringLiteral("The save could not be opened for reading: %1.").arg(reason);
    case Status::NotAFile:
        return QStringLiteral("This is %1, not a save file%2").arg(reason, refused);
    case Status::NotHeroes2:
    case Status::UnknownKind:
        return QStringLiteral("This file is not a Heroes of Might and Magic II save%1")
            .arg(refused);
    case Status::OtherKind: {
        // Starts in lower case to follow "Nothing was written: "; for a read its first letter is
        // raised instead. Expansion contents under an Original name, with no new name supplied,
        // read as "Its contents are an expansion save's while its name says first release: rename
        // it to end in .GX1 to .GX6."
        const QString kinds =
            QStringLiteral("its contents are %1 while its name says %2: rename it to %3.")
                .arg(ContentsAre(outcome.found.value_or(SaveKind::Original)),
                     NameSays(outcome.named.value_or(SaveKind::Original)), RenameTo(outcome));
        return writing ? QStringLiteral("Nothing was written: ") + kinds
                       : kinds.at(0).toUpper() + kinds.mid(1);
    }
    case Status::WrongSlot:
        return QStringLiteral("Hero record %1 of this file does not hold its own number: it is "
                              "damaged or not a %2 save%3")
            .arg(QString::number(outcome.slot),
                 NameSays(outcome.named.value_or(SaveKind::Original)), refused);
    case Status::TooShort:
        return QStringLiteral("The save file is too short for this hero; nothing was written.");
    case Status::ReadFailed:
        return QStringLiteral("The save could not be read: %1%2").arg(reason, refused);
    case Status::BackupFailed:
        // The values go into one arg() call, which fills the placeholders in a single pass, so a
        // "%2" inside a path is not taken for a placeholder.
        return QStringLiteral("Nothing was written: the copy of the save, %1, could not be made "
                              "(%2: %3).")
            .arg(Text(outcome.where), Doing(outcome.failedOp), reason);
    case Status::WriteFailed:
        return QStringLiteral("Writing the save failed (%1: %2); the save is as it was.")
            .arg(Doing(outcome.failedOp), reason);
    case Status::CloseFailed:
        return QStringLiteral("The changes were written, but closing the save failed: %1.")
            .arg(reason);
    // Unlike WriteFailed, the old bytes did not go back, so two reasons are given: why the write
    // failed and why the restore did.
    case Status::Damaged:
        return QStringLiteral("Writing the save failed (%1: %2) and its old bytes could not be put "
                              "back (%3): put back its copy from the Backups folder.")
            .arg(Doing(outcome.failedOp), reason, Text(outcome.restoreReason));
    case Status::Ok:
        break;
    }
    // Ok ends here with empty text, so callers test ok() before showing the result.
    return {};
}
