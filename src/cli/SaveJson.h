// SPDX-License-Identifier: MIT
// A save's heroes and kingdoms as JSON, for scripts.
#pragma once

#include "savefile/SaveContent.h"

#include <string>

namespace cli {

constexpr int kJsonFormat = 1;

// {"format", "kind", "heroes": [54 heroes], "players": [the players who take part]}, one
// line.
std::string SaveAsJson(const savefile::SaveContent& content);

} // namespace cli
