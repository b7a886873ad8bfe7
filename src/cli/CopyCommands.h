// SPDX-License-Identifier: MIT
// The command line's side of the copies in Backups:
//   --diff SAVE_A SAVE_B [--json]   what differs, in words; exits 0 alike, 1 different, 2 error
//   --backups SAVE                  the copies of a save, newest first, with their dates
//   --restore SAVE COPY             puts a copy back in place of the save (the save is
//                                   copied first, so that can be undone)
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

int RunDiff(const std::string& before, const std::string& after, bool json, std::ostream& out,
            std::ostream& err);
int RunBackups(const std::string& save, std::ostream& out, std::ostream& err);
int RunRestore(const std::string& save, const std::string& copy, std::ostream& out,
               std::ostream& err);

} // namespace cli
