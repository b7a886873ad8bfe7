// SPDX-License-Identifier: MIT
#include "MapCommands.h"

#include "SaveCommand.h"
#include "savefile/Decimal.h"
#include "savefile/GameTables.h"
#include "savefile/MapPicture.h"
#include "savefile/OutcomeText.h"
#include "savefile/PlayerRecord.h"
#include "savefile/WorldMap.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

namespace cli {

const char* const kMapCommandsUsage =
    "  valmora --set SAVE --player INDEX|COLOUR revealMap=yes\n"
    "      every tile of the map seen by that player\n"
    "  valmora --set SAVE --object X,Y owner=COLOUR|neutral\n"
    "      who owns the mine, sawmill, alchemist lab or lighthouse entered at X,Y\n"
    "  valmora --set SAVE --tile X,Y amount=N|count=N|artifact=CODE\n"
    "      a resource pile's amount (gold in hundreds), a monster stack's count\n"
    "      (1-4095) or which artifact lies there (0-81, expansion saves 0-102)\n"
    "  valmora --set SAVE --ultimate [artifact=CODE] [at=X,Y]\n"
    "      the ultimate artifact (0-7) and where it is buried\n"
    "  valmora --map SAVE OUT.png [--player INDEX|COLOUR] [--scale N]\n"
    "      the map as a PNG picture, N pixels a tile (1-16, 4 unless given), darkened\n"
    "      where that player has not looked\n";

namespace {

using namespace savefile;

constexpr int kRefusedEdit = 2;

struct UsageError {
    std::string text;
};

std::int64_t Number(std::string_view text, std::int64_t low, std::int64_t high,
                    std::string_view what) {
    const std::optional<std::int64_t> value = DecimalNumber(text, low, high);
    if (!value)
        throw UsageError{std::string(what) + " must be a number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not \"" + std::string(text) + "\""};
    return *value;
}

struct Place {
    int x = 0, y = 0;
};

// "X,Y": two tile numbers.
Place PlaceOf(std::string_view text, std::string_view what) {
    const std::size_t comma = text.find(',');
    if (comma == text.npos)
        throw UsageError{std::string(what) + " must be X,Y, not \"" + std::string(text) + "\""};
    return {static_cast<int>(Number(text.substr(0, comma), 0, 255, "X")),
            static_cast<int>(Number(text.substr(comma + 1), 0, 255, "Y"))};
}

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

// A player named by index or colour: the index, or the colour as -2 - colour until the save
// is read.
int PlayerOf(const std::string& text) {
    if (const int colour = ColourByName(text); colour >= 0) return -2 - colour;
    if (const std::optional<std::int64_t> index = DecimalNumber(text, 0, kPlayerCount - 1))
        return static_cast<int>(*index);
    throw UsageError{"INDEX must be a number from 0 to 5 or a colour (blue, green, red, yellow, "
                     "orange, purple), not \"" +
                     text + "\""};
}

// The player index `named` stands for in this save, or a refusal.
Refusal Resolve(const WorldMap& map, int named, int& player) {
    player = named >= 0 ? named : map.playerOfColour(-2 - named);
    if (named < 0 && player < 0)
        return "no " + std::string(kColourNames[static_cast<std::size_t>(-2 - named)]) +
               " player takes part in this game";
    if (map.playerColour(player) < 0)
        return "player " + std::to_string(player) + " takes no part in this game";
    return {};
}

struct Field {
    std::string key, value;
};

// The FIELD=VALUE operands after SAVE, each key once.
std::vector<Field> Fields(const std::vector<std::string>& operands) {
    std::vector<Field> fields;
    std::set<std::string> named;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::size_t equals = operands[i].find('=');
        if (equals == std::string::npos)
            throw UsageError{"\"" + operands[i] + "\" is not FIELD=VALUE"};
        Field field{operands[i].substr(0, equals), operands[i].substr(equals + 1)};
        if (!named.insert(field.key).second)
            throw UsageError{"\"" + field.key + "\" is given twice"};
        fields.push_back(std::move(field));
    }
    return fields;
}

bool IsRevealField(const std::string& operand) {
    return operand.starts_with("revealMap=");
}

// The edit the command line names, parsed before the save is read; and what it changes,
// for the line that says it was saved.
MapEditor ParseEdit(const Arguments& arguments, std::string& what) {
    const std::vector<Field> fields = Fields(arguments.operands);
    if (arguments.player) {
        if (fields.size() != 1 || fields[0].key != "revealMap")
            throw UsageError{"revealMap=yes goes alone: the map is written apart from the "
                             "player's fields"};
        if (fields[0].value != "yes")
            throw UsageError{"revealMap takes yes, not \"" + fields[0].value + "\""};
        const int named = PlayerOf(*arguments.player);
        what = "revealed for " + *arguments.player;
        return [named](WorldMap& map) -> Refusal {
            int player = -1;
            if (Refusal refused = Resolve(map, named, player); !refused.empty()) return refused;
            return map.reveal(player);
        };
    }
    if (arguments.object) {
        const Place at = PlaceOf(*arguments.object, "--object");
        if (fields.size() != 1 || fields[0].key != "owner")
            throw UsageError{"--object takes owner=COLOUR or owner=neutral"};
        const std::string& value = fields[0].value;
        const int colour = ColourByName(value);
        if (value != "neutral" && colour < 0)
            throw UsageError{"owner must be a colour (blue, green, red, yellow, orange, purple) "
                             "or neutral, not \"" +
                             value + "\""};
        what = "the owner of the object at " + std::to_string(at.x) + ", " + std::to_string(at.y);
        return [at, colour](WorldMap& map) -> Refusal {
            int player = -1;
            if (colour >= 0)
                if (Refusal refused = Resolve(map, -2 - colour, player); !refused.empty())
                    return refused;
            return map.setOwner(at.x, at.y, player);
        };
    }
    if (arguments.tile) {
        const Place at = PlaceOf(*arguments.tile, "--tile");
        if (fields.size() != 1)
            throw UsageError{"--tile takes one of amount=N, count=N and artifact=CODE"};
        const Field& field = fields[0];
        what = "tile " + std::to_string(at.x) + ", " + std::to_string(at.y);
        if (field.key == "amount") {
            const int amount = static_cast<int>(Number(field.value, 1, 819100, "amount"));
            return
                [at, amount](WorldMap& map) { return map.setResourceAmount(at.x, at.y, amount); };
        }
        if (field.key == "count") {
            const int count = static_cast<int>(Number(field.value, 1, 4095, "count"));
            return [at, count](WorldMap& map) { return map.setMonsterCount(at.x, at.y, count); };
        }
        if (field.key == "artifact") {
            const int code =
                static_cast<int>(Number(field.value, 0, kLastExpansionArtifact, "artifact"));
            return [at, code](WorldMap& map) { return map.setArtifact(at.x, at.y, code); };
        }
        throw UsageError{"no tile field \"" + field.key + "\" (amount, count, artifact)"};
    }
    // --ultimate
    std::vector<MapEditor> edits;
    for (const Field& field : fields) {
        if (field.key == "artifact") {
            const int code =
                static_cast<int>(Number(field.value, 0, kUltimateCount - 1, "artifact"));
            edits.push_back([code](WorldMap& map) { return map.setUltimateCode(code); });
        } else if (field.key == "at") {
            const Place at = PlaceOf(field.value, "at");
            edits.push_back([at](WorldMap& map) { return map.setUltimatePosition(at.x, at.y); });
        } else {
            throw UsageError{"no field \"" + field.key +
                             "\" of the ultimate artifact (artifact, at)"};
        }
    }
    what = "the ultimate artifact";
    return [edits](WorldMap& map) -> Refusal {
        for (const MapEditor& edit : edits)
            if (Refusal refused = edit(map); !refused.empty()) return refused;
        return {};
    };
}

std::string CallerPath(const std::string& path) {
    if (path.empty()) throw UsageError{"a SAVE's name is empty"};
    return FromCaller(path, std::getenv(kCallerFolderVariable));
}

bool Say(std::ostream& out, std::ostream& err, const std::string& text) {
    out << text;
    out.flush();
    if (out) return true;
    err << "valmora: cannot write the output\n";
    return false;
}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// The rows into `file`; false where libpng gave up (it jumps back here on an error).
bool EncodePng(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgb) {
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer.png) return false;
    writer.info = png_create_info_struct(writer.png);
    if (!writer.info) return false;
    if (setjmp(png_jmpbuf(writer.png)) != 0) return false;
    png_init_io(writer.png, file);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(writer.png, 6);
    png_write_info(writer.png, writer.info);
    for (int y = 0; y < height; ++y)
        png_write_row(writer.png, rgb.data() + 3 * static_cast<std::size_t>(y) *
                                                   static_cast<std::size_t>(width));
    png_write_end(writer.png, writer.info);
    return true;
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

} // namespace

bool IsMapEdit(const Arguments& arguments) {
    if (arguments.object || arguments.tile || arguments.ultimate) return true;
    if (!arguments.player) return false;
    for (std::size_t i = 1; i < arguments.operands.size(); ++i)
        if (IsRevealField(arguments.operands[i])) return true;
    return false;
}

int RunMapEdit(const Arguments& arguments, std::ostream& out, std::ostream& err,
               const UsageReply& usage) {
    MapEditor edit;
    std::string what, path;
    try {
        if (!arguments.error.empty()) throw UsageError{arguments.error};
        if (!arguments.qtOptions.empty())
            throw UsageError{arguments.qtOptions.front() + " is an option of the window"};
        if (arguments.print || arguments.scale) throw UsageError{"--print and --set go apart"};
        const int chosen = int(arguments.hero.has_value()) + int(arguments.town.has_value()) +
                           int(arguments.player.has_value()) + int(arguments.object.has_value()) +
                           int(arguments.tile.has_value()) + int(arguments.ultimate);
        if (chosen != 1)
            throw UsageError{"--set takes one of --hero, --player, --town, --object, --tile and "
                             "--ultimate"};
        if (arguments.operands.size() < 2)
            throw UsageError{"--set needs a SAVE and at least one FIELD=VALUE"};
        path = CallerPath(arguments.operands[0]);
        edit = ParseEdit(arguments, what);
    } catch (const UsageError& failure) {
        return usage(failure.text);
    }
    const RecordEdit result = EditMap(path, nullptr, edit);
    switch (result.result) {
    case RecordEdit::Result::Saved:
        return Say(out, err, PrintableName(path) + ": the map saved (" + what + ")\n") ? kDone
                                                                                       : kRefused;
    case RecordEdit::Result::NoChanges:
        return Say(out, err, "No changes made!\n") ? kDone : kRefused;
    case RecordEdit::Result::Refused:
        err << "valmora: " << PrintableName(path) << ": " << result.refusal
            << "; nothing was written.\n";
        return kRefusedEdit;
    case RecordEdit::Result::Failed:
        break;
    }
    err << "valmora: " << PrintableName(path) << ": "
        << PrintableOutcome(result.outcome, !result.reading) << "\n";
    return kRefused;
}

int RunMapPicture(const Arguments& arguments, std::ostream& out, std::ostream& err,
                  const UsageReply& usage) {
    std::string path, picturePath;
    int named = -1, scale = 4;
    try {
        if (!arguments.error.empty()) throw UsageError{arguments.error};
        if (!arguments.qtOptions.empty())
            throw UsageError{arguments.qtOptions.front() + " is an option of the window"};
        if (arguments.hero || arguments.town || arguments.object || arguments.tile ||
            arguments.ultimate)
            throw UsageError{"--map takes only --player and --scale"};
        if (arguments.operands.size() != 2) throw UsageError{"--map takes a SAVE and OUT.png"};
        path = CallerPath(arguments.operands[0]);
        picturePath = CallerPath(arguments.operands[1]);
        // The picture never goes over a save: its name must say it is a picture.
        if (!EndsWithPng(picturePath)) throw UsageError{"OUT.png must end in .png"};
        if (arguments.player) named = PlayerOf(*arguments.player);
        if (arguments.scale)
            scale = static_cast<int>(Number(*arguments.scale, 1, kMaxPictureScale, "--scale"));
    } catch (const UsageError& failure) {
        return usage(failure.text);
    }
    std::optional<WorldMap> map;
    if (const Outcome read = WorldMap::Read(path, map); !read.ok()) {
        err << "valmora: " << PrintableName(path) << ": " << PrintableOutcome(read, false) << "\n";
        return kRefused;
    }
    int player = -1;
    if (arguments.player)
        if (Refusal refused = Resolve(*map, named, player); !refused.empty()) {
            err << "valmora: " << PrintableName(path) << ": " << refused << "\n";
            return kRefusedEdit;
        }
    const MapPicture picture = DrawMap(*map, MapThings(*map), player, scale);
    std::string reason;
    if (!WritePng(picturePath, picture.width, picture.height, picture.rgb, reason)) {
        err << "valmora: " << PrintableName(picturePath)
            << ": the picture could not be written: " << reason << "\n";
        return kRefused;
    }
    return Say(out, err,
               PrintableName(picturePath) + ": " + std::to_string(picture.width) + " x " +
                   std::to_string(picture.height) + " pixels written\n")
               ? kDone
               : kRefused;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& reason) {
    // A new file beside the picture's name, never one that exists, renamed over the name
    // once it is whole: a failed write leaves what was there.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        reason = std::strerror(errno);
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    bool written = EncodePng(file, width, height, rgb);
    if (!written) reason = "the PNG library could not encode it";
    if (written && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
        reason = std::strerror(errno);
        written = false;
    }
    if (std::fclose(file) != 0 && written) {
        reason = std::strerror(errno);
        written = false;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        written = false;
    }
    if (written) return true;
    unlink(temporary.c_str());
    return false;
}

} // namespace cli
