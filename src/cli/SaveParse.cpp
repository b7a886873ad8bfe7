// SPDX-License-Identifier: MIT
#include "SaveParse.h"

#include "SaveCommand.h"
#include "savefile/Decimal.h"
#include "savefile/Fields.h"
#include "savefile/SaveLayout.h"
#include "savefile/TownTable.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace cli {

using namespace savefile;

namespace {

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

std::string ColourList() {
    std::string list;
    for (int c = 0; c < kColourCount; ++c)
        list += (c > 0 ? ", " : "") + ColourName(c);
    return list;
}

} // namespace

std::string Upper(std::string_view word) {
    std::string upper;
    for (const char c : word)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string ColourName(int colour) {
    std::string name;
    for (const char letter : kColourNames[static_cast<std::size_t>(colour)])
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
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

} // namespace cli
