// SPDX-License-Identifier: MIT
#include "Arguments.h"

#include <getopt.h>

#include <array>
#include <string_view>

namespace cli {

namespace {

// Sorts a command line into the Qt options, kept for the toolkit, and the program's own flags,
// values and operands. ReadArguments makes two passes: the first moves whatever FindQtOption
// recognises into qtOptions, the second runs getopt_long over what is left. The first problem met
// is kept as the error text while parsing goes on, so the other fields are still filled in.
// QtOptionValue reads back the flat list of names and values that the first pass built. The second
// pass uses getopt's global state, so two calls must not run at the same time.
struct QtOption {
    // Without dashes, since FindQtOption strips one or two before it compares.
    std::string_view name;
    bool takesValue;
};

// The options QGuiApplication, QApplication and the X11 platform read from the command line.
constexpr std::array<QtOption, 20> kQtOptions{{
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"geometry", true},      {"qwindowicon", true},
    {"qwindowtitle", true},  {"title", true},
    {"session", true},       {"display", true},
    {"name", true},          {"visual", true},
    {"style", true},         {"stylesheet", true},
    {"reverse", false},      {"widgetcount", false},
    {"nograb", false},       {"dograb", false},
}};

// Qt takes its options with one dash or two, and "-style=fusion" as "-style fusion".
const QtOption* FindQtOption(std::string_view argument,
                             std::optional<std::string_view>& inlineValue) {
    // A lone "-" is too short to be an option and stays with the operands. "--" gets past this
    // test, but its name is empty and matches no entry.
    if (argument.size() < 2 || argument[0] != '-') return nullptr;
    std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    // The view points into the argument's own characters. It may be set even when the result is
    // null, so it counts only together with a match.
    inlineValue.reset();
    if (const std::size_t equals = name.find('='); equals != name.npos) {
        inlineValue = name.substr(equals + 1);
        name = name.substr(0, equals);
    }
    // A flag with "=" is no match: "--nograb=1" is left for getopt_long, which reports it as
    // unknown.
    for (const QtOption& option : kQtOptions)
        if (option.name == name && (option.takesValue || !inlineValue)) return &option;
    return nullptr;
}

// The codes without a short form start at 256, above any character, so one number tells a long
// option from a short one.
enum Code : int {
    kOperand = 1, // getopt_long's code for an argument that is no option, with "-" first
    kHelp = 'h',
    kVersion = 256,
    kPrint,
    kSet,
    kHero,
    kPlayer,
    kTown,
    kDiff,
    kBackups,
    kRestore,
    kJson,
    kApply,
    kMap,
    kUltimate,
    kObject,
    kTile,
    kScale,
};

// With a null flag pointer getopt_long returns the last column as its result. The row of zeros
// ends the table and must stay last.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"print", no_argument, nullptr, kPrint},
    {"set", no_argument, nullptr, kSet},
    {"hero", required_argument, nullptr, kHero},
    {"player", required_argument, nullptr, kPlayer},
    {"town", required_argument, nullptr, kTown},
    {"diff", no_argument, nullptr, kDiff},
    {"backups", no_argument, nullptr, kBackups},
    {"restore", no_argument, nullptr, kRestore},
    {"json", no_argument, nullptr, kJson},
    {"apply", no_argument, nullptr, kApply},
    {"map", no_argument, nullptr, kMap},
    {"ultimate", no_argument, nullptr, kUltimate},
    {"object", required_argument, nullptr, kObject},
    {"tile", required_argument, nullptr, kTile},
    {"scale", required_argument, nullptr, kScale},
    {nullptr, 0, nullptr, 0},
};

// Gives the full spelling from the table, also when the user typed an abbreviation that
// getopt_long accepts: "--her" is reported as "--hero".
std::string OptionName(int code) {
    for (const option& o : kLongOptions)
        if (o.val == code && o.name) return std::string("--") + o.name;
    return {};
}

} // namespace

Arguments ReadArguments(int argc, const char* const* argv) {
    Arguments arguments;
    // Only the first error is kept, so a later one that follows from it cannot hide it. Errors of
    // the Qt pass come before those of getopt_long.
    auto fail = [&arguments](std::string error) {
        if (arguments.error.empty()) arguments.error = std::move(error);
    };

    // Qt's options go apart first, up to a "--"; getopt_long sees the rest.
    std::vector<std::string> kept{argc > 0 ? argv[0] : "valmora"};
    // Once "--" is seen, nothing more is taken for Qt. The "--" itself goes into the kept
    // arguments, so that getopt_long stops there too.
    bool ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::optional<std::string_view> value;
        const QtOption* qt = ended ? nullptr : FindQtOption(argument, value);
        if (argument == "--") ended = true;
        if (!qt) {
            kept.emplace_back(argument);
            continue;
        }
        // Not "-" + std::string: GCC 12 takes that for an overlap at -O3 (-Wrestrict).
        arguments.qtOptions.push_back(std::string(1, '-').append(qt->name));
        if (!qt->takesValue) continue;
        if (!value) {
            if (i + 1 >= argc) {
                fail("option " + std::string(argument) + " needs a value");
                break;
            }
            // The next argument is taken as the value whatever it looks like, and the step of i
            // keeps it from being read again as an option.
            value = argv[++i];
        }
        // Name and value become two entries: "--style=fusion" is stored as "-style", "fusion".
        arguments.qtOptions.emplace_back(*value);
    }

    // getopt_long reorders the array it is given: it gets a copy of the pointers.
    std::vector<char*> pointers;
    // The pointers lead into the strings of kept, so kept must not change from here on.
    for (std::string& argument : kept)
        pointers.push_back(argument.data());
    // An argv array ends with a null pointer, which count leaves out.
    pointers.push_back(nullptr);
    const int count = static_cast<int>(kept.size());
    // "-" first: every other argument comes back in its place, also when POSIXLY_CORRECT is
    // set; ":" next: a missing value is told apart from an unknown option.
    constexpr const char* kShortOptions = "-:h";
    optind = 0; // a fresh start of GNU getopt, also when it was used before
    // Keeps getopt_long from printing its own messages; errors leave through fail alone.
    opterr = 0;
    for (;;) {
        const int code = getopt_long(count, pointers.data(), kShortOptions, kLongOptions, nullptr);
        if (code == -1) break;
        // For a long option or an operand, optind has already moved past it, so the entry before
        // is the one just read. For a missing value that is the option itself, as it was typed.
        const std::string_view current = pointers[static_cast<std::size_t>(optind - 1)];
        switch (code) {
        case kOperand:
            arguments.operands.emplace_back(optarg);
            break;
        case kHelp:
            arguments.help = true;
            break;
        case kVersion:
            arguments.version = true;
            break;
        case kPrint:
            arguments.print = true;
            break;
        case kSet:
            arguments.set = true;
            break;
        case kDiff:
            arguments.diff = true;
            break;
        case kBackups:
            arguments.backups = true;
            break;
        case kRestore:
            arguments.restore = true;
            break;
        case kJson:
            arguments.json = true;
            break;
        case kApply:
            arguments.apply = true;
            break;
        case kMap:
            arguments.map = true;
            break;
        case kUltimate:
            arguments.ultimate = true;
            break;
        case kObject:
        case kTile:
        case kScale: {
            std::optional<std::string>& value = code == kObject ? arguments.object
                                                : code == kTile ? arguments.tile
                                                                : arguments.scale;
            // A repeat is an error, yet the later value still replaces the earlier one.
            if (value) fail(OptionName(code) + " is given twice");
            value = optarg;
            break;
        }
        case kHero:
        case kPlayer:
        case kTown: {
            std::optional<std::string>& value = code == kHero     ? arguments.hero
                                                : code == kPlayer ? arguments.player
                                                                  : arguments.town;
            if (value) fail(OptionName(code) + " is given twice");
            value = optarg;
            break;
        }
        case ':':
            fail("option " + std::string(current) + " needs a value");
            break;
        default: // '?'
            // optopt is 0 for a long option that fits no entry, the table's code for one given a
            // value it does not take, and the character for an unknown short one. "--print=x"
            // gives kPrint, so the message names --print and the print flag is set as well.
            if (optopt == 0)
                fail("unknown option " + std::string(current));
            else if (optopt >= kVersion)
                fail("option " + OptionName(optopt) + " takes no value");
            else
                fail("unknown option -" + std::string(1, static_cast<char>(optopt)));
            // A wrong --print or --set is still one: its usage is the one to show.
            arguments.print = arguments.print || optopt == kPrint;
            arguments.set = arguments.set || optopt == kSet;
            arguments.diff = arguments.diff || optopt == kDiff;
            arguments.backups = arguments.backups || optopt == kBackups;
            arguments.restore = arguments.restore || optopt == kRestore;
            arguments.apply = arguments.apply || optopt == kApply;
            arguments.map = arguments.map || optopt == kMap;
            break;
        }
    }
    // getopt_long stops behind "--", and the rest are operands even with dashes: "a -- --print"
    // gives "a" and "--print".
    for (int i = optind; i < count; ++i)
        arguments.operands.emplace_back(pointers[static_cast<std::size_t>(i)]);
    return arguments;
}

// The name is given with its single dash, as stored, and must be an option that takes a value; for
// a flag the result would be the entry after it.
std::optional<std::string> QtOptionValue(const Arguments& arguments, const std::string& name) {
    std::optional<std::string> value;
    // The loop runs on after a match, so the last of several wins. Testing i + 1 skips a name with
    // no value behind it and holds for an empty list, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < arguments.qtOptions.size(); ++i)
        if (arguments.qtOptions[i] == name) value = arguments.qtOptions[i + 1];
    return value;
}

} // namespace cli
