// SPDX-License-Identifier: MIT
#include "SaveMessages.h"

#include "ErrorBox.h"
#include "Session.h"
#include "savefile/OutcomeText.h"

#include <QCoreApplication>

QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action) {
    return QString::fromLocal8Bit(
        savefile::DescribeOutcome(outcome, action == SaveAction::Writing).c_str());
}

QString DescribeUnsaved(const savefile::RecordEdit& edit, const std::string& what,
                        const std::string& again, bool plural) {
    using Result = savefile::RecordEdit::Result;
    if (edit.result == Result::NoChanges)
        return QCoreApplication::translate("SaveMessages", "No changes made!");
    if (edit.result == Result::Refused) return QString::fromStdString(edit.outcome.reason);
    // A name is the game's bytes, Latin-1; the rest is ASCII.
    if (edit.outcome.status == savefile::Status::Changed)
        return QString::fromLatin1(savefile::DescribeChange(what, again, plural).c_str());
    return DescribeFailure(edit.outcome, edit.reading ? SaveAction::Reading : SaveAction::Writing);
}

std::optional<savefile::SaveRecords> ReadSaveRecords(const std::string& path, QString& why) {
    std::optional<savefile::SaveRecords> content;
    if (const savefile::Outcome read = savefile::SaveRecords::Read(path, content); !read.ok()) {
        why = DescribeFailure(read, SaveAction::Reading);
        return std::nullopt;
    }
    return content;
}

void SayChangedByAnother(controls::Session& session, const QString& sentence) {
    session.ShowMessage(kChangedByAnotherShort);
    // The box adds the full stop.
    controls::ShowError(sentence.endsWith(QLatin1Char('.')) ? sentence.chopped(1) : sentence);
}
