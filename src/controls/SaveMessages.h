// SPDX-License-Identifier: MIT
// One short sentence for panel 0 when a save could not be read or written.
#pragma once

#include "savefile/SaveContent.h"
#include "savefile/SaveFile.h"

#include <QString>

#include <optional>
#include <string>

enum class SaveAction { Reading, Writing };

QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action);

// The save's records read whole; when they cannot be, nothing, and `why` says it for panel 0.
std::optional<savefile::SaveContent> ReadSaveContent(const std::string& path, QString& why);
