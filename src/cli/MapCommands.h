// SPDX-License-Identifier: MIT
// The command line's map commands:
//   --set SAVE --player INDEX|COLOUR revealMap=yes     every tile seen by that player
//   --set SAVE --object X,Y owner=COLOUR|neutral       who owns a mine, sawmill, lab, lighthouse
//   --set SAVE --tile X,Y amount=N|count=N|artifact=CODE   what lies on a tile
//   --set SAVE --ultimate [artifact=CODE] [at=X,Y]     the ultimate artifact
//   --map SAVE OUT.png [--player INDEX|COLOUR] [--scale N]   the map as a picture
// A refused map edit writes nothing and exits 2 with the reason.
#pragma once

#include "Arguments.h"
#include "savefile/Outcome.h"

#include <functional>
#include <ostream>
#include <string>

namespace cli {

// Whether --set's arguments name a map edit rather than a hero's, a player's or a town's.
bool IsMapEdit(const Arguments& arguments);
// `usage(text)` tells a usage error with the usage and returns its exit code.
using UsageReply = std::function<int(const std::string&)>;
int RunMapEdit(const Arguments& arguments, std::ostream& out, std::ostream& err,
               const UsageReply& usage);
int RunMapPicture(const Arguments& arguments, std::ostream& out, std::ostream& err,
                  const UsageReply& usage);

// Writes `rgb` (three bytes a pixel, rows top to bottom) as a PNG file at `path`, into a
// new file beside it renamed over it once whole; WriteFailed with the system's text when it
// cannot.
savefile::Outcome WritePng(const std::string& path, int width, int height,
                           const std::vector<std::uint8_t>& rgb);

// The usage lines of these commands, for --help.
extern const char* const kMapCommandsUsage;

} // namespace cli
