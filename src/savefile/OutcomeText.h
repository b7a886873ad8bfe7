// SPDX-License-Identifier: MIT
// The sentence that tells a player why a save could not be read or written: one source for
// the window's status bar and the command line.
#pragma once

#include "SaveFile.h"

#include <string>

namespace savefile {

// Who reads the sentence, for what it says to do next: a player in a window opens the save
// again; a script runs its command again.
enum class Reader { Window, CommandLine };

// `writing`: the outcome of a write, whose refusals say that nothing was written. The
// system's texts and file names are put in as they are (the system's 8-bit encoding).
// The same as a sentence a window says in the player's language.
Sentence TellOutcome(const Outcome& outcome, bool writing, Reader reader = Reader::Window);
std::string DescribeOutcome(const Outcome& outcome, bool writing, Reader reader = Reader::Window);
// A length for a player: "212585 bytes", "16 MiB", "3.0 GiB".
std::string LengthText(std::int64_t bytes);

} // namespace savefile
