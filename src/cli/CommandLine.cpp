// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace cmdline {
namespace {

bool IsSet(const char* value) {
    return value && *value;
}

// A stream buffer that hands what it is given to a C stream as it comes, as std::cout's does.
// The save commands write through it rather than through std::cout and std::cerr: a program
// that includes <iostream> sets up the standard streams and the C++ locale at every start,
// which cost the editor a third of a megabyte before its window showed; this buffer and its
// stream are made only when a save command runs.
class CStreamBuffer : public std::streambuf {
public:
    explicit CStreamBuffer(std::FILE* file) : file_(file) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        return std::streamsize(std::fwrite(text, 1, std::size_t(count), file_));
    }
    int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

private:
    std::FILE* file_;
};

int RunSaveCommand(int argc, const char* const* argv) {
    CStreamBuffer outBuffer(stdout), errBuffer(stderr);
    std::ostream out(&outBuffer), err(&errBuffer);
    err.setf(std::ios::unitbuf);
    return cli::RunSaveCommand(argc, argv, out, err);
}

} // namespace

StartOptions ParseCommandLine(int argc, const char* const* argv, const char* callerFolder) {
    const cli::Arguments arguments = cli::ReadArguments(argc, argv);
    StartOptions options;
    auto fail = [&](std::string error) {
        options.action = StartOptions::Action::UsageError;
        options.error = std::move(error);
        return options;
    };
    if (!arguments.error.empty()) return fail(arguments.error);
    if (arguments.help) {
        options.action = StartOptions::Action::ShowHelp;
        return options;
    }
    if (arguments.version) {
        options.action = StartOptions::Action::ShowVersion;
        return options;
    }
    if (arguments.hero || arguments.player)
        return fail(std::string(arguments.hero ? "--hero" : "--player") + " is for --set");
    if (arguments.operands.size() > 1) return fail("only one save can be opened");
    if (!arguments.operands.empty()) {
        if (arguments.operands.front().empty()) return fail("the save's name is empty");
        options.save = FromCaller(arguments.operands.front(), callerFolder);
    }
    options.qtArguments = arguments.qtOptions;
    options.platform = cli::QtOptionValue(arguments, "-platform");
    options.display = cli::QtOptionValue(arguments, "-display");
    return options;
}

std::string UsageText(const char* saveCommands) {
    // The synopsis names every command, as GNU tools and help2man lay it out: the save
    // commands' lines come from their own description, so a new one is listed with it.
    std::string synopsis = "Usage: valmora [SAVE]\n";
    const std::string_view commands = saveCommands;
    for (std::size_t at = 0; at < commands.size();) {
        std::size_t end = commands.find('\n', at);
        if (end == std::string_view::npos) end = commands.size();
        const std::string_view line = commands.substr(at, end - at);
        if (line.starts_with("  valmora ")) {
            synopsis += "  or:  ";
            synopsis += line.substr(2);
            synopsis += '\n';
        }
        at = end + 1;
    }
    return synopsis +
           "  or:  valmora --help | --version\n"
           "\n"
           "Edits the heroes in Heroes of Might and Magic II saved games (.GM1 to .GM6,\n"
           ".GMC, .GX1 to .GX6, .GXC). With SAVE, the editor starts with its browser in\n"
           "the save's folder and the save opened.\n"
           "\n"
           "  -h, --help   show this help and exit\n"
           "  --version    show the version and exit\n"
           "\n"
           "Options come in any order, --hero=3 or --hero 3, and -- ends them. Qt's\n"
           "window options (-style, -platform, -geometry, ...) go to Qt.\n"
           "\n"
           "The save commands, which need no display:\n" +
           saveCommands;
}

std::string VersionText() {
    return std::string("valmora ") + VALMORA_VERSION +
           "\n"
           "Copyright (C) 2026 Valmora developers\n"
           "License MIT (Expat): <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string UsageErrorText(const std::string& error) {
    return "valmora: " + error + "\n" + cli::kTryHelp;
}

bool WriteOut(const std::string& text) {
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

std::string MissingDisplay(const char* platform, const char* x11Display,
                           const char* waylandDisplay) {
    // QT_QPA_PLATFORM is a list of fallbacks ("wayland;xcb"), each with its own options
    // after a colon; the desktop platforms are the ones that connect to a display server.
    std::string_view first = IsSet(platform) ? platform : "";
    first = first.substr(0, first.find_first_of(";:"));
    const bool desktop = first.empty() || first == "xcb" || first.starts_with("wayland");
    if (!desktop || IsSet(x11Display) || IsSet(waylandDisplay)) return {};
    return "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::optional<int> AnswerWithoutWindow(int argc, const char* const* argv, StartOptions& options) {
    // The save commands find a relative save in the caller's folder themselves.
    if (cli::IsSaveCommand(argc, argv)) return RunSaveCommand(argc, argv);

    using Action = StartOptions::Action;
    options = ParseCommandLine(argc, argv, std::getenv(kCallerFolderVariable));
    switch (options.action) {
    case Action::ShowHelp:
    case Action::ShowVersion: {
        const bool help = options.action == Action::ShowHelp;
        if (WriteOut(help ? UsageText(cli::kSaveCommandsUsage) : VersionText())) return 0;
        const int error = errno;
        std::fprintf(stderr, "valmora: cannot write the output: %s\n", std::strerror(error));
        return 1;
    }
    case Action::UsageError:
        std::fputs(UsageErrorText(options.error).c_str(), stderr);
        return 2;
    case Action::StartEditor:
        break;
    }
    // -platform and -display stand for the variables, as they do for Qt.
    const std::string missing = MissingDisplay(
        options.platform ? options.platform->c_str() : std::getenv("QT_QPA_PLATFORM"),
        options.display ? options.display->c_str() : std::getenv("DISPLAY"),
        std::getenv("WAYLAND_DISPLAY"));
    if (!missing.empty()) {
        std::fprintf(stderr, "valmora: %s\n", missing.c_str());
        return 1;
    }
    return std::nullopt;
}

} // namespace cmdline
