// SPDX-License-Identifier: MIT
// The `valmora` command. Plain C++, linked without Qt: the save commands, --help, --version
// and usage errors cost a call no window system's libraries. Any other command line starts
// the editor, the window program beside this one, in this same process.
#include "cli/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// The window program's name, beside this program wherever that is installed.
constexpr const char* kWindowProgram = "valmora-window";

// Replaces this process with the editor, with the command line as it came (argv[0] too, which
// names the application to the desktop). Only returns when it cannot, after saying why.
int StartEditor(char* argv[]) {
    // Beside the real file of this program: not from PATH or the working folder, which the
    // caller chooses, and through any link to this program.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "valmora: cannot start the editor: cannot find this program: %s\n",
                     error.message().c_str());
        return 1;
    }
    const std::string window = (self.parent_path() / kWindowProgram).string();
    execv(window.c_str(), argv);
    const int failure = errno;
    std::fprintf(stderr, "valmora: cannot start the editor: %s: %s\n", window.c_str(),
                 std::strerror(failure));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    cmdline::StartOptions options;
    if (const std::optional<int> answered = cmdline::AnswerWithoutWindow(argc, argv, options))
        return *answered;
    return StartEditor(argv);
}
