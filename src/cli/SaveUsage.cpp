// SPDX-License-Identifier: MIT
// The usage text of the save commands, made from the tables of fields so that --help names
// what the parser takes.
#include "SaveCommand.h"

#include "MapCommands.h"
#include "SaveParse.h"
#include "savefile/Fields.h"
#include "savefile/TownFields.h"
#include "savefile/TownTable.h"

#include <string>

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

} // namespace cli
