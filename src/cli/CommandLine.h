// SPDX-License-Identifier: MIT
// The program's whole command line apart from the window itself: the save commands, --help,
// --version, usage errors and a missing display are answered here, in plain C++, by the
// `valmora` command without loading Qt; only a command line that starts the editor goes on to
// the window program (which reads it again the same way). Read by the one reader of
// cli/Arguments.h.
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
// "valmora 1.01\n", then the copyright and the licence.
std::string VersionText();
// What a command line that is not understood gets: what is wrong, and where help is.
std::string UsageErrorText(const std::string& error);

// Writes `text` to the standard output and says whether all of it went out.
bool WriteOut(const std::string& text);

// Why the window cannot open with this platform choice (QT_QPA_PLATFORM) and these display
// variables; empty when a display may be there. Only Qt's desktop platforms need one.
std::string MissingDisplay(const char* platform, const char* x11Display,
                           const char* waylandDisplay);

// Answers what needs no window: runs a save command, prints the help or the version, or says
// what is wrong with the command line or why no window can open. Gives the exit code, or
// nothing when the editor is to start as `options` says.
std::optional<int> AnswerWithoutWindow(int argc, const char* const* argv, StartOptions& options);

// The caller's folder, as the launcher names it, and a path taken from there: the same rule
// as the save commands'.
using cli::FromCaller;
using cli::kCallerFolderVariable;

} // namespace cmdline
