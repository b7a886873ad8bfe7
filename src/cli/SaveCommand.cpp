// SPDX-License-Identifier: MIT
#include "SaveCommand.h"

#include "Apply.h"
#include "Arguments.h"
#include "CopyCommands.h"
#include "MapCommands.h"
#include "SaveJson.h"
#include "savefile/Backups.h"
#include "savefile/Decimal.h"
#include "savefile/Fields.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveRecords.h"
#include "savefile/TownFields.h"
#include "savefile/TownTable.h"
#include "savefile/WorldMap.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cli {

namespace {

// Words of `text` after `indent` spaces, in lines of at most 80 columns.
std::string Wrapped(const std::string& text, std::size_t indent) {
    std::string lines, line(indent, ' ');
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        if (line.size() > indent && line.size() + 1 + word.size() > 80) {
            lines += line + "\n";
            line.assign(indent, ' ');
        }
        line += (line.size() > indent ? " " : "") + word;
        at = end + 1;
    }
    return lines + line + "\n";
}

std::string VisitKinds() {
    std::string kinds;
    for (std::string_view key : savefile::kVisitOnceKeys)
        kinds += (kinds.empty() ? "" : ", ") + std::string(key);
    return kinds;
}

// The town's fields as --set takes them, with the ranges and the fields never written from
// the town table.
std::string TownUsage() {
    using namespace savefile;
    std::string forms, never;
    for (const TownField& field : TownFields()) {
        if (field.editable() && field.usage)
            forms += (forms.empty() ? "" : ", ") + field.usage(field);
        else if (!field.editable() && field.key != "index")
            never += (never.empty() ? "" : ", ") + std::string(field.key);
    }
    return "INDEX 0-" + std::to_string(kTownCount - 1) + "; FIELD " + forms +
           "; never written: " + never;
}

std::string Upper(std::string_view word) {
    std::string upper;
    for (const char c : word)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The slot lists the command line edits, as their rows name them: ", skill.NAME=LEVEL (NAME
// pathfinding, ...; LEVEL 1 Basic, ..., 0 removes), artifact+=CODE, artifact-=CODE (0-81, ...)".
std::string SlotEdits() {
    using namespace savefile;
    std::string edits;
    for (const SlotListField& field : HeroSlotFields()) {
        const std::string key(field.editKey);
        const CodeTable& codes = *field.codes;
        if (field.edit == SlotEdit::Named) {
            const std::string amount = Upper(field.amount.key);
            std::string names, amounts;
            for (int code = 0; code < codes.count; ++code)
                names += (code > 0 ? ", " : "") + codes.key(code);
            for (int value = field.amount.low; value <= field.amount.high; ++value)
                amounts += (amounts.empty() ? "" : ", ") + std::to_string(value) + " " +
                           AmountText(field.amount, value);
            edits += ", " + key + ".NAME=" + amount + " (NAME " + names + "; " + amount + " " +
                     amounts + ", 0 removes)";
        } else if (field.edit == SlotEdit::Held) {
            edits += ", " + key + "+=CODE, " + key + "-=CODE (0-" +
                     std::to_string(codes.lastOriginal) + ", expansion saves 0-" +
                     std::to_string(codes.lastExpansion);
            if (const SlotCompanion* companion = field.companion) {
                const std::string noun = Upper(companion->noun);
                edits += "; a " + std::string(codes.name(companion->code)) + " as " + key +
                         "+=" + std::to_string(companion->code) + ":" + noun + " with " + noun +
                         " " + std::to_string(companion->base) + "-" +
                         std::to_string(companion->count + companion->base - 1);
            }
            edits += ")";
        }
    }
    return edits;
}

// The field lists come from the tables of fields, so --help names what the parser takes.
std::string Usage() {
    using namespace savefile;
    std::string resources;
    return "  valmora --print SAVE...\n"
           "      writes each save's heroes and kingdoms as JSON, one save a line, which\n"
           "      names its save (\"file\")\n"
           "  valmora --set SAVE --hero SLOT FIELD=VALUE...\n" +
           Wrapped("SLOT 0-" + std::to_string(kHeroSlotCount - 1) + "; FIELD " +
                       FieldList(HeroNumberFields()) +
                       ", formation=spread|grouped, visitAgain=KIND (KIND " + VisitKinds() + ")" +
                       SlotEdits(),
                   6) +
           "  valmora --set SAVE --player INDEX|COLOUR FIELD=VALUE...\n" +
           Wrapped("INDEX 0-5 or COLOUR blue, green, red, yellow, orange, purple; FIELD " +
                       FieldList(PlayerNumberFields()),
                   6) +
           "  valmora --set SAVE --town INDEX FIELD=VALUE...\n" + Wrapped(TownUsage(), 6) +
           "  valmora --apply SAVE FILE.json\n"
           "      writes each value of FILE.json (what --print wrote, edited; - reads\n"
           "      standard input) that differs from the save, as --set would; all or none\n" +
           std::string(kMapCommandsUsage) +
           "  valmora --diff SAVE_A SAVE_B [--json]\n"
           "      what differs between two saves of one kind, in words (or JSON, a line\n"
           "      each); exits 0 when they are alike, 1 when they differ, 2 on trouble\n"
           "  valmora --backups SAVE\n"
           "      the copies of a save in Backups, newest first, with when they were made\n"
           "  valmora --restore SAVE COPY\n"
           "      puts COPY back in place of SAVE, after copying SAVE into Backups\n";
}

const std::string& UsageText() {
    static const std::string text = Usage();
    return text;
}

} // namespace

const char* const kSaveCommandsUsage = UsageText().c_str();

namespace {

using namespace savefile;

using HeroEdit = std::function<Refusal(HeroRecord&)>;
using PlayerEdit = std::function<Refusal(PlayerRecord&)>;

struct UsageError {
    std::string text;
};

// Plain decimal digits within [low, high]; nothing else.
std::int64_t Number(std::string_view text, std::int64_t low, std::int64_t high,
                    std::string_view what) {
    const std::optional<std::int64_t> value = DecimalNumber(text, low, high);
    if (!value)
        throw UsageError{std::string(what) + " must be a number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not \"" + std::string(text) + "\""};
    return *value;
}

// FIELD=VALUE for a field of the tables: a number in its range, written by its rule.
template <typename Record>
std::function<Refusal(Record&)> NumberEdit(const NumberField<Record>& field,
                                           std::string_view value) {
    if (!field.editable)
        throw UsageError{std::string(field.key) + " is not written" +
                         (field.rule.empty() ? "" : ": " + std::string(field.rule))};
    const std::int64_t number = Number(value, field.low, field.high, field.key);
    return [&field, number](Record& record) { return WriteNumber(field, record, number); };
}

// The row whose command-line word starts `argument` as "artifact+=" or "artifact-=" does.
const SlotListField* HeldRow(std::string_view argument) {
    for (const SlotListField& field : HeroSlotFields())
        if (field.edit == SlotEdit::Held && argument.starts_with(field.editKey) &&
            (argument.substr(field.editKey.size()).starts_with("+=") ||
             argument.substr(field.editKey.size()).starts_with("-=")))
            return &field;
    return nullptr;
}

// KEY+=CODE or KEY-=CODE (KEY+=CODE:SPELL beside the row's companion code). `expansion`:
// whether the save is of the expansion, whose codes go further.
HeroEdit HeldEdit(const SlotListField& field, std::string_view argument, bool expansion) {
    const CodeTable& codes = *field.codes;
    const bool add = argument[field.editKey.size()] == '+';
    std::string_view value = argument.substr(field.editKey.size() + 2);
    int spell = -1;
    const SlotCompanion* companion = field.companion;
    if (const std::size_t colon = value.find(':'); companion && add && colon != value.npos) {
        spell = static_cast<int>(Number(value.substr(colon + 1), companion->base,
                                        companion->count + companion->base - 1,
                                        Upper(companion->noun))) -
                companion->base;
        value = value.substr(0, colon);
    }
    // Codes of the expansion in a first-release save are refused with the save, as the
    // window does; the range told is the one of the save's kind.
    const std::optional<std::int64_t> number = DecimalNumber(value, 0, codes.lastExpansion);
    if (!number)
        throw UsageError{"CODE must be a number from 0 to " +
                         std::to_string(expansion ? codes.lastExpansion : codes.lastOriginal) +
                         ", not \"" + std::string(value) + "\""};
    const int code = static_cast<int>(*number);
    if (!codes.known(code, true))
        throw UsageError{std::string(codes.noun) + " " + std::to_string(code) + " does not exist"};
    if (spell >= 0 && code != companion->code)
        throw UsageError{"only a " + std::string(codes.name(companion->code)) + " (" +
                         std::to_string(companion->code) + ") takes a " +
                         std::string(companion->noun)};
    const SlotRule* rule = field.rule;
    if (add)
        return [rule, code, spell](HeroRecord& hero) { return rule->add(hero, {code, 0, spell}); };
    return [rule, code](HeroRecord& hero) { return rule->remove(hero, code); };
}

// KEY.NAME=AMOUNT: the code the row's table names NAME gets the amount, 0 takes it away.
HeroEdit NamedEdit(const SlotListField& field, std::string_view name, std::string_view value) {
    const int code = CodeByKey(*field.codes, name);
    if (code < 0)
        throw UsageError{"no " + std::string(field.codes->noun) + " \"" + std::string(name) + "\""};
    const int amount =
        static_cast<int>(Number(value, 0, field.amount.high, Upper(field.amount.key)));
    const SlotRule* rule = field.rule;
    return [rule, code, amount](HeroRecord& hero) { return rule->setCode(hero, code, amount); };
}

HeroEdit ParseHeroField(std::string_view argument, bool expansion) {
    if (const SlotListField* held = HeldRow(argument)) return HeldEdit(*held, argument, expansion);
    const std::size_t equals = argument.find('=');
    if (equals == argument.npos)
        throw UsageError{"\"" + std::string(argument) + "\" is not FIELD=VALUE"};
    const std::string_view field = argument.substr(0, equals);
    const std::string_view value = argument.substr(equals + 1);

    for (const SlotListField& slots : HeroSlotFields())
        if (slots.edit == SlotEdit::Named && field.starts_with(slots.editKey) &&
            field.substr(slots.editKey.size()).starts_with("."))
            return NamedEdit(slots, field.substr(slots.editKey.size() + 1), value);
    if (const HeroNumberField* number = FindNumberField(HeroNumberFields(), field))
        return NumberEdit(*number, value);
    if (field == "formation") {
        if (value != "spread" && value != "grouped")
            throw UsageError{"formation must be spread or grouped, not \"" + std::string(value) +
                             "\""};
        const bool grouped = value == "grouped";
        return [grouped](HeroRecord& hero) { return hero.setGroupedFormation(grouped); };
    }
    if (field == "visitAgain") {
        const int kind = VisitOnceKindByKey(value);
        if (kind < 0) {
            std::string kinds;
            for (std::string_view key : kVisitOnceKeys)
                kinds += (kinds.empty() ? "" : ", ") + std::string(key);
            throw UsageError{"visitAgain takes one of " + kinds + ", not \"" + std::string(value) +
                             "\""};
        }
        return [kind](HeroRecord& hero) { return hero.visitAgain(kind); };
    }
    throw UsageError{"no hero field \"" + std::string(field) + "\""};
}

PlayerEdit ParseResource(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == argument.npos)
        throw UsageError{"\"" + std::string(argument) + "\" is not RESOURCE=VALUE"};
    const std::string_view name = argument.substr(0, equals);
    if (const PlayerNumberField* number = FindNumberField(PlayerNumberFields(), name))
        return NumberEdit(*number, argument.substr(equals + 1));
    throw UsageError{"no resource \"" + std::string(name) + "\""};
}

struct Command {
    std::vector<std::string> paths; // --print's saves, or --set's one
    bool print = false;
    bool hero = false; // else a player
    int index = -1;    // the hero's slot or the player's index
    int colour = -1;   // the player's colour, when it was named by its colour
    bool town = false; // else a hero or a player
    std::vector<HeroEdit> heroEdits;
    std::vector<PlayerEdit> playerEdits;
    std::vector<TownEdit> townEdits;
};

// The colour's number for its name in any case ("blue", "Blue"); -1 for none.
int ColourByName(std::string_view name) {
    for (int c = 0; c < kColourCount; ++c) {
        const std::string_view colour = kColourNames[static_cast<std::size_t>(c)];
        bool same = colour.size() == name.size();
        for (std::size_t i = 0; same && i < name.size(); ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(colour[i]));
        if (same) return c;
    }
    return -1;
}

std::string ColourName(int colour) {
    std::string name;
    for (const char letter : kColourNames[static_cast<std::size_t>(colour)])
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

std::string ColourList() {
    std::string list;
    for (int c = 0; c < kColourCount; ++c)
        list += (c > 0 ? ", " : "") + ColourName(c);
    return list;
}

Command Parse(const Arguments& arguments) {
    if (!arguments.error.empty()) throw UsageError{arguments.error};
    if (!arguments.qtOptions.empty())
        throw UsageError{arguments.qtOptions.front() + " is an option of the window"};
    if (arguments.print && arguments.set) throw UsageError{"--print and --set go apart"};
    Command command;
    const std::vector<std::string>& operands = arguments.operands;
    // The launcher starts the program in its own start folder and names the folder the user
    // gave the command in; a relative SAVE means a file there.
    auto fromCaller = [](const std::string& path) {
        if (path.empty()) throw UsageError{"a SAVE's name is empty"};
        return FromCaller(path, std::getenv(kCallerFolderVariable));
    };
    if (arguments.print) {
        if (arguments.hero || arguments.player || arguments.town)
            throw UsageError{"--hero, --player and --town are for --set"};
        if (operands.empty()) throw UsageError{"a SAVE is needed"};
        for (const std::string& operand : operands)
            command.paths.push_back(fromCaller(operand));
        command.print = true;
        return command;
    }
    if (operands.empty()) throw UsageError{"a SAVE is needed"};
    if (int(arguments.hero.has_value()) + int(arguments.player.has_value()) +
                int(arguments.town.has_value()) !=
            1 ||
        operands.size() < 2)
        throw UsageError{"--set needs --hero SLOT, --player INDEX or --town INDEX and at least one "
                         "FIELD=VALUE"};
    const std::string path = fromCaller(operands[0]);
    command.paths.push_back(path);
    command.hero = arguments.hero.has_value();
    command.town = arguments.town.has_value();
    if (command.town) {
        command.index = static_cast<int>(Number(*arguments.town, 0, kTownCount - 1, "INDEX"));
        std::set<std::string> named;
        for (std::size_t i = 1; i < operands.size(); ++i) {
            const std::string& argument = operands[i];
            const std::string field = argument.substr(0, argument.find_first_of("+-="));
            if (!field.starts_with("building") && !named.insert(field).second)
                throw UsageError{"\"" + field + "\" is given twice"};
            std::string error;
            const std::optional<TownEdit> edit = ParseTownEdit(argument, error);
            if (!edit) throw UsageError{error};
            command.townEdits.push_back(*edit);
        }
        return command;
    }
    if (command.hero) {
        command.index = static_cast<int>(Number(*arguments.hero, 0, kHeroSlotCount - 1, "SLOT"));
    } else if (const int colour = ColourByName(*arguments.player); colour >= 0) {
        command.colour = colour;
    } else if (const std::optional<std::int64_t> index =
                   DecimalNumber(*arguments.player, 0, kPlayerCount - 1)) {
        command.index = static_cast<int>(*index);
    } else {
        throw UsageError{"INDEX must be a number from 0 to " + std::to_string(kPlayerCount - 1) +
                         " or a colour (" + ColourList() + "), not \"" + *arguments.player + "\""};
    }
    // A file of no known kind is refused when it is read; until then, the wider range.
    const std::optional<SaveKind> kind = SaveKindOf(path);
    const bool expansion = !kind || kind->expansion;
    // A field named twice is a slip, not an order: which value was meant cannot be told.
    // Artifacts are the exception, as a hero may take or give up two of one kind.
    std::set<std::string_view> named;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::string_view argument = operands[i];
        const std::string_view field = argument.substr(0, argument.find('='));
        if (!HeldRow(argument) && field != "visitAgain" && !named.insert(field).second)
            throw UsageError{"\"" + std::string(field) + "\" is given twice"};
        if (command.hero)
            command.heroEdits.push_back(ParseHeroField(argument, expansion));
        else
            command.playerEdits.push_back(ParseResource(argument));
    }
    return command;
}

int Refuse(std::ostream& err, const std::string& path, const std::string& reason) {
    err << "valmora: " << PrintableName(path) << ": " << reason << "\n";
    return kRefused;
}

// Writes `text` to `out` and says whether it went out; when not, says why on `err`.
bool Say(std::ostream& out, std::ostream& err, const std::string& text) {
    errno = 0;
    out << text;
    out.flush();
    if (out) return true;
    const int error = errno;
    err << "valmora: cannot write the output"
        << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return false;
}

// Each save a line of its own, in the order given; a save that cannot be read gets its
// reason on `err` and no line, and the others are still printed.
int Print(const Command& command, std::ostream& out, std::ostream& err) {
    int result = kDone;
    for (const std::string& path : command.paths) {
        std::optional<SaveRecords> content;
        if (const Outcome read = SaveRecords::Read(path, content); !read.ok()) {
            result = Refuse(err, path, PrintableOutcome(read, false));
            continue;
        }
        std::optional<TownTable> towns;
        const bool townsRead = TownTable::Read(path, towns).ok();
        // A map that does not walk is refused on its own; the rest is printed all the same.
        std::optional<WorldMap> map;
        const Outcome walked = WorldMap::Read(path, map);
        if (!Say(out, err,
                 SaveAsJson(*content, townsRead ? &*towns : nullptr, map ? &*map : nullptr,
                            walked.ok() ? std::string() : DescribeOutcome(walked, false), path) +
                     "\n"))
            return kRefused;
    }
    return result;
}

// Reads the save and applies the command's edit to what it holds now.
RecordEdit ApplyOnce(const Command& command, std::string& what) {
    const std::string& path = command.paths.front();
    RecordEdit edit;
    if (command.town) {
        edit = EditTowns(path, nullptr, [&](TownTable& towns) -> Refusal {
            TownRecord& town = towns.town(command.index);
            for (const TownEdit& change : command.townEdits)
                if (Refusal refused = ApplyTownEdit(town, change); !refused.empty())
                    return "town " + std::to_string(command.index) + ": " + refused;
            what =
                "town " + std::to_string(command.index) + " (" + PrintableName(town.name()) + ")";
            return {};
        });
    } else if (command.hero) {
        edit = EditHero(path, command.index, nullptr, [&](HeroRecord& hero) -> Refusal {
            for (const HeroEdit& change : command.heroEdits)
                if (Refusal refused = change(hero); !refused.empty())
                    return "hero " + std::to_string(command.index) + ": " + refused;
            return {};
        });
        what = "hero " + std::to_string(command.index) + " (" + PrintableName(edit.name) + ")";
    } else {
        edit = EditPlayers(path, nullptr, [&](std::vector<PlayerRecord>& players) -> Refusal {
            int index = command.index;
            if (command.colour >= 0) {
                for (int p = 0; p < kPlayerCount && index < 0; ++p)
                    if (players[static_cast<std::size_t>(p)].colour() == command.colour) index = p;
                if (index < 0)
                    return "no " + ColourName(command.colour) + " player takes part in this game";
            }
            PlayerRecord& player = players[static_cast<std::size_t>(index)];
            if (!player.takesPart())
                return "player " + std::to_string(index) + " takes no part in this game";
            for (const PlayerEdit& change : command.playerEdits)
                if (Refusal refused = change(player); !refused.empty()) return refused;
            what = "the " + std::string(kColourNames[static_cast<std::size_t>(player.colour())]) +
                   " player";
            return {};
        });
    }
    return edit;
}

// Another writer may write between this run's read and its write (the write then refuses as
// Changed, under the save's lock): an edit of the command line depends on nothing a person
// saw, so it is read and applied again on top of the other writer's bytes.
constexpr int kSetAttempts = 5;

int Set(const Command& command, std::ostream& out, std::ostream& err) {
    const std::string& path = command.paths.front();
    std::string what;
    RecordEdit edit = ApplyOnce(command, what);
    for (int attempt = 1; attempt < kSetAttempts && edit.result == RecordEdit::Result::Failed &&
                          edit.outcome.status == Status::Changed;
         ++attempt)
        edit = ApplyOnce(command, what);
    switch (edit.result) {
    case RecordEdit::Result::Saved:
        return Say(out, err, PrintableName(path) + ": " + what + " saved\n") ? kDone : kRefused;
    case RecordEdit::Result::NoChanges:
        return Say(out, err, "No changes made!\n") ? kDone : kRefused;
    case RecordEdit::Result::Refused:
        return Refuse(err, path, edit.refusal + "; nothing was written.");
    case RecordEdit::Result::Failed:
        break;
    }
    return Refuse(err, path, PrintableOutcome(edit.outcome, !edit.reading));
}

} // namespace

std::string FromCaller(const std::string& path, const char* callerFolder) {
    if (path.empty() || path[0] == '/' || !callerFolder || callerFolder[0] != '/') return path;
    std::string folder = callerFolder;
    if (folder.back() != '/') folder += '/';
    return folder + path;
}

// A hero's name is the game's bytes: on a terminal, control bytes would be obeyed and bytes
// above 127 are not text of the terminal's encoding, so both are shown as \xNN. Every other
// byte, a backslash too, is shown as the save holds it.
std::string PrintableName(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text;
}

std::string PrintableOutcome(savefile::Outcome outcome, bool writing) {
    outcome.where = PrintableName(outcome.where);
    outcome.renameTo = PrintableName(outcome.renameTo);
    return DescribeOutcome(outcome, writing);
}

bool IsSaveCommand(int argc, const char* const* argv) {
    const Arguments arguments = ReadArguments(argc, argv);
    // --help and --version win, unless the command line is wrong.
    return (arguments.print || arguments.set || arguments.diff || arguments.backups ||
            arguments.restore || arguments.apply || arguments.map) &&
           (!arguments.error.empty() || !(arguments.help || arguments.version));
}

int RunSaveCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const Arguments arguments = ReadArguments(argc, argv);
    const auto usage = [&err](const std::string& text) {
        err << "valmora: " << text << "\n" << kTryHelp;
        return kUsageError;
    };
    const int verbs = int(arguments.print) + int(arguments.set) + int(arguments.diff) +
                      int(arguments.backups) + int(arguments.restore) + int(arguments.apply) +
                      int(arguments.map);
    if (arguments.error.empty() && verbs > 1)
        return usage("--print, --set, --apply, --diff, --backups, --restore and --map go apart");
    if (arguments.error.empty() && !arguments.set &&
        (arguments.object || arguments.tile || arguments.ultimate))
        return usage("--object, --tile and --ultimate are for --set");
    if (arguments.error.empty() && !arguments.map && arguments.scale)
        return usage("--scale is for --map");
    if (arguments.json && !arguments.diff) return usage("--json is for --diff");
    // As in the window: the copies go into the start folder, the folder the program was
    // started in.
    std::error_code error;
    const std::filesystem::path start = std::filesystem::current_path(error);
    SetBackupFolder(error ? std::string() : (start / kBackupFolderName).string());
    try {
        if (arguments.apply) {
            if (!arguments.error.empty()) return usage(arguments.error);
            if (arguments.hero || arguments.player || arguments.town ||
                !arguments.qtOptions.empty())
                return usage("--hero, --player and --town are for --set");
            if (arguments.operands.size() != 2)
                return usage("--apply takes a save and a JSON file (- for standard input)");
            const std::string& save = arguments.operands[0];
            const std::string& json = arguments.operands[1];
            if (save.empty() || json.empty()) return usage("a file's name is empty");
            const char* caller = std::getenv(kCallerFolderVariable);
            return RunApply(FromCaller(save, caller), json == "-" ? json : FromCaller(json, caller),
                            out, err);
        }
        if (arguments.diff || arguments.backups || arguments.restore) {
            if (!arguments.error.empty()) return usage(arguments.error);
            if (arguments.hero || arguments.player || arguments.town ||
                !arguments.qtOptions.empty())
                return usage("--hero, --player and --town are for --set");
            const std::size_t wanted = arguments.backups ? 1 : 2;
            if (arguments.operands.size() != wanted)
                return usage(arguments.diff      ? "--diff takes two saves"
                             : arguments.backups ? "--backups takes one save"
                                                 : "--restore takes a save and its copy");
            std::vector<std::string> paths;
            for (const std::string& operand : arguments.operands) {
                if (operand.empty()) return usage("a SAVE's name is empty");
                paths.push_back(FromCaller(operand, std::getenv(kCallerFolderVariable)));
            }
            if (arguments.diff) return RunDiff(paths[0], paths[1], arguments.json, out, err);
            if (arguments.backups) return RunBackups(paths[0], out, err);
            return RunRestore(paths[0], paths[1], out, err);
        }
        if (arguments.map) return RunMapPicture(arguments, out, err, usage);
        if (arguments.set && IsMapEdit(arguments)) return RunMapEdit(arguments, out, err, usage);
        Command command;
        try {
            command = Parse(arguments);
        } catch (const UsageError& failure) {
            return usage(failure.text);
        }
        if (command.print) return Print(command, out, err);
        return Set(command, out, err);
    } catch (const std::bad_alloc&) {
        err << "valmora: there was not enough memory for this; nothing was written\n";
    } catch (const std::exception& failure) {
        err << "valmora: this stopped on an internal error (" << failure.what()
            << "); nothing was written\n";
    }
    return kRefused;
}

} // namespace cli
