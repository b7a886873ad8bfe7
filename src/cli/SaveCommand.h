// SPDX-License-Identifier: MIT
// The command line's save commands, for scripts and for players without a desktop:
//   --print SAVE...                                      each save as JSON, a line each
//   --set SAVE --hero SLOT FIELD=VALUE...                edits one hero
//   --set SAVE --player INDEX|COLOUR RESOURCE=VALUE...   edits one kingdom's resources
// The options may come in any order (see Arguments.h).
// They follow the same rules and write the same way as the windows.
#pragma once

#include "savefile/SaveFile.h"

#include <ostream>
#include <string>
#include <string_view>

namespace cli {

constexpr int kDone = 0;
constexpr int kRefused = 1;    // a save was refused, a write failed (the save untouched), or the
                               // output could not be written
constexpr int kUsageError = 2; // the command itself is wrong

// Set by the launcher to the folder the user gave the command in; a relative SAVE is taken
// from there.
inline constexpr const char* kCallerFolderVariable = "VALMORA_CALLER_DIR";

// A path as the caller meant it: a relative one is taken from `callerFolder` when that is an
// absolute folder, else left as it is (to be found from the working folder). The window's
// command line follows the same rule.
std::string FromCaller(const std::string& path, const char* callerFolder);

// Whether the command line asks for one of these commands (--help and --version win over
// them, unless the command line is wrong).
bool IsSaveCommand(int argc, const char* const* argv);

// Runs the command in argv[1..]; the reason for a refusal, or the usage, goes to `err`.
int RunSaveCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// A hero's name (the game's bytes) as a terminal may show it: control bytes and bytes above
// 127 as \xNN, every other byte as it is.
std::string PrintableName(std::string_view bytes);
// DescribeOutcome, as told to the command line, with the paths and names the outcome carries
// made printable so.
std::string PrintableOutcome(savefile::Outcome outcome, bool writing);

// Writes `text` to `out` and says whether it went out; when not, says why on `err`.
bool Say(std::ostream& out, std::ostream& err, const std::string& text);

// The usage lines of these commands, for the program's own --help.
extern const char* const kSaveCommandsUsage;
// The line after a usage error's own, in place of the whole usage.
inline constexpr const char* kTryHelp = "Try 'valmora --help'.\n";

} // namespace cli
