// SPDX-License-Identifier: MIT
#include "SaveCommand.h"

#include "Apply.h"
#include "Arguments.h"
#include "CopyCommands.h"
#include "MapCommands.h"
#include "SaveJson.h"
#include "SaveParse.h"
#include "savefile/Backups.h"
#include "savefile/Decimal.h"
#include "savefile/Fields.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveRecords.h"
#include "savefile/TownFields.h"
#include "savefile/TownTable.h"
#include "savefile/WorldMap.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cli {

namespace {

using namespace savefile;

// Callers return this result directly, so one statement both tells the reason and sets the exit
// code. The path is escaped here, while the reason goes out exactly as given.
int Refuse(std::ostream& err, const std::string& path, const std::string& reason) {
    err << "valmora: " << PrintableName(path) << ": " << reason << "\n";
    return kRefused;
}

// Each save a line of its own, in the order given; a save that cannot be read gets its
// reason on `err` and no line, and the others are still printed.
int Print(const Command& command, std::ostream& out, std::ostream& err) {
    // Once a save is refused this stays kRefused, even when later saves print well: with three
    // saves and the second unreadable, two lines are printed and the exit code is 1.
    int result = kDone;
    for (const std::string& path : command.paths) {
        std::optional<SaveRecords> content;
        if (const Outcome read = SaveRecords::Read(path, content); !read.ok()) {
            result = Refuse(err, path, PrintableOutcome(read, false));
            continue;
        }
        std::optional<TownTable> towns;
        // A failed town read gives no message and leaves the exit code alone; the null pointer
        // passed below makes SaveAsJson write "towns": null.
        const bool townsRead = TownTable::Read(path, towns).ok();
        // A map that does not walk is refused on its own; the rest is printed all the same.
        std::optional<WorldMap> map;
        // The outcome is kept because its text goes into the JSON, under "map" and "refused",
        // rather than to `err`.
        const Outcome walked = WorldMap::Read(path, map);
        // An output that fails ends the whole run at once, without reading the saves that are
        // left.
        if (!Say(out, err,
                 SaveAsJson(*content, townsRead ? &*towns : nullptr, map ? &*map : nullptr,
                            walked.ok() ? std::string() : DescribeOutcome(walked, false), path) +
                     "\n"))
            return kRefused;
    }
    return result;
}

// Reads the save and applies the command's edit to what it holds now.
RecordEdit ApplyOnce(const Command& command, std::string& what) {
    // Needs at least one path, and edits only the first. `what` receives the words for the success
    // message, and a repeated call overwrites it.
    const std::string& path = command.paths.front();
    RecordEdit edit;
    if (command.town) {
        edit = EditTowns(path, nullptr, [&](TownTable& towns) -> Outcome {
            TownRecord& town = towns.town(command.index);
            // Changes are applied in the order given and the first refusal ends them, with the
            // town's number put before its reason.
            for (const TownEdit& change : command.townEdits)
                if (Outcome refused = ApplyTownEdit(town, change); !refused.ok())
                    return Prefixed(Sentence::Verbatim("town " + std::to_string(command.index)),
                                    refused);
            // Built after the changes have been applied, so the name shown is the one the town has
            // after the edit.
            what =
                "town " + std::to_string(command.index) + " (" + PrintableName(town.name()) + ")";
            return {};
        });
    } else if (command.hero) {
        edit = EditHero(path, command.index, nullptr, [&](HeroRecord& hero) -> Outcome {
            for (const HeroEdit& change : command.heroEdits)
                if (Outcome refused = change(hero); !refused.ok())
                    return Prefixed(Sentence::Verbatim("hero " + std::to_string(command.index)),
                                    refused);
            return {};
        });
        // The hero's name comes from the edit's result, so this has to follow EditHero; the other
        // two branches fill `what` inside their callbacks.
        what = "hero " + std::to_string(command.index) + " (" + PrintableName(edit.name) + ")";
    } else {
        edit = EditPlayers(path, nullptr, [&](std::vector<PlayerRecord>& players) -> Outcome {
            int index = command.index;
            // A colour of 0 or more means the player was named by colour. Which index has that
            // colour depends on the save, so it is looked up inside the edit, and again on each
            // retry.
            if (command.colour >= 0) {
                // Runs only while no index is known, so the first match wins: with colours 3, 1, 4
                // in the first three records, colour 1 gives index 1.
                for (int p = 0; p < kPlayerCount && index < 0; ++p)
                    if (players[static_cast<std::size_t>(p)].colour() == command.colour) index = p;
                if (index < 0)
                    return Refused(Sentence::Verbatim("no " + ColourName(command.colour) +
                                                      " player takes part in this game"));
            }
            // A failed colour search has returned by now; without a colour, the command's own
            // index is used unchanged.
            PlayerRecord& player = players[static_cast<std::size_t>(index)];
            // The search above compares colours alone, so this check is needed for a player found
            // by colour as well as for one given by index.
            if (!player.takesPart())
                return Refused(Sentence::Verbatim("player " + std::to_string(index) +
                                                  " takes no part in this game"));
            for (const PlayerEdit& change : command.playerEdits)
                if (Outcome refused = change(player); !refused.ok()) return refused;
            what = "the " + std::string(kColourNames[static_cast<std::size_t>(player.colour())]) +
                   " player";
            return {};
        });
    }
    return edit;
}

// Another writer may write between this run's read and its write (the write then refuses as
// Changed, under the save's lock): an edit of the command line depends on nothing a person
// saw, so it is read and applied again on top of the other writer's bytes.
constexpr int kSetAttempts = 5;

int Set(const Command& command, std::ostream& out, std::ostream& err) {
    const std::string& path = command.paths.front();
    std::string what;
    RecordEdit edit = ApplyOnce(command, what);
    // Counting starts at 1 because one try has already been made: with kSetAttempts at 5, at most
    // four more follow. Any result other than a failure with Changed ends the loop, and a fifth
    // Changed is reported below like other failures.
    for (int attempt = 1; attempt < kSetAttempts && edit.result == RecordEdit::Result::Failed &&
                          edit.outcome.status == Status::Changed;
         ++attempt)
        edit = ApplyOnce(command, what);
    switch (edit.result) {
    case RecordEdit::Result::Saved:
        // The save is already written at this point, so kRefused here means only that the message
        // could not be put out.
        return Say(out, err, PrintableName(path) + ": " + what + " saved\n") ? kDone : kRefused;
    case RecordEdit::Result::NoChanges:
        // An edit that changes nothing still counts as success and exits with 0.
        return Say(out, err, "No changes made!\n") ? kDone : kRefused;
    case RecordEdit::Result::Refused:
        return Refuse(err, path, edit.outcome.reason + "; nothing was written.");
    case RecordEdit::Result::Failed:
        break;
    }
    // `reading` tells which half of the edit failed; negated, it selects the wording for a failed
    // read or a failed write.
    return Refuse(err, path, PrintableOutcome(edit.outcome, !edit.reading));
}

} // namespace

bool Say(std::ostream& out, std::ostream& err, const std::string& text) {
    // Cleared first, so that an error left by an earlier call is not given as the reason.
    errno = 0;
    out << text;
    // Buffered text may fail only when it is pushed out, so the stream is tested after the flush.
    out.flush();
    if (out) return true;
    // Copied before anything goes to `err`, because that write may itself change errno.
    const int error = errno;
    err << "valmora: cannot write the output"
        << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return false;
}

std::string FromCaller(const std::string& path, const char* callerFolder) {
    // The null test must come before callerFolder[0] is read; a null folder is allowed and leaves
    // the path as it is.
    if (path.empty() || path[0] == '/' || !callerFolder || callerFolder[0] != '/') return path;
    std::string folder = callerFolder;
    // Keeps the join to a single slash: "a.sav" from "/games" and from "/games/" both give
    // "/games/a.sav".
    if (folder.back() != '/') folder += '/';
    return folder + path;
}

// A hero's name is the game's bytes: on a terminal, control bytes would be obeyed and bytes
// above 127 are not text of the terminal's encoding, so both are shown as \xNN. Every other
// byte, a backslash too, is shown as the save holds it.
std::string PrintableName(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would break the shift and the table index
        // below. Byte 0xE9 gives the digits e and 9, shown as \xe9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text;
}

// Takes its own copy of the outcome, so the caller's keeps the raw path bytes.
std::string PrintableOutcome(savefile::Outcome outcome, bool writing) {
    outcome.where = PrintableName(outcome.where);
    outcome.renameTo = PrintableName(outcome.renameTo);
    return DescribeOutcome(outcome, writing, savefile::Reader::CommandLine);
}

// Only answers the question and runs nothing; RunSaveCommand parses argv again for itself.
bool IsSaveCommand(int argc, const char* const* argv) {
    const Arguments arguments = ReadArguments(argc, argv);
    // --help and --version win, unless the command line is wrong.
    return (arguments.print || arguments.set || arguments.diff || arguments.backups ||
            arguments.restore || arguments.apply || arguments.map) &&
           (!arguments.error.empty() || !(arguments.help || arguments.version));
}

int RunSaveCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const Arguments arguments = ReadArguments(argc, argv);
    // Holds `err` by reference and is also handed to the map commands, so their usage errors read
    // the same and return the same code.
    const auto usage = [&err](const std::string& text) {
        err << "valmora: " << text << "\n" << kTryHelp;
        return kUsageError;
    };
    // Each verb given adds 1, so --print together with --set makes 2 and is turned away below.
    const int verbs = int(arguments.print) + int(arguments.set) + int(arguments.diff) +
                      int(arguments.backups) + int(arguments.restore) + int(arguments.apply) +
                      int(arguments.map);
    // These checks wait for a command line that parsed; otherwise the parser's own error is left
    // for the branches below to report.
    if (arguments.error.empty() && verbs > 1)
        return usage("--print, --set, --apply, --diff, --backups, --restore and --map go apart");
    if (arguments.error.empty() && !arguments.set &&
        (arguments.object || arguments.tile || arguments.ultimate))
        return usage("--object, --tile and --ultimate are for --set");
    if (arguments.error.empty() && !arguments.map && arguments.scale)
        return usage("--scale is for --map");
    if (arguments.json && !arguments.diff) return usage("--json is for --diff");
    // As in the window: the copies go into the start folder, the folder the program was
    // started in.
    std::error_code error;
    // The error_code form does not throw, which matters because this stands before the try block.
    // On failure the backup folder is set to an empty string.
    const std::filesystem::path start = std::filesystem::current_path(error);
    SetBackupFolder(error ? std::string() : (start / kBackupFolderName).string());
    try {
        if (arguments.apply) {
            if (!arguments.error.empty()) return usage(arguments.error);
            if (arguments.hero || arguments.player || arguments.town ||
                !arguments.qtOptions.empty())
                return usage("--hero, --player and --town are for --set");
            if (arguments.operands.size() != 2)
                return usage("--apply takes a save and a JSON file (- for standard input)");
            const std::string& save = arguments.operands[0];
            const std::string& json = arguments.operands[1];
            // Tested before FromCaller, which would hand an empty name back unchanged.
            if (save.empty() || json.empty()) return usage("a file's name is empty");
            const char* caller = std::getenv(kCallerFolderVariable);
            // "-" must bypass FromCaller, which would turn it into a file path such as "/games/-"
            // instead of standard input.
            return RunApply(FromCaller(save, caller), json == "-" ? json : FromCaller(json, caller),
                            out, err);
        }
        if (arguments.diff || arguments.backups || arguments.restore) {
            if (!arguments.error.empty()) return usage(arguments.error);
            if (arguments.hero || arguments.player || arguments.town ||
                !arguments.qtOptions.empty())
                return usage("--hero, --player and --town are for --set");
            // This count is what makes paths[1] valid below: --diff and --restore have two paths,
            // while --backups uses only paths[0].
            const std::size_t wanted = arguments.backups ? 1 : 2;
            if (arguments.operands.size() != wanted)
                return usage(arguments.diff      ? "--diff takes two saves"
                             : arguments.backups ? "--backups takes one save"
                                                 : "--restore takes a save and its copy");
            std::vector<std::string> paths;
            for (const std::string& operand : arguments.operands) {
                if (operand.empty()) return usage("a SAVE's name is empty");
                paths.push_back(FromCaller(operand, std::getenv(kCallerFolderVariable)));
            }
            if (arguments.diff) return RunDiff(paths[0], paths[1], arguments.json, out, err);
            if (arguments.backups) return RunBackups(paths[0], out, err);
            return RunRestore(paths[0], paths[1], out, err);
        }
        if (arguments.map) return RunMapPicture(arguments, out, err, usage);
        // Asked before Parse because a map edit can also carry --player, as in --player 0
        // revealMap=yes, and belongs to RunMapEdit.
        if (arguments.set && IsMapEdit(arguments)) return RunMapEdit(arguments, out, err, usage);
        Command command;
        if (const Outcome parsed = Parse(arguments, command); !parsed.ok())
            return usage(parsed.reason);
        if (command.print) return Print(command, out, err);
        return Set(command, out, err);
    } catch (const std::bad_alloc&) {
        err << "valmora: there was not enough memory for this; nothing was written\n";
    } catch (const std::exception& failure) {
        err << "valmora: this stopped on an internal error (" << failure.what()
            << "); nothing was written\n";
    }
    // Both handlers end here, so a caught exception gives the same exit code as a refused save.
    return kRefused;
}

} // namespace cli
