// SPDX-License-Identifier: MIT
// The save commands' arguments read into what to do: which saves, which record and its edits.
#pragma once

#include "Arguments.h"
#include "savefile/HeroRecord.h"
#include "savefile/PlayerRecord.h"
#include "savefile/TownFields.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

using HeroEdit = std::function<savefile::Outcome(savefile::HeroRecord&)>;
using PlayerEdit = std::function<savefile::Outcome(savefile::PlayerRecord&)>;

struct Command {
    std::vector<std::string> paths; // --print's saves, or --set's one
    bool print = false;
    bool hero = false; // else a player
    int index = -1;    // the hero's slot or the player's index
    int colour = -1;   // the player's colour, when it was named by its colour
    bool town = false; // else a hero or a player
    std::vector<HeroEdit> heroEdits;
    std::vector<PlayerEdit> playerEdits;
    std::vector<savefile::TownEdit> townEdits;
};

// --print's or --set's arguments (not a map edit's) into `command`; Invalid, saying what is
// wrong with them, for a usage error.
savefile::Outcome Parse(const Arguments& arguments, Command& command);

// A word in capitals, as the usage names a value: "LEVEL".
std::string Upper(std::string_view word);
// The colour's name in small letters: "blue".
std::string ColourName(int colour);
// The colour's number for its name in any case ("blue", "Blue"); -1 for none.
int ColourByName(std::string_view name);

} // namespace cli
