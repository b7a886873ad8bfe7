// SPDX-License-Identifier: MIT
#include "SaveMessages.h"

#include "ErrorBox.h"
#include "Session.h"
#include "Translate.h"
#include "savefile/OutcomeText.h"

#include <QCoreApplication>

// Turns results from the save layer into translated sentences for the windows. DescribeFailure
// words failed reads and writes alike: ReadSaveRecords calls it directly, and DescribeUnsaved
// falls back on it once the more specific answers are ruled out.
QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action) {
    return controls::Translated(savefile::TellOutcome(outcome, action == SaveAction::Writing));
}

QString DescribeUnsaved(const savefile::RecordEdit& edit, const QString& changed) {
    using Result = savefile::RecordEdit::Result;
    if (edit.result == Result::NoChanges)
        return QCoreApplication::translate("SaveMessages", "No changes made!");
    // A refused edit carries its own reason, so that sentence is translated as it is, without
    // TellOutcome.
    if (edit.result == Result::Refused) return controls::Translated(edit.outcome.why);
    // Must stay ahead of the last return, which would word this status as an ordinary failure.
    if (edit.outcome.status == savefile::Status::Changed) return changed;
    return DescribeFailure(edit.outcome, edit.reading ? SaveAction::Reading : SaveAction::Writing);
}

QString ChangedByAnotherShort() {
    return QCoreApplication::translate("SaveMessages",
                                       "Nothing was written: another program changed the save.");
}

std::optional<savefile::SaveRecords> ReadSaveRecords(const std::string& path, QString& why) {
    std::optional<savefile::SaveRecords> content;
    // `why` is set only on failure; after a good read it keeps what the caller had in it.
    if (const savefile::Outcome read = savefile::SaveRecords::Read(path, content); !read.ok()) {
        why = DescribeFailure(read, SaveAction::Reading);
        return std::nullopt;
    }
    return content;
}

// At most one full stop is cut: "Reload it." reaches the box as "Reload it".
void SayChangedByAnother(controls::Session& session, const QString& sentence) {
    session.ShowMessage(ChangedByAnotherShort());
    // The box adds the full stop.
    controls::ShowError(sentence.endsWith(QLatin1Char('.')) ? sentence.chopped(1) : sentence);
}
