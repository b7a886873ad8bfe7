// SPDX-License-Identifier: MIT
// The sentence that tells a player why a save could not be read or written: one source for
// the window's status bar and the command line.
#pragma once

#include "SaveFile.h"

#include <string>

namespace savefile {

// `writing`: the outcome of a write, whose refusals say that nothing was written. The
// system's texts and file names are put in as they are (the system's 8-bit encoding).
std::string DescribeOutcome(const Outcome& outcome, bool writing);

} // namespace savefile
