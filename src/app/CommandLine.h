// SPDX-License-Identifier: MIT
// The editor's own command line, read before Qt starts, so that --help, --version and a
// missing display need no display. Plain C++, read by the one reader of cli/Arguments.h:
// the save commands (--print, --set) are told apart before this and run without Qt.
#pragma once

#include "cli/SaveCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace cmdline {

struct StartOptions {
    enum class Action { StartEditor, ShowHelp, ShowVersion, UsageError };
    Action action = Action::StartEditor;
    std::string save;  // the save to open at start; empty for none
    std::string error; // what was not understood, for a usage error
    // Qt's own window options, as Qt takes them ("-style", "fusion"), for the window.
    std::vector<std::string> qtArguments;
    // What -platform and -display chose, when given: they stand for QT_QPA_PLATFORM and
    // DISPLAY.
    std::optional<std::string> platform;
    std::optional<std::string> display;
};

// `callerFolder`: where the user gave the command (the launcher passes it on, since it starts
// the program in its start folder); a relative SAVE is taken from there. Null or relative:
// the working folder.
StartOptions ParseCommandLine(int argc, const char* const* argv, const char* callerFolder);

// The usage; `saveCommands` describes the save commands, which are the command line's other
// half. Ends with a line end.
std::string UsageText(const char* saveCommands);
std::string VersionText(); // "valmora 1.01\n"

// Writes `text` to the standard output and says whether all of it went out.
bool WriteOut(const std::string& text);

// Why the window cannot open with this platform choice (QT_QPA_PLATFORM) and these display
// variables; empty when a display may be there. Only Qt's desktop platforms need one.
std::string MissingDisplay(const char* platform, const char* x11Display,
                           const char* waylandDisplay);

// The caller's folder, as the launcher names it, and a path taken from there: the same rule
// as the save commands'.
using cli::FromCaller;
using cli::kCallerFolderVariable;

} // namespace cmdline
