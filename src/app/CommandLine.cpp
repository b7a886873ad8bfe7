// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <string_view>

namespace cmdline {
namespace {

// A variable that is set but empty counts as unset, the same as a null pointer.
bool IsSet(const char* value) {
    return value && *value;
}

} // namespace

// Walks the arguments once, from left to right, and returns at the first one it can't accept, so a
// bad option after --help still gives a usage error. argv[0] is skipped.
StartOptions ParseCommandLine(int argc, const char* const* argv, const char* callerFolder) {
    StartOptions options;
    // Clears the save as well, so a usage error never carries a name accepted earlier in the loop.
    auto fail = [&](std::string error) {
        options.action = StartOptions::Action::UsageError;
        options.error = std::move(error);
        options.save.clear();
        return options;
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is too short to be an option and is taken as a save's name. After "--" so is
        // everything else, which lets a name begin with a dash.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "-h" || arg == "--help") {
                options.action = StartOptions::Action::ShowHelp;
            } else if (arg == "--version") {
                // Help wins over version in either order: "--help --version" and "--version
                // --help" both end as ShowHelp.
                if (options.action != StartOptions::Action::ShowHelp)
                    options.action = StartOptions::Action::ShowVersion;
            } else {
                return fail("unknown option " + std::string(arg));
            }
        } else if (!options.save.empty()) {
            return fail("only one save can be opened");
        } else if (arg.empty()) {
            return fail("the save's name is empty");
        } else {
            options.save = arg;
        }
    }
    // Only a start of the editor keeps the save. An empty name must stay empty, since that means
    // no save was given, so it is not resolved against the caller's folder.
    if (options.action != StartOptions::Action::StartEditor)
        options.save.clear();
    else if (!options.save.empty())
        options.save = FromCaller(options.save, callerFolder);
    return options;
}

// `saveCommands` must not be null. Nothing is added after it, so the closing line end has to come
// from it.
std::string UsageText(const char* saveCommands) {
    return std::string(
               "Usage: valmora [SAVE]\n"
               "       valmora --print SAVE\n"
               "       valmora --set SAVE --hero SLOT FIELD=VALUE...\n"
               "       valmora --set SAVE --player INDEX RESOURCE=VALUE...\n"
               "       valmora --help | --version\n"
               "\n"
               "Edits the heroes in Heroes of Might and Magic II saved games (.GM1 to .GM6,\n"
               ".GMC, .GX1 to .GX6, .GXC). With SAVE, the editor starts with its browser in\n"
               "the save's folder and the save opened.\n"
               "\n"
               "  -h, --help   show this help and exit\n"
               "  --version    show the version and exit\n"
               "\n"
               "The save commands, which need no display:\n") +
           saveCommands;
}

std::string VersionText() {
    return std::string("valmora ") + VALMORA_VERSION + "\n";
}

std::string MissingDisplay(const char* platform, const char* x11Display,
                           const char* waylandDisplay) {
    // QT_QPA_PLATFORM is a list of fallbacks ("wayland;xcb"), each with its own options
    // after a colon; the desktop platforms are the ones that connect to a display server.
    std::string_view first = IsSet(platform) ? platform : "";
    // Only the first choice is judged: "wayland;xcb" gives "wayland". Without a separator the
    // whole text stays.
    first = first.substr(0, first.find_first_of(";:"));
    // No platform named counts as desktop; the prefix test also takes in names such as
    // "wayland-egl".
    const bool desktop = first.empty() || first == "xcb" || first.starts_with("wayland");
    // Either display variable is enough, whichever desktop platform was named.
    if (!desktop || IsSet(x11Display) || IsSet(waylandDisplay)) return {};
    return "cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

} // namespace cmdline
