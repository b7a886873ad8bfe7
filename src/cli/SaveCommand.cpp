// SPDX-License-Identifier: MIT
#include "SaveCommand.h"

#include "SaveJson.h"
#include "savefile/Backups.h"
#include "savefile/Decimal.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveContent.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cli {

const char* const kSaveCommandsUsage =
    "  valmora --print SAVE\n"
    "      writes the save's heroes and kingdoms as JSON\n"
    "  valmora --set SAVE --hero SLOT FIELD=VALUE...\n"
    "      SLOT 0-53; FIELD attack, defence, spellPower, knowledge (0-99),\n"
    "      experience (0-2000000000, the level follows), spellPoints (0-9999),\n"
    "      skill.NAME=LEVEL (NAME pathfinding, archery, logistics, scouting,\n"
    "      diplomacy, navigation, leadership, wisdom, mysticism, luck, ballistics,\n"
    "      eagleeye, necromancy, estates; LEVEL 1 Basic, 2 Advanced, 3 Expert,\n"
    "      0 removes), artifact+=CODE, artifact-=CODE (0-81, expansion saves\n"
    "      0-102; a Spell Scroll as artifact+=86:SPELL with SPELL 1-65)\n"
    "  valmora --set SAVE --player INDEX RESOURCE=VALUE...\n"
    "      INDEX 0-5; RESOURCE wood, mercury, ore, sulfur, crystal, gems (0-99999),\n"
    "      gold (0-99999999)\n";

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

// `expansion`: whether the save is of the expansion, whose artifact codes go further.
HeroEdit ParseHeroField(std::string_view argument, bool expansion) {
    if (argument.starts_with("artifact+=") || argument.starts_with("artifact-=")) {
        const bool add = argument[8] == '+';
        std::string_view value = argument.substr(10);
        int spell = -1;
        if (const std::size_t colon = value.find(':'); add && colon != value.npos) {
            spell = static_cast<int>(Number(value.substr(colon + 1), 1, kSpellCount, "SPELL")) - 1;
            value = value.substr(0, colon);
        }
        // Codes of the expansion in a first-release save are refused with the save, as the
        // window does; the range told is the one of the save's kind.
        const std::optional<std::int64_t> number = DecimalNumber(value, 0, kLastExpansionArtifact);
        if (!number)
            throw UsageError{
                "CODE must be a number from 0 to " +
                std::to_string(expansion ? kLastExpansionArtifact : kLastFirstReleaseArtifact) +
                ", not \"" + std::string(value) + "\""};
        const int code = static_cast<int>(*number);
        if (!ArtifactKnown(code, true))
            throw UsageError{"artifact " + std::to_string(code) + " does not exist"};
        if (spell >= 0 && code != kSpellScroll)
            throw UsageError{"only a Spell Scroll (86) takes a spell"};
        if (add) return [code, spell](HeroRecord& hero) { return hero.addArtifact(code, spell); };
        return [code](HeroRecord& hero) { return hero.removeArtifact(code); };
    }
    const std::size_t equals = argument.find('=');
    if (equals == argument.npos)
        throw UsageError{"\"" + std::string(argument) + "\" is not FIELD=VALUE"};
    const std::string_view field = argument.substr(0, equals);
    const std::string_view value = argument.substr(equals + 1);

    if (field.starts_with("skill.")) {
        const int skill = SecondarySkillByKey(field.substr(6));
        if (skill < 0)
            throw UsageError{"no secondary skill \"" + std::string(field.substr(6)) + "\""};
        const int level = static_cast<int>(Number(value, 0, kExpertLevel, "LEVEL"));
        return [skill, level](HeroRecord& hero) { return hero.setSecondarySkill(skill, level); };
    }
    constexpr std::string_view kPrimary[] = {"attack", "defence", "spellPower", "knowledge"};
    for (int i = 0; i < 4; ++i)
        if (field == kPrimary[i]) {
            const int number = static_cast<int>(Number(value, 0, kMaxTypedPrimarySkill, field));
            return [i, number](HeroRecord& hero) { return hero.setPrimarySkill(i, number); };
        }
    if (field == "experience") {
        const std::int64_t number = Number(value, 0, kMaxExperience, field);
        return [number](HeroRecord& hero) { return hero.setExperience(number); };
    }
    if (field == "spellPoints") {
        const int number = static_cast<int>(Number(value, 0, kMaxSpellPoints, field));
        return [number](HeroRecord& hero) { return hero.setSpellPoints(number); };
    }
    throw UsageError{"no hero field \"" + std::string(field) + "\""};
}

PlayerEdit ParseResource(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == argument.npos)
        throw UsageError{"\"" + std::string(argument) + "\" is not RESOURCE=VALUE"};
    const std::string_view name = argument.substr(0, equals);
    for (int r = 0; r < kResourceCount; ++r)
        if (name == kResourceNames[static_cast<std::size_t>(r)]) {
            const std::int64_t number =
                Number(argument.substr(equals + 1), 0, MaxResource(r), name);
            return [r, number](PlayerRecord& player) { return player.setResource(r, number); };
        }
    throw UsageError{"no resource \"" + std::string(name) + "\""};
}

struct Command {
    std::string path;
    bool print = false;
    bool hero = false; // else a player
    int index = 0;
    std::vector<HeroEdit> heroEdits;
    std::vector<PlayerEdit> playerEdits;
};

Command Parse(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    Command command;
    if (args.size() < 2) throw UsageError{"a SAVE is needed"};
    // The launcher starts the program in its own start folder and names the folder the user
    // gave the command in; a relative SAVE means a file there.
    command.path = FromCaller(std::string(args[1]), std::getenv(kCallerFolderVariable));
    if (args[0] == "--print") {
        if (args.size() != 2) throw UsageError{"--print takes one SAVE and nothing else"};
        command.print = true;
        return command;
    }
    if (args.size() < 5 || (args[2] != "--hero" && args[2] != "--player"))
        throw UsageError{"--set needs --hero SLOT or --player INDEX and at least one FIELD=VALUE"};
    command.hero = args[2] == "--hero";
    // A file of no known kind is refused when it is read; until then, the wider range.
    const std::optional<SaveKind> kind = SaveKindOf(command.path);
    const bool expansion = !kind || kind->expansion;
    command.index = static_cast<int>(command.hero ? Number(args[3], 0, kHeroSlotCount - 1, "SLOT")
                                                  : Number(args[3], 0, kPlayerCount - 1, "INDEX"));
    // A field named twice is a slip, not an order: which value was meant cannot be told.
    // Artifacts are the exception, as a hero may take or give up two of one kind.
    std::set<std::string_view> named;
    for (std::size_t i = 4; i < args.size(); ++i) {
        const std::string_view field = args[i].substr(0, args[i].find('='));
        if (!field.starts_with("artifact") && !named.insert(field).second)
            throw UsageError{"\"" + std::string(field) + "\" is given twice"};
        if (command.hero)
            command.heroEdits.push_back(ParseHeroField(args[i], expansion));
        else
            command.playerEdits.push_back(ParseResource(args[i]));
    }
    return command;
}

// A hero's name is the game's bytes: on a terminal, control bytes would be obeyed and bytes
// above 127 are not text of the terminal's encoding, so both are shown as \xNN (and the
// backslash doubled, so the text reads back unambiguously).
std::string Printable(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            text += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7F) {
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

int Refuse(std::ostream& err, const std::string& path, const std::string& reason) {
    err << "valmora: " << path << ": " << reason << "\n";
    return kRefused;
}

int Run(const Command& command, std::ostream& out, std::ostream& err) {
    std::optional<SaveContent> content;
    if (const Outcome read = SaveContent::Read(command.path, content); !read.ok())
        return Refuse(err, command.path, DescribeOutcome(read, false));
    if (command.print) {
        out << SaveAsJson(*content) << "\n";
        return kDone;
    }

    Outcome written;
    std::string what;
    if (command.hero) {
        const HeroRecord& stored = content->hero(command.index);
        HeroRecord edited = stored;
        for (const HeroEdit& edit : command.heroEdits)
            if (const Refusal refused = edit(edited); !refused.empty())
                return Refuse(err, command.path,
                              "hero " + std::to_string(command.index) + ": " + refused +
                                  "; nothing was written.");
        if (edited.bytes() == stored.bytes()) {
            out << "No changes made!\n";
            return kDone;
        }
        written = WriteHeroRecord(command.path, content->kind(), command.index, stored, edited);
        what = "hero " + std::to_string(command.index) + " (" + Printable(stored.name()) + ")";
    } else {
        const std::vector<PlayerRecord>& stored = content->players();
        std::vector<PlayerRecord> edited = stored;
        PlayerRecord& player = edited[static_cast<std::size_t>(command.index)];
        if (!player.takesPart())
            return Refuse(err, command.path,
                          "player " + std::to_string(command.index) +
                              " takes no part in this game; nothing was written.");
        for (const PlayerEdit& edit : command.playerEdits)
            if (const Refusal refused = edit(player); !refused.empty())
                return Refuse(err, command.path, refused + "; nothing was written.");
        if (edited == stored) {
            out << "No changes made!\n";
            return kDone;
        }
        written = WritePlayerRecords(command.path, content->kind(), stored, edited);
        what = "the " + std::string(kColourNames[static_cast<std::size_t>(player.colour())]) +
               " player";
    }
    if (!written.ok()) return Refuse(err, command.path, DescribeOutcome(written, true));
    out << command.path << ": " << what << " saved\n";
    return kDone;
}

} // namespace

std::string FromCaller(const std::string& path, const char* callerFolder) {
    if (path.empty() || path[0] == '/' || !callerFolder || callerFolder[0] != '/') return path;
    std::string folder = callerFolder;
    if (folder.back() != '/') folder += '/';
    return folder + path;
}

bool IsSaveCommand(std::string_view firstArgument) {
    return firstArgument == "--print" || firstArgument == "--set";
}

int RunSaveCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    Command command;
    try {
        command = Parse(argc, argv);
    } catch (const UsageError& error) {
        err << "valmora: " << error.text << "\nusage:\n" << kSaveCommandsUsage;
        return kUsageError;
    }
    // As in the window: the copies before the first write go into the start folder, the
    // folder the program was started in.
    std::error_code error;
    const std::filesystem::path start = std::filesystem::current_path(error);
    SetBackupFolder(error ? std::string() : (start / kBackupFolderName).string());
    return Run(command, out, err);
}

} // namespace cli
