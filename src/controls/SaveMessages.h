// SPDX-License-Identifier: MIT
// One short sentence for panel 0 when a save could not be read or written.
#pragma once

#include "savefile/SaveFile.h"

#include <QString>

enum class SaveAction { Reading, Writing };

QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action);
