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

// "TEXT" in quotes, appended: "\"" + std::string trips GCC 12's false -Wrestrict at -O3.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// Plain decimal digits within [low, high] into `out`; nothing else.
template <typename Number>
Outcome NumberOf(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what,
                 Number& out) {
    const std::optional<std::int64_t> value = DecimalNumber(text, low, high);
    if (!value)
        return Invalid(std::string(what) + " must be a number from " + std::to_string(low) +
                       " to " + std::to_string(high) + ", not \"" + std::string(text) + "\"");
    out = static_cast<Number>(*value);
    return {};
}

// FIELD=VALUE for a field of the tables: a number in its range, written by its rule.
template <typename Record>
Outcome NumberEdit(const NumberField<Record>& field, std::string_view value,
                   std::function<Outcome(Record&)>& out) {
    if (!field.editable)
        return Invalid(std::string(field.key) + " is not written" +
                       (field.rule.empty() ? "" : ": " + std::string(field.rule)));
    std::int64_t number = 0;
    if (Outcome read = NumberOf(value, field.low, field.high, field.key, number); !read.ok())
        return read;
    out = [&field, number](Record& record) { return WriteNumber(field, record, number); };
    return {};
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
Outcome HeldEdit(const SlotListField& field, std::string_view argument, bool expansion,
                 HeroEdit& out) {
    const CodeTable& codes = *field.codes;
    const bool add = argument[field.editKey.size()] == '+';
    std::string_view value = argument.substr(field.editKey.size() + 2);
    int spell = -1;
    const SlotCompanion* companion = field.companion;
    if (const std::size_t colon = value.find(':'); companion && add && colon != value.npos) {
        if (Outcome read =
                NumberOf(value.substr(colon + 1), companion->base,
                         companion->count + companion->base - 1, Upper(companion->noun), spell);
            !read.ok())
            return read;
        spell -= companion->base;
        value = value.substr(0, colon);
    }
    // Codes of the expansion in a first-release save are refused with the save, as the
    // window does; the range told is the one of the save's kind.
    const std::optional<std::int64_t> number = DecimalNumber(value, 0, codes.lastExpansion);
    if (!number)
        return Invalid("CODE must be a number from 0 to " +
                       std::to_string(expansion ? codes.lastExpansion : codes.lastOriginal) +
                       ", not \"" + std::string(value) + "\"");
    const int code = static_cast<int>(*number);
    if (!codes.known(code, true))
        return Invalid(std::string(codes.noun) + " " + std::to_string(code) + " does not exist");
    if (spell >= 0 && code != companion->code)
        return Invalid("only a " + std::string(codes.name(companion->code)) + " (" +
                       std::to_string(companion->code) + ") takes a " +
                       std::string(companion->noun));
    const SlotRule* rule = field.rule;
    if (add)
        out = [rule, code, spell](HeroRecord& hero) { return rule->add(hero, {code, 0, spell}); };
    else
        out = [rule, code](HeroRecord& hero) { return rule->remove(hero, code); };
    return {};
}

// KEY.NAME=AMOUNT: the code the row's table names NAME gets the amount, 0 takes it away.
Outcome NamedEdit(const SlotListField& field, std::string_view name, std::string_view value,
                  HeroEdit& out) {
    const int code = CodeByKey(*field.codes, name);
    if (code < 0)
        return Invalid("no " + std::string(field.codes->noun) + " \"" + std::string(name) + "\"");
    int amount = 0;
    if (Outcome read = NumberOf(value, 0, field.amount.high, Upper(field.amount.key), amount);
        !read.ok())
        return read;
    const SlotRule* rule = field.rule;
    out = [rule, code, amount](HeroRecord& hero) { return rule->setCode(hero, code, amount); };
    return {};
}

Outcome ParseHeroField(std::string_view argument, bool expansion, HeroEdit& out) {
    if (const SlotListField* held = HeldRow(argument))
        return HeldEdit(*held, argument, expansion, out);
    const std::size_t equals = argument.find('=');
    if (equals == argument.npos) return Invalid(Quoted(argument) + " is not FIELD=VALUE");
    const std::string_view field = argument.substr(0, equals);
    const std::string_view value = argument.substr(equals + 1);

    for (const SlotListField& slots : HeroSlotFields())
        if (slots.edit == SlotEdit::Named && field.starts_with(slots.editKey) &&
            field.substr(slots.editKey.size()).starts_with("."))
            return NamedEdit(slots, field.substr(slots.editKey.size() + 1), value, out);
    if (const HeroNumberField* number = FindNumberField(HeroNumberFields(), field))
        return NumberEdit(*number, value, out);
    if (field == "formation") {
        if (value != "spread" && value != "grouped")
            return Invalid("formation must be spread or grouped, not \"" + std::string(value) +
                           "\"");
        const bool grouped = value == "grouped";
        out = [grouped](HeroRecord& hero) { return hero.setGroupedFormation(grouped); };
        return {};
    }
    if (field == "visitAgain") {
        const int kind = VisitOnceKindByKey(value);
        if (kind < 0) {
            std::string kinds;
            for (std::string_view key : kVisitOnceKeys)
                kinds += (kinds.empty() ? "" : ", ") + std::string(key);
            return Invalid("visitAgain takes one of " + kinds + ", not \"" + std::string(value) +
                           "\"");
        }
        out = [kind](HeroRecord& hero) { return hero.visitAgain(kind); };
        return {};
    }
    return Invalid("no hero field \"" + std::string(field) + "\"");
}

Outcome ParseResource(std::string_view argument, PlayerEdit& out) {
    const std::size_t equals = argument.find('=');
    if (equals == argument.npos) return Invalid(Quoted(argument) + " is not RESOURCE=VALUE");
    const std::string_view name = argument.substr(0, equals);
    if (const PlayerNumberField* number = FindNumberField(PlayerNumberFields(), name))
        return NumberEdit(*number, argument.substr(equals + 1), out);
    return Invalid("no resource \"" + std::string(name) + "\"");
}

std::string ColourList() {
    std::string list;
    for (int c = 0; c < kColourCount; ++c)
        list += (c > 0 ? ", " : "") + ColourName(c);
    return list;
}

} // namespace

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

Outcome Parse(const Arguments& arguments, Command& command) {
    if (!arguments.error.empty()) return Invalid(arguments.error);
    if (!arguments.qtOptions.empty())
        return Invalid(arguments.qtOptions.front() + " is an option of the window");
    if (arguments.print && arguments.set) return Invalid("--print and --set go apart");
    command = Command();
    const std::vector<std::string>& operands = arguments.operands;
    // The launcher starts the program in its own start folder and names the folder the user
    // gave the command in; a relative SAVE means a file there.
    const auto fromCaller = [](const std::string& path) {
        return FromCaller(path, std::getenv(kCallerFolderVariable));
    };
    const Outcome emptyName = Invalid("a SAVE's name is empty");
    if (arguments.print) {
        if (arguments.hero || arguments.player || arguments.town)
            return Invalid("--hero, --player and --town are for --set");
        if (operands.empty()) return Invalid("a SAVE is needed");
        for (const std::string& operand : operands) {
            if (operand.empty()) return emptyName;
            command.paths.push_back(fromCaller(operand));
        }
        command.print = true;
        return {};
    }
    if (operands.empty()) return Invalid("a SAVE is needed");
    if (int(arguments.hero.has_value()) + int(arguments.player.has_value()) +
                int(arguments.town.has_value()) !=
            1 ||
        operands.size() < 2)
        return Invalid("--set needs --hero SLOT, --player INDEX or --town INDEX and at least one "
                       "FIELD=VALUE");
    if (operands[0].empty()) return emptyName;
    const std::string path = fromCaller(operands[0]);
    command.paths.push_back(path);
    command.hero = arguments.hero.has_value();
    command.town = arguments.town.has_value();
    if (command.town) {
        if (Outcome read = NumberOf(*arguments.town, 0, kTownCount - 1, "INDEX", command.index);
            !read.ok())
            return read;
        std::set<std::string> named;
        for (std::size_t i = 1; i < operands.size(); ++i) {
            const std::string& argument = operands[i];
            const std::string field = argument.substr(0, argument.find_first_of("+-="));
            if (!field.starts_with("building") && !named.insert(field).second)
                return Invalid("\"" + field + "\" is given twice");
            TownEdit edit;
            if (Outcome parsed = ParseTownEdit(argument, edit); !parsed.ok()) return parsed;
            command.townEdits.push_back(edit);
        }
        return {};
    }
    if (command.hero) {
        if (Outcome read = NumberOf(*arguments.hero, 0, kHeroSlotCount - 1, "SLOT", command.index);
            !read.ok())
            return read;
    } else if (const int colour = ColourByName(*arguments.player); colour >= 0) {
        command.colour = colour;
    } else if (const std::optional<std::int64_t> index =
                   DecimalNumber(*arguments.player, 0, kPlayerCount - 1)) {
        command.index = static_cast<int>(*index);
    } else {
        return Invalid("INDEX must be a number from 0 to " + std::to_string(kPlayerCount - 1) +
                       " or a colour (" + ColourList() + "), not \"" + *arguments.player + "\"");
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
            return Invalid("\"" + std::string(field) + "\" is given twice");
        if (command.hero) {
            HeroEdit edit;
            if (Outcome parsed = ParseHeroField(argument, expansion, edit); !parsed.ok())
                return parsed;
            command.heroEdits.push_back(std::move(edit));
        } else {
            PlayerEdit edit;
            if (Outcome parsed = ParseResource(argument, edit); !parsed.ok()) return parsed;
            command.playerEdits.push_back(std::move(edit));
        }
    }
    return {};
}

} // namespace cli
