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
// refused, or why it failed. When another program changed the save since the window was
// filled, that is said of `what` ("Altamos", "the towns"), followed by `again`.
QString DescribeUnsaved(const savefile::RecordEdit& edit, const std::string& what,
                        const std::string& again, bool plural = false);

namespace controls {
class Session;
}
// A write refused because another program changed the save: panel 0, too narrow for the
// sentence, says it short, and an error box says `sentence` whole.
void SayChangedByAnother(controls::Session& session, const QString& sentence);
inline const QString kChangedByAnotherShort =
    QStringLiteral("Nothing was written: another program changed the save.");

// The save's records read whole; when they cannot be, nothing, and `why` says it for panel 0.
std::optional<savefile::SaveRecords> ReadSaveRecords(const std::string& path, QString& why);
