// SPDX-License-Identifier: MIT
// Writes the bash completion of the `valmora` command: the words it offers, taken from the
// command's own help and the tables of fields (so a field or an option added there is offered
// with no change here), then the completion's code, packaging/valmora-completion.bash.
//
//     valmora_make_completion CODE OUTPUT
#include "cli/CommandLine.h"
#include "cli/SaveCommand.h"
#include "savefile/Fields.h"
#include "savefile/HeroRecord.h"
#include "savefile/PlayerRecord.h"
#include "savefile/SaveLayout.h"
#include "savefile/TownFields.h"
#include "savefile/TownRecord.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace savefile;

using Words = std::vector<std::string>;

// A bash array of words that need no quoting (keys, options, numbers).
std::string Array(const char* name, const Words& words) {
    // Array("x", {"a", "b"}) gives "x=(a b)" and a line end; an empty list gives "x=()".
    std::string line = std::string(name) + "=(";
    for (std::size_t i = 0; i < words.size(); ++i)
        line += (i ? " " : "") + words[i];
    return line + ")\n";
}

std::string Lower(std::string_view text) {
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the cast to unsigned char first.
    for (const char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Every long option the help names, in the order it first names them.
Words Options() {
    const std::string help = cmdline::UsageText(cli::kSaveCommandsUsage);
    Words options;
    std::set<std::string> seen;
    // The body moves `at` to the end of the word just read, so each search starts at least two
    // characters further on and the loop ends.
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
        std::size_t end = at + 2;
        while (end < help.size() &&
               (std::isalnum(static_cast<unsigned char>(help[end])) || help[end] == '-'))
            ++end;
        // The word stops at the first character that is neither a letter, a digit nor a dash:
        // "--name=FILE" yields "--name".
        const std::string option = help.substr(at, end - at);
        // A bare "--" is dropped. The set only spots repeats; the vector keeps the order.
        if (option.size() > 2 && seen.insert(option).second) options.push_back(option);
        at = end;
    }
    return options;
}

// Both ends are included, so callers pass a count less one; a last below first gives an empty
// list.
Words Numbers(int first, int last) {
    Words numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(std::to_string(n));
    return numbers;
}

// Each word carries its operator, "=" or "+=" and "-=", so the completion offers a field in the
// form its kind of edit takes. Fields that cannot be edited are left out.
Words HeroFieldWords() {
    Words fields;
    for (const HeroNumberField& field : HeroNumberFields())
        if (field.editable) fields.push_back(std::string(field.key) + "=");
    for (const SlotListField& field : HeroSlotFields()) {
        const std::string key(field.editKey);
        // The code table is looked at only for Named fields. One whose table has no key function
        // adds no words.
        if (field.edit == SlotEdit::Named && field.codes->key) {
            for (int code = 0; code < field.codes->count; ++code)
                fields.push_back(key + "." + field.codes->key(code) + "=");
        } else if (field.edit == SlotEdit::Held) {
            fields.push_back(key + "+=");
            fields.push_back(key + "-=");
        }
    }
    // Read by the command line itself, beside the table's rows.
    fields.push_back("formation=");
    // Unlike the rows above, these two are fixed here: another field read outside the tables has
    // to be added by hand.
    fields.push_back("visitAgain=");
    return fields;
}

Words PlayerFields() {
    Words fields;
    for (const PlayerNumberField& field : PlayerNumberFields())
        if (field.editable) fields.push_back(std::string(field.key) + "=");
    return fields;
}

// A held field gets "+=" and "-=" even if it has several items, because that test comes first.
// Otherwise items are numbered from 1: three of them give key.1=, key.2= and key.3=.
Words TownFieldWords() {
    Words fields;
    for (const TownField& field : TownFields()) {
        if (!field.editable()) continue;
        const std::string key(field.key);
        if (field.held) {
            fields.push_back(key + "+=");
            fields.push_back(key + "-=");
        } else if (field.items > 1) {
            for (int item = 1; item <= field.items; ++item)
                fields.push_back(key + "." + std::to_string(item) + "=");
        } else {
            fields.push_back(key + "=");
        }
    }
    return fields;
}

} // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong arguments; 1 means a file could not be read or written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: valmora_make_completion CODE OUTPUT\n");
        return 2;
    }
    std::ifstream code(argv[1]);
    std::stringstream body;
    body << code.rdbuf();
    // Both tests are needed: a file that fails to open marks `code`, while an empty one marks only
    // `body`. Checking before the output is opened leaves an existing output untouched when the
    // input is unusable.
    if (!code || body.str().empty()) {
        std::fprintf(stderr, "valmora_make_completion: cannot read %s\n", argv[1]);
        return 1;
    }
    Words colours, visits, tiers, buildings;
    // Only the colours are lowered; the other words are offered exactly as their tables spell
    // them.
    for (std::string_view colour : kColourNames)
        colours.push_back(Lower(colour));
    for (std::string_view kind : kVisitOnceKeys)
        visits.emplace_back(kind);
    for (std::string_view tier : kTierKeys)
        tiers.emplace_back(tier);
    for (const BuildingEntry& building : kPlainBuildings)
        buildings.emplace_back(building.key);
    // Binary mode keeps plain "\n" line ends on platforms whose text mode would change them.
    std::ofstream out(argv[2], std::ios::binary);
    // The arrays are written ahead of the completion's code, so they are already set when bash
    // reads that code.
    out << "# bash completion for valmora                                -*- shell-script -*-\n"
           "# SPDX-License-Identifier: MIT\n"
           "# Written by the build from the command's help and its tables of fields.\n\n"
        << Array("_valmora_options", Options())
        << Array("_valmora_slots", Numbers(0, kHeroSlotCount - 1))
        << Array("_valmora_players", Numbers(0, kPlayerCount - 1))
        << Array("_valmora_towns", Numbers(0, kTownCount - 1)) << Array("_valmora_colours", colours)
        << Array("_valmora_hero_fields", HeroFieldWords())
        << Array("_valmora_player_fields", PlayerFields())
        << Array("_valmora_town_fields", TownFieldWords()) << Array("_valmora_visits", visits)
        << Array("_valmora_tiers", tiers) << Array("_valmora_buildings", buildings) << "\n"
        << body.str();
    // Closing flushes what is still buffered, so a full disk may show only now; the check has to
    // follow it. It also catches an output that never opened.
    out.close();
    if (!out) {
        std::fprintf(stderr, "valmora_make_completion: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
