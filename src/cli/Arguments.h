// SPDX-License-Identifier: MIT
// The program's whole command line, read once by the usual conventions (getopt_long):
// options in any order and mixed with the other arguments, "--hero=3" or "--hero 3",
// unambiguous abbreviations, and "--" ending the options. Qt's own window options ("-style
// fusion", "-platform offscreen", ...) are set apart for Qt. Plain C++: read before any Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Arguments {
    bool help = false;
    bool version = false;
    bool print = false;
    bool set = false;
    bool diff = false;                 // --diff SAVE_A SAVE_B
    bool backups = false;              // --backups SAVE
    bool restore = false;              // --restore SAVE COPY
    bool apply = false;                // --apply SAVE FILE.json
    bool json = false;                 // --json, with --diff
    bool map = false;                  // --map SAVE OUT.png
    bool ultimate = false;             // --ultimate, with --set
    std::optional<std::string> object; // --object X,Y, with --set
    std::optional<std::string> tile;   // --tile X,Y, with --set
    std::optional<std::string> scale;  // --scale N, with --map
    std::optional<std::string> hero;   // the text given to --hero
    std::optional<std::string> player; // the text given to --player
    std::optional<std::string> town;   // the text given to --town
    // Everything that is no option, in the order given: the saves, or --set's SAVE and
    // FIELD=VALUEs.
    std::vector<std::string> operands;
    // Qt's window options as Qt takes them: the option with one dash, then its value.
    std::vector<std::string> qtOptions;
    std::string error; // the first thing not understood; empty when all was
};

Arguments ReadArguments(int argc, const char* const* argv);

// The value of Qt's window option `name` ("-platform"), when it was given; the last one wins,
// as in Qt.
std::optional<std::string> QtOptionValue(const Arguments& arguments, const std::string& name);

} // namespace cli
