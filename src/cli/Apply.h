// SPDX-License-Identifier: MIT
// --apply SAVE FILE.json: what --print wrote for the save, edited, written back. Every value
// that differs from the save is an edit by the table of fields and its rules, as --set makes
// it; all of them go into the save as one block, or none does.
#pragma once

#include <ostream>
#include <string>

namespace cli {

// Reads `jsonPath` ("-" for standard input) and applies it to the save at `savePath`.
// 0 when written or nothing differs; 2 when the JSON is refused (the first bad value named by
// its path: `heroes[3].secondarySkills[1].skill: no secondary skill "wizardry"`), the save
// untouched; 1 when the save cannot be read or the write fails.
int RunApply(const std::string& savePath, const std::string& jsonPath, std::ostream& out,
             std::ostream& err);

// The same with the JSON's text at hand; `jsonName` names it in the messages.
int ApplyJson(const std::string& savePath, const std::string& jsonName, const std::string& json,
              std::ostream& out, std::ostream& err);

} // namespace cli
