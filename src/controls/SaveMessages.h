// SPDX-License-Identifier: MIT
// One short sentence for panel 0 when a save could not be read or written.
#pragma once

#include "savefile/SaveFile.h"
#include "savefile/SaveRecords.h"

#include <QString>

#include <optional>
#include <string>

enum class SaveAction { Reading, Writing };

QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action);

// What a window says of an edit that was not saved: "No changes made!", what the edit
// refused, or why it failed; `changed`, the window's own sentence, when another program
// changed the save since the window was filled.
QString DescribeUnsaved(const savefile::RecordEdit& edit, const QString& changed);

namespace controls {
class Session;
}
// A write refused because another program changed the save: panel 0, too narrow for the
// sentence, says it short, and an error box says `sentence` whole.
void SayChangedByAnother(controls::Session& session, const QString& sentence);
QString ChangedByAnotherShort();

// The save's records read whole; when they cannot be, nothing, and `why` says it for panel 0.
std::optional<savefile::SaveRecords> ReadSaveRecords(const std::string& path, QString& why);
