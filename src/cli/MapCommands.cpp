// SPDX-License-Identifier: MIT
#include "MapCommands.h"

#include "SaveCommand.h"
#include "SaveParse.h"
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

// Changes a save's map and draws it as a PNG. Both commands first check the whole command line in
// a local `parse`, whose refusals go to the caller's `usage`, and only then touch the save. An
// edit is turned by ParseEdit into a MapEditor, a function that EditMap is given along with the
// path; a picture goes from WorldMap::Read through DrawMap to WritePng. What depends on the save,
// such as which player has a colour, waits until the map is there and is settled by Resolve.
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

// The exit code for a request that is well formed but that this save does not allow, such as a
// colour nobody plays. Failures to read or write give kRefused instead.
constexpr int kRefusedEdit = 2;

// Plain decimal digits within [low, high] into `out`.
Outcome NumberOf(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what,
                 int& out) {
    // The number is read as 64 bits and narrowed below, so `low` and `high` must themselves fit an
    // int. `out` is left as it was when the text is refused.
    const std::optional<std::int64_t> value = DecimalNumber(text, low, high);
    if (!value)
        return Invalid(std::string(what) + " must be a number from " + std::to_string(low) +
                       " to " + std::to_string(high) + ", not \"" + std::string(text) + "\"");
    out = static_cast<int>(*value);
    return {};
}

struct Place {
    int x = 0, y = 0;
};

// "X,Y": two tile numbers.
Outcome PlaceOf(std::string_view text, std::string_view what, Place& out) {
    // Splits at the first comma: "12,34" gives 12 and 34, while "1,2,3" leaves "2,3" for Y, which
    // is no plain number and is refused. The limit of 255 only bounds the numbers; the size of
    // this save's map is not known yet.
    const std::size_t comma = text.find(',');
    if (comma == text.npos)
        return Invalid(std::string(what) + " must be X,Y, not \"" + std::string(text) + "\"");
    if (Outcome read = NumberOf(text.substr(0, comma), 0, 255, "X", out.x); !read.ok()) return read;
    return NumberOf(text.substr(comma + 1), 0, 255, "Y", out.y);
}

// A player named by index or colour: the index, or the colour as -2 - colour until the save
// is read.
Outcome PlayerOf(const std::string& text, int& out) {
    // Colour 0 becomes -2 and colour 5 becomes -7, so -1 stays free for "no player" and 0 and up
    // are indexes. Resolve undoes it with the same sum: -2 - (-7) = 5.
    if (const int colour = ColourByName(text); colour >= 0) {
        out = -2 - colour;
        return {};
    }
    if (const std::optional<std::int64_t> index = DecimalNumber(text, 0, kPlayerCount - 1)) {
        out = static_cast<int>(*index);
        return {};
    }
    return Invalid("INDEX must be a number from 0 to 5 or a colour (blue, green, red, yellow, "
                   "orange, purple), not \"" +
                   text + "\"");
}

// The player index `named` stands for in this save, or a refusal.
Outcome Resolve(const WorldMap& map, int named, int& player) {
    // `player` is set before the checks below, so a caller may use it only when the outcome is ok.
    // A colour that nobody plays comes back negative and is refused by its name.
    player = named >= 0 ? named : map.playerOfColour(-2 - named);
    if (named < 0 && player < 0)
        return Refused(Sentence::Verbatim(
            "no " + std::string(kColourNames[static_cast<std::size_t>(-2 - named)]) +
            " player takes part in this game"));
    // An index from the command line has only been checked against the range 0 to 5, so whether
    // that player is in this game is asked here.
    if (map.playerColour(player) < 0)
        return Refused(
            Sentence::Verbatim("player " + std::to_string(player) + " takes no part in this game"));
    return {};
}

struct Field {
    std::string key, value;
};

// The FIELD=VALUE operands after SAVE, each key once.
Outcome Fields(const std::vector<std::string>& operands, std::vector<Field>& fields) {
    // Operand 0 is the save, so the fields start at 1. Each is cut at its first "=", so "a=b=c"
    // has the key "a" and the value "b=c". Whether a key is known is left to ParseEdit.
    std::set<std::string> named;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::size_t equals = operands[i].find('=');
        if (equals == std::string::npos)
            return Invalid("\"" + operands[i] + "\" is not FIELD=VALUE");
        Field field{operands[i].substr(0, equals), operands[i].substr(equals + 1)};
        if (!named.insert(field.key).second) return Invalid("\"" + field.key + "\" is given twice");
        fields.push_back(std::move(field));
    }
    return {};
}

// Only the key is looked at: "revealMap=no" counts as well, so that it reaches ParseEdit and is
// refused there with a message about its value.
bool IsRevealField(const std::string& operand) {
    return operand.starts_with("revealMap=");
}

// The edit the command line names, parsed before the save is read; and what it changes,
// for the line that says it was saved.
Outcome ParseEdit(const Arguments& arguments, std::string& what, MapEditor& out) {
    // The functions put into `out` run after this one has returned, so they must capture by value;
    // a reference to `at` or `number` would dangle. `what` and `out` are of use only when the
    // outcome is ok.
    std::vector<Field> fields;
    if (Outcome read = Fields(arguments.operands, fields); !read.ok()) return read;
    if (arguments.player) {
        if (fields.size() != 1 || fields[0].key != "revealMap")
            return Invalid("revealMap=yes goes alone: the map is written apart from the "
                           "player's fields");
        if (fields[0].value != "yes")
            return Invalid("revealMap takes yes, not \"" + fields[0].value + "\"");
        int named = -1;
        if (Outcome read = PlayerOf(*arguments.player, named); !read.ok()) return read;
        what = "revealed for " + *arguments.player;
        // The player stays in PlayerOf's coded form here, since only the map passed in can tell
        // who has a colour.
        out = [named](WorldMap& map) -> Outcome {
            int player = -1;
            if (Outcome refused = Resolve(map, named, player); !refused.ok()) return refused;
            return map.reveal(player);
        };
        return {};
    }
    if (arguments.object) {
        Place at;
        if (Outcome read = PlaceOf(*arguments.object, "--object", at); !read.ok()) return read;
        if (fields.size() != 1 || fields[0].key != "owner")
            return Invalid("--object takes owner=COLOUR or owner=neutral");
        const std::string& value = fields[0].value;
        // "neutral" leaves `colour` negative. The edit below then skips Resolve and hands setOwner
        // the player -1, which stands for no owner.
        const int colour = ColourByName(value);
        if (value != "neutral" && colour < 0)
            return Invalid("owner must be a colour (blue, green, red, yellow, orange, purple) "
                           "or neutral, not \"" +
                           value + "\"");
        what = "the owner of the object at " + std::to_string(at.x) + ", " + std::to_string(at.y);
        // The colour is put into the form Resolve expects, -2 - colour, so an owner who is not in
        // this game is refused just as --player would be.
        out = [at, colour](WorldMap& map) -> Outcome {
            int player = -1;
            if (colour >= 0)
                if (Outcome refused = Resolve(map, -2 - colour, player); !refused.ok())
                    return refused;
            return map.setOwner(at.x, at.y, player);
        };
        return {};
    }
    if (arguments.tile) {
        Place at;
        if (Outcome read = PlaceOf(*arguments.tile, "--tile", at); !read.ok()) return read;
        if (fields.size() != 1)
            return Invalid("--tile takes one of amount=N, count=N and artifact=CODE");
        const Field& field = fields[0];
        what = "tile " + std::to_string(at.x) + ", " + std::to_string(at.y);
        int number = 0;
        if (field.key == "amount") {
            if (Outcome read = NumberOf(field.value, 1, 819100, "amount", number); !read.ok())
                return read;
            out = [at, number](WorldMap& map) { return map.setResourceAmount(at.x, at.y, number); };
            return {};
        }
        if (field.key == "count") {
            if (Outcome read = NumberOf(field.value, 1, 4095, "count", number); !read.ok())
                return read;
            out = [at, number](WorldMap& map) { return map.setMonsterCount(at.x, at.y, number); };
            return {};
        }
        if (field.key == "artifact") {
            // The wider limit, that of expansion saves, is used because the kind of save is not
            // known yet: code 90 passes here whichever save is named.
            if (Outcome read = NumberOf(field.value, 0, kLastExpansionArtifact, "artifact", number);
                !read.ok())
                return read;
            out = [at, number](WorldMap& map) { return map.setArtifact(at.x, at.y, number); };
            return {};
        }
        return Invalid("no tile field \"" + field.key + "\" (amount, count, artifact)");
    }
    // --ultimate
    std::vector<MapEditor> edits;
    // What is left is --ultimate: IsMapEdit and the count in RunMapEdit let no other choice come
    // this far. Both fields may be given, so their edits are gathered in a list.
    for (const Field& field : fields) {
        if (field.key == "artifact") {
            int code = 0;
            if (Outcome read = NumberOf(field.value, 0, kUltimateCount - 1, "artifact", code);
                !read.ok())
                return read;
            edits.push_back([code](WorldMap& map) { return map.setUltimateCode(code); });
        } else if (field.key == "at") {
            Place at;
            if (Outcome read = PlaceOf(field.value, "at", at); !read.ok()) return read;
            edits.push_back([at](WorldMap& map) { return map.setUltimatePosition(at.x, at.y); });
        } else {
            return Invalid("no field \"" + field.key +
                           "\" of the ultimate artifact (artifact, at)");
        }
    }
    what = "the ultimate artifact";
    // The edits run in the order of the command line and stop at the first refusal. Those before
    // it have already been applied to `map`, so a refused map must not be written.
    out = [edits](WorldMap& map) -> Outcome {
        for (const MapEditor& edit : edits)
            if (Outcome refused = edit(map); !refused.ok()) return refused;
        return {};
    };
    return {};
}

// Serves OUT.png as well as SAVE. An empty name is refused before the caller's folder is brought
// in, so it cannot come to stand for that folder.
Outcome CallerPath(const std::string& path, std::string& out) {
    if (path.empty()) return Invalid("a SAVE's name is empty");
    out = FromCaller(path, std::getenv(kCallerFolderVariable));
    return {};
}

// The destructor frees libpng's structures on every way out of EncodePng. Null members are fine,
// as libpng skips them, so it also serves when creating either one failed.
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
    // libpng's errors jump back to this line with a value other than 0. `writer` is made and
    // filled before it and not changed after, so its pointers still hold then and its destructor
    // can free them. Objects with destructors must not be created below this point, since a jump
    // would pass over them.
    if (setjmp(png_jmpbuf(writer.png)) != 0) return false;
    png_init_io(writer.png, file);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(writer.png, 6);
    png_write_info(writer.png, writer.info);
    // Rows lie one after another with three bytes a pixel and no padding: at a width of 4, row 2
    // starts at byte 24. `rgb` must hold 3 * width * height bytes.
    for (int y = 0; y < height; ++y)
        png_write_row(writer.png, rgb.data() + 3 * static_cast<std::size_t>(y) *
                                                   static_cast<std::size_t>(width));
    png_write_end(writer.png, writer.info);
    return true;
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    // Upper case counts too, so "MAP.PNG" passes. The cast to unsigned char is needed because
    // tolower is undefined for negative values, which bytes beyond ASCII can be where char is
    // signed.
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

} // namespace

// Tells a map edit from an edit of a player's fields, as --player can mean either: it is the map's
// when an operand after the save starts with "revealMap=". One such operand among others is
// enough, and ParseEdit then refuses the mixture.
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
    // What is wrong with the command line, before the save is read.
    const auto parse = [&]() -> Outcome {
        if (!arguments.error.empty()) return Invalid(arguments.error);
        if (!arguments.qtOptions.empty())
            return Invalid(arguments.qtOptions.front() + " is an option of the window");
        if (arguments.print || arguments.scale) return Invalid("--print and --set go apart");
        const int chosen = int(arguments.hero.has_value()) + int(arguments.town.has_value()) +
                           int(arguments.player.has_value()) + int(arguments.object.has_value()) +
                           int(arguments.tile.has_value()) + int(arguments.ultimate);
        // ParseEdit takes the first choice it finds, so two given together would drop one silently
        // without this count.
        if (chosen != 1)
            return Invalid("--set takes one of --hero, --player, --town, --object, --tile and "
                           "--ultimate");
        if (arguments.operands.size() < 2)
            return Invalid("--set needs a SAVE and at least one FIELD=VALUE");
        // The path is settled before the fields are parsed, but nothing is opened: a mistake in
        // either is still a usage error.
        if (Outcome read = CallerPath(arguments.operands[0], path); !read.ok()) return read;
        return ParseEdit(arguments, what, edit);
    };
    if (const Outcome parsed = parse(); !parsed.ok()) return usage(parsed.reason);
    const RecordEdit result = EditMap(path, nullptr, edit);
    switch (result.result) {
    case RecordEdit::Result::Saved:
        return Say(out, err, PrintableName(path) + ": the map saved (" + what + ")\n") ? kDone
                                                                                       : kRefused;
    case RecordEdit::Result::NoChanges:
        return Say(out, err, "No changes made!\n") ? kDone : kRefused;
    // The map's own rules or Resolve turned the edit down, so the reason is printed as it stands,
    // with the assurance that the save is as it was.
    case RecordEdit::Result::Refused:
        err << "valmora: " << PrintableName(path) << ": " << result.outcome.reason
            << "; nothing was written.\n";
        return kRefusedEdit;
    case RecordEdit::Result::Failed:
        break;
    }
    // Only Failed gets here. The flag is false for a failure while reading, the same value
    // RunMapPicture passes for its read.
    err << "valmora: " << PrintableName(path) << ": "
        << PrintableOutcome(result.outcome, !result.reading) << "\n";
    return kRefused;
}

int RunMapPicture(const Arguments& arguments, std::ostream& out, std::ostream& err,
                  const UsageReply& usage) {
    std::string path, picturePath;
    int named = -1, scale = 4;
    const auto parse = [&]() -> Outcome {
        if (!arguments.error.empty()) return Invalid(arguments.error);
        if (!arguments.qtOptions.empty())
            return Invalid(arguments.qtOptions.front() + " is an option of the window");
        if (arguments.hero || arguments.town || arguments.object || arguments.tile ||
            arguments.ultimate)
            return Invalid("--map takes only --player and --scale");
        if (arguments.operands.size() != 2) return Invalid("--map takes a SAVE and OUT.png");
        if (Outcome read = CallerPath(arguments.operands[0], path); !read.ok()) return read;
        if (Outcome read = CallerPath(arguments.operands[1], picturePath); !read.ok()) return read;
        // The picture never goes over a save: its name must say it is a picture.
        if (!EndsWithPng(picturePath)) return Invalid("OUT.png must end in .png");
        if (arguments.player)
            if (Outcome read = PlayerOf(*arguments.player, named); !read.ok()) return read;
        if (arguments.scale)
            return NumberOf(*arguments.scale, 1, kMaxPictureScale, "--scale", scale);
        return {};
    };
    if (const Outcome parsed = parse(); !parsed.ok()) return usage(parsed.reason);
    std::optional<WorldMap> map;
    if (const Outcome read = WorldMap::Read(path, map); !read.ok()) {
        err << "valmora: " << PrintableName(path) << ": " << PrintableOutcome(read, false) << "\n";
        return kRefused;
    }
    int player = -1;
    // Without --player, `player` stays -1 and DrawMap is given no one's view. With it, the name
    // can be resolved only now that the map has been read.
    if (arguments.player)
        if (Outcome refused = Resolve(*map, named, player); !refused.ok()) {
            err << "valmora: " << PrintableName(path) << ": " << refused.reason << "\n";
            return kRefusedEdit;
        }
    // The whole picture is made in memory before WritePng creates a file, so a refusal above
    // leaves nothing on disk.
    const MapPicture picture = DrawMap(*map, MapThings(*map), player, scale);
    if (const Outcome written = WritePng(picturePath, picture.width, picture.height, picture.rgb);
        !written.ok()) {
        err << "valmora: " << PrintableName(picturePath)
            << ": the picture could not be written: " << written.reason << "\n";
        return kRefused;
    }
    return Say(out, err,
               PrintableName(picturePath) + ": " + std::to_string(picture.width) + " x " +
                   std::to_string(picture.height) + " pixels written\n")
               ? kDone
               : kRefused;
}

Outcome WritePng(const std::string& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
    std::string reason;
    // A new file beside the picture's name, never one that exists, renamed over the name
    // once it is whole: a failed write leaves what was there.
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the six X's in the string itself, so from here `temporary` holds the real
    // name that rename and unlink need.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return Outcome::Of(Status::WriteFailed, std::strerror(errno));
    // The mask can be read only by setting it, so it is put back at once. mkstemp makes the file
    // for its owner alone; this gives it the mode of an ordinary new file, 0644 under a mask of
    // 022.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        // The reason is taken before close and unlink, which may change errno. The descriptor is
        // closed by hand here because no stream has taken it over; later fclose does that.
        reason = std::strerror(errno);
        close(fd);
        unlink(temporary.c_str());
        return Outcome::Of(Status::WriteFailed, reason);
    }
    bool written = EncodePng(file, width, height, rgb);
    if (!written) reason = "the PNG library could not encode it";
    // fflush comes first because fsync only covers what has left the stream's buffer. Both come
    // before the rename, so the name does not point to data that is not yet on disk.
    if (written && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
        reason = std::strerror(errno);
        written = false;
    }
    // The stream is closed whether or not the writing went well, but its error counts only when
    // nothing failed earlier, so the first reason is the one reported.
    if (std::fclose(file) != 0 && written) {
        reason = std::strerror(errno);
        written = false;
    }
    // Both names are in the same folder, so the rename replaces an old picture in one step, and a
    // reader sees either the old file or the whole new one.
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        written = false;
    }
    if (written) return {};
    // After any failure the temporary file still has its own name, as the rename did not happen,
    // and is removed here.
    unlink(temporary.c_str());
    return Outcome::Of(Status::WriteFailed, reason);
}

} // namespace cli
