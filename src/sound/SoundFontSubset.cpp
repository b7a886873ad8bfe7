// SPDX-License-Identifier: MIT
#include "sound/SoundFontSubset.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace sound {
namespace {

// Little-endian, as RIFF stores its numbers: the bytes 35 00 (hex) give 53. The casts to unsigned
// char keep a byte of 0x80 or more from becoming negative and spoiling the other bits. Nothing
// here checks `at`, so callers must first know that both bytes exist.
std::uint16_t u16(const std::string& d, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(d[at]) |
                                      static_cast<unsigned char>(d[at + 1]) << 8);
}
std::uint32_t u32(const std::string& d, std::size_t at) {
    return u16(d, at) | static_cast<std::uint32_t>(u16(d, at + 2)) << 16;
}
// Overwrites two bytes already in the string and keeps only the low 16 bits of `value`.
void putU16(std::string& d, std::size_t at, unsigned value) {
    d[at] = static_cast<char>(value & 0xFF);
    d[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}
// Lowest byte first: 300 becomes 2C 01 00 00 in hex.
void appendU32(std::string& d, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        d.push_back(static_cast<char>(value >> 8 * i & 0xFF));
}

// Thrown for a file whose structure does not hold; make() catches it and hands its text to the
// caller as the error.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One level of the preset data: a header list ("phdr" or "inst") whose records point into a
// zone list ("pbag"/"ibag"), whose records point into generators and modulators.
struct Level {
    std::string headers, bags, mods, gens;
    // Must be set before headerCount() divides by it. A default Level therefore serves only as the
    // target of keep(), which fills in this and the next two fields from its source.
    std::size_t headerSize = 0;
    std::size_t bagIndexAt = 0;     // where a header keeps its first zone's index
    std::uint16_t linkOperator = 0; // the generator naming the level below; 0 for none

    std::size_t count(const std::string& list, std::size_t size) const {
        return list.size() / size;
    }
    std::size_t headerCount() const { return count(headers, headerSize); } // with the terminal
    // The header's zones run from here up to bagOf(header + 1), so the terminal record is needed
    // to end the last real header's zones.
    std::size_t bagOf(std::size_t header) const {
        return u16(headers, header * headerSize + bagIndexAt);
    }

    // Has to pass before links() or keep() runs, since both index the lists without bounds checks
    // of their own. The sizes come first because the later loops count whole records and subtract
    // one from the counts.
    void check(const char* name) const {
        if (headers.size() % headerSize || bags.size() % 4 || mods.size() % 10 || gens.size() % 4 ||
            headerCount() < 1 || count(bags, 4) < 1)
            throw Malformed(std::string("the ") + name + " lists have odd sizes");
        // Equal neighbours are allowed: such a header simply has no zones.
        for (std::size_t h = 0; h + 1 < headerCount(); ++h)
            if (bagOf(h) > bagOf(h + 1)) throw Malformed(std::string(name) + " zones out of order");
        // The indices never fall from one header to the next, so testing the terminal's, the
        // largest, bounds them all.
        if (bagOf(headerCount() - 1) >= count(bags, 4))
            throw Malformed(std::string(name) + " zones beyond their list");
        for (std::size_t b = 0; b + 1 < count(bags, 4); ++b)
            if (u16(bags, b * 4) > u16(bags, b * 4 + 4) ||
                u16(bags, b * 4 + 2) > u16(bags, b * 4 + 6))
                throw Malformed(std::string(name) + " generators out of order");
        // The same reasoning one list further down: the last zone's two indices are the largest,
        // and they must still point at a record, the terminal generator and modulator.
        const std::size_t last = (count(bags, 4) - 1) * 4;
        if (u16(bags, last) >= count(gens, 4) || u16(bags, last + 2) >= count(mods, 10))
            throw Malformed(std::string(name) + " generators beyond their list");
    }

    // The kept headers' records, their zones, generators and modulators, with the level below's
    // indices renumbered by `below` (old index to new); the terminal records close each list.
    void keep(const std::vector<std::size_t>& kept,
              const std::map<std::uint16_t, std::uint16_t>& below, Level& out) const {
        out = Level{{}, {}, {}, {}, headerSize, bagIndexAt, linkOperator};
        // Writes a zone record holding the present ends of the output's generator and modulator
        // lists. Called before a zone's records are appended it marks their start; called after
        // the last zone it closes the list.
        auto addBagTerminal = [&] {
            std::string bag(4, '\0');
            putU16(bag, 0, static_cast<unsigned>(out.gens.size() / 4));
            putU16(bag, 2, static_cast<unsigned>(out.mods.size() / 10));
            out.bags += bag;
        };
        // The first-zone index is the number of zones written so far, so a header must be written
        // before its own zones.
        auto header = [&](std::size_t h) {
            std::string record = headers.substr(h * headerSize, headerSize);
            putU16(record, bagIndexAt, static_cast<unsigned>(out.bags.size() / 4));
            out.headers += record;
        };
        // Two kept zones with 3 and 4 generators get the start indices 0 and 3, and the closing
        // record gets 7. A header owning both points to zone 0 and the terminal header to zone 2.
        // As `kept` names no header twice, no new index exceeds the old terminal one, and all
        // still fit in 16 bits.
        for (std::size_t h : kept) {
            header(h);
            for (std::size_t b = bagOf(h); b < bagOf(h + 1); ++b) {
                addBagTerminal(); // this zone's start
                const std::size_t g0 = u16(bags, b * 4), g1 = u16(bags, b * 4 + 4);
                const std::size_t m0 = u16(bags, b * 4 + 2), m1 = u16(bags, b * 4 + 6);
                out.mods.append(mods, m0 * 10, (m1 - m0) * 10);
                for (std::size_t g = g0; g < g1; ++g) {
                    std::string gen = gens.substr(g * 4, 4);
                    // `below` is empty for the instruments, whose sample numbers stay as they are.
                    // For the presets it holds each index links() found in these same zones, so
                    // at() finds every one.
                    if (!below.empty() && u16(gen, 0) == linkOperator)
                        putU16(gen, 2, below.at(u16(gen, 2)));
                    out.gens += gen;
                }
            }
        }
        header(headerCount() - 1);
        addBagTerminal();
        out.mods.append(10, '\0');
        out.gens.append(4, '\0');
    }

    // The level-below indices the kept headers' zones name.
    std::set<std::uint16_t> links(const std::vector<std::size_t>& kept) const {
        std::set<std::uint16_t> found;
        // A header's zones lie side by side, so their generators form one run, from its first
        // zone's start to the next header's first zone's start.
        for (std::size_t h : kept)
            for (std::size_t g = u16(bags, bagOf(h) * 4); g < u16(bags, bagOf(h + 1) * 4); ++g)
                if (u16(gens, g * 4) == linkOperator) found.insert(u16(gens, g * 4 + 2));
        return found;
    }
};

// The size field counts the body without the pad byte that keeps chunks at even offsets: a 5-byte
// body takes 4 + 4 + 5 + 1 = 14 bytes and states 5.
void appendChunk(std::string& out, const char* id, const std::string& body) {
    out.append(id, 4);
    appendU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out.push_back('\0');
}

// Generator numbers set by the SoundFont 2 format: in a preset zone 41 names an instrument, in an
// instrument zone 53 names a sample.
constexpr std::uint16_t kInstrumentOperator = 41;
constexpr std::uint16_t kSampleOperator = 53;

} // namespace

// Reads only the chunk headers and the preset data into memory; the sample data stays in the file
// and the view just notes where it lies. On malformed data the result is null and `error`, when
// given, says why.
std::shared_ptr<const SoundFontSubset>
SoundFontSubset::make(const std::string& path, const std::set<Preset>& keep, std::string* error) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw Malformed("cannot be read");
        in.seekg(0, std::ios::end);
        const std::int64_t fileSize = in.tellg();
        auto readAt = [&](std::int64_t at, std::size_t n) {
            std::string bytes(n, '\0');
            in.seekg(at);
            if (!in.read(bytes.data(), static_cast<std::streamsize>(n)))
                throw Malformed("cut short");
            return bytes;
        };
        const std::string riff = readAt(0, 12);
        if (riff.compare(0, 4, "RIFF") || riff.compare(8, 4, "sfbk"))
            throw Malformed("not a SoundFont");
        // The RIFF size leaves out its own 8-byte head. Bytes after the stated end are ignored,
        // and a file shorter than it states ends at its real size.
        const std::int64_t end = std::min<std::int64_t>(fileSize, 8 + std::int64_t{u32(riff, 4)});

        // The top-level chunks, and the preset data's own.
        struct Chunk {
            std::int64_t at, length;
            bool presets;
        };
        std::vector<Chunk> chunks;
        std::map<std::string, std::string> pdta;
        for (std::int64_t at = 12; at + 8 <= end;) {
            // Twelve bytes take in a LIST chunk's type as well; a chunk at the very end may have
            // only its 8-byte head left.
            const std::string head = readAt(at, 12 <= end - at ? 12 : 8);
            const std::int64_t size = u32(head, 4);
            const std::int64_t length = 8 + size + (size % 2);
            // The pad byte is not demanded: an odd chunk that ends the file without one passes,
            // and the length stored below is cut to what is there.
            if (at + 8 + size > end) throw Malformed("a chunk runs past the end");
            const bool presets =
                head.size() == 12 && !head.compare(0, 4, "LIST") && !head.compare(8, 4, "pdta");
            if (presets) {
                const std::string body = readAt(at + 12, static_cast<std::size_t>(size - 4));
                for (std::size_t p = 0; p + 8 <= body.size();) {
                    const std::size_t n = u32(body, p + 4);
                    if (p + 8 + n > body.size())
                        throw Malformed("a preset list runs past its chunk");
                    pdta[body.substr(p, 4)] = body.substr(p + 8, n);
                    p += 8 + n + n % 2;
                }
            }
            chunks.push_back({at, std::min(length, end - at), presets});
            at += length;
        }
        // Without this test, operator[] below would quietly make an empty list for a missing one.
        for (const char* id :
             {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"})
            if (!pdta.count(id)) throw Malformed(std::string("no ") + id + " list");

        const Level presets{pdta["phdr"], pdta["pbag"], pdta["pmod"],       pdta["pgen"],
                            38,           24,           kInstrumentOperator};
        const Level instruments{pdta["inst"], pdta["ibag"], pdta["imod"],   pdta["igen"],
                                22,           20,           kSampleOperator};
        presets.check("preset");
        instruments.check("instrument");

        // Program 0 of bank 0 and of the drum bank 128 stay whenever the file has them, even for
        // an empty `keep`. A piece that plays without a program change names no preset in
        // presetsOfMidiFile().
        std::set<Preset> wanted = keep;
        wanted.insert({0, 0});
        wanted.insert({128, 0});
        std::vector<std::size_t> keptPresets;
        for (std::size_t h = 0; h + 1 < presets.headerCount(); ++h)
            if (wanted.count(
                    {u16(presets.headers, h * 38 + 22), u16(presets.headers, h * 38 + 20)}))
                keptPresets.push_back(h);
        std::map<std::uint16_t, std::uint16_t> instrumentIndex;
        std::vector<std::size_t> keptInstruments;
        // The set runs upwards, so the instruments keep their order and are numbered from 0: links
        // to 4 and 9 become 0 and 1.
        for (std::uint16_t old : presets.links(keptPresets)) {
            // The terminal header is no instrument, and keep() reads the header after each kept
            // one, so the last index allowed is headerCount() - 2.
            if (old + 1u >= instruments.headerCount())
                throw Malformed("a preset names no instrument");
            instrumentIndex[old] = static_cast<std::uint16_t>(keptInstruments.size());
            keptInstruments.push_back(old);
        }
        // The sample headers stay whole, so the samples keep their indices.
        Level newPresets, newInstruments;
        presets.keep(keptPresets, instrumentIndex, newPresets);
        instruments.keep(keptInstruments, {}, newInstruments);

        // The list type opens the body and counts in the chunk's size. The nine lists follow in
        // the order the format prescribes.
        std::string body = "pdta";
        appendChunk(body, "phdr", newPresets.headers);
        appendChunk(body, "pbag", newPresets.bags);
        appendChunk(body, "pmod", newPresets.mods);
        appendChunk(body, "pgen", newPresets.gens);
        appendChunk(body, "inst", newInstruments.headers);
        appendChunk(body, "ibag", newInstruments.bags);
        appendChunk(body, "imod", newInstruments.mods);
        appendChunk(body, "igen", newInstruments.gens);
        appendChunk(body, "shdr", pdta["shdr"]);

        auto view = std::make_shared<SoundFontSubset>();
        view->path_ = path;
        view->presetsKept_ = static_cast<int>(keptPresets.size());
        view->presetsInFile_ = static_cast<int>(presets.headerCount() - 1);
        view->data_ = riff;
        // A file offset of -1 marks bytes held in `data_`; other pieces are read from the file.
        view->pieces_.push_back({0, 12, -1, 0});
        std::int64_t at = 12;
        // The pieces join without gaps, starting at 0, which read() relies on. If the preset chunk
        // at 1000 shrinks from 500 bytes to 200, the next chunk appears at 1200 in the view and is
        // still fetched from 1500 in the file.
        for (const Chunk& chunk : chunks) {
            if (chunk.presets) {
                const std::int64_t offset = static_cast<std::int64_t>(view->data_.size());
                appendChunk(view->data_, "LIST", body);
                const std::int64_t length = static_cast<std::int64_t>(view->data_.size()) - offset;
                view->pieces_.push_back({at, length, -1, offset});
                at += length;
            } else {
                view->pieces_.push_back({at, chunk.length, chunk.at, 0});
                at += chunk.length;
            }
        }
        view->size_ = at;
        // The total is known only now, so the size field in the copied RIFF head is patched last.
        const std::uint32_t riffSize = static_cast<std::uint32_t>(at - 8);
        for (int i = 0; i < 4; ++i)
            view->data_[4 + i] = static_cast<char>(riffSize >> 8 * i & 0xFF);
        return view;
    } catch (const Malformed& e) {
        if (error) *error = e.what();
    } catch (const std::out_of_range&) {
        if (error) *error = "an index beyond its list";
    }
    return nullptr;
}

bool SoundFontSubset::read(std::FILE* file, std::int64_t offset, void* out,
                           std::int64_t count) const {
    // The whole range must lie in the view: there are no short reads. Zero bytes at the very end
    // succeed.
    if (offset < 0 || count < 0 || offset + count > size_) return false;
    auto* to = static_cast<char*>(out);
    // The last piece that starts at or before `offset`.
    auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                  [](std::int64_t at, const Piece& p) { return at < p.at; });
    // Stepping back is valid because the first piece starts at 0, so upper_bound never returns
    // begin(). Reading 20 bytes from offset 5 takes 7 from the 12-byte head and 13 from the next
    // piece, if it is that long.
    for (--piece; count > 0; ++piece) {
        const std::int64_t inside = offset - piece->at;
        const std::int64_t n = std::min(count, piece->length - inside);
        if (piece->fileOffset < 0) {
            std::memcpy(to, data_.data() + piece->dataOffset + inside, static_cast<std::size_t>(n));
        } else if (fseeko(file, piece->fileOffset + inside, SEEK_SET) != 0 ||
                   std::fread(to, 1, static_cast<std::size_t>(n), file) !=
                       static_cast<std::size_t>(n)) {
            return false;
        }
        to += n, offset += n, count -= n;
    }
    return true;
}

// The reader owns `file` from here on and closes it. A null `view` means the file is read as it
// stands.
SoundFontSubsetReader::SoundFontSubsetReader(std::shared_ptr<const SoundFontSubset> view,
                                             std::FILE* file)
    : view_(std::move(view)), file_(file) {}

SoundFontSubsetReader::~SoundFontSubsetReader() {
    std::fclose(file_);
}

bool SoundFontSubsetReader::read(void* out, std::int64_t count) {
    if (!view_) {
        if (count < 0 || std::fread(out, 1, static_cast<std::size_t>(count), file_) !=
                             static_cast<std::size_t>(count))
            return false;
    } else if (!view_->read(file_, position_, out, count)) {
        return false;
    }
    // Moves only after a complete read.
    position_ += count;
    return true;
}

bool SoundFontSubsetReader::seek(std::int64_t offset, int origin) {
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return false;
    if (!view_) {
        if (fseeko(file_, offset, origin) != 0) return false;
        // Asked of the stream, since an offset from the current place or the end does not give the
        // absolute one.
        position_ = ftello(file_);
        return position_ >= 0;
    }
    const std::int64_t base = origin == SEEK_SET   ? 0
                              : origin == SEEK_CUR ? position_
                                                   : view_->size();
    // The end itself is a valid place. In a view of 100 bytes, SEEK_END with -4 gives 96 and with
    // 1 is refused. Only the number changes; the file is positioned by the next read.
    const std::int64_t to = base + offset;
    if (to < 0 || to > view_->size()) return false;
    position_ = to;
    return true;
}

// Walks every track and collects a {bank, program} pair for each program change. A file that is
// missing or has no MIDI header gives an empty set.
std::set<Preset> presetsOfMidiFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<Preset> found;
    if (d.size() < 14 || d.compare(0, 4, "MThd")) return found;
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8 |
               static_cast<unsigned char>(d[at + 3]);
    };
    for (std::size_t chunk = 8 + be32(4); chunk + 8 <= d.size();) {
        const std::size_t size = be32(chunk + 4);
        const std::size_t end = std::min(d.size(), chunk + 8 + size);
        const bool track = !d.compare(chunk, 4, "MTrk");
        std::size_t i = chunk + 8;
        // Moved on before the track is parsed, so neither skipping a foreign chunk nor breaking
        // off a bad track can stall the loop.
        chunk += 8 + size;
        if (!track) continue;
        int bank[16] = {};
        unsigned char status = 0;
        // Gives -1 at the track's end, which the callers take as a cut-off event.
        auto byte = [&]() -> int { return i < end ? static_cast<unsigned char>(d[i++]) : -1; };
        // A MIDI variable-length number: 7 bits a byte, the top bit set while more follow. 81 48
        // in hex gives 1 * 128 + 72 = 200.
        auto length = [&] {
            std::size_t value = 0;
            for (int b = byte(), n = 0; b >= 0 && n < 4; b = byte(), ++n) {
                value = value << 7 | (b & 0x7F);
                if (!(b & 0x80)) break;
            }
            return value;
        };
        while (i < end) {
            length(); // the delta time
            if (i >= end) break;
            // Running status: an event that starts with a data byte reuses the previous status,
            // and that byte is left to be read as data.
            if (static_cast<unsigned char>(d[i]) & 0x80)
                status = static_cast<unsigned char>(d[i++]);
            if (status == 0xFF) {
                byte();
                // length() moves `i` itself. C++17 evaluates the right side first, so the jump
                // starts behind the length bytes.
                i += length();
            } else if (status == 0xF0 || status == 0xF7) {
                i += length();
            } else if (status >= 0x80) {
                const int kind = status & 0xF0, channel = status & 0x0F;
                const int a = byte();
                // Program change and channel pressure carry one data byte; reading a second would
                // swallow the next event's delta time.
                const int b = kind == 0xC0 || kind == 0xD0 ? 0 : byte();
                if (a < 0 || b < 0) break;
                // Controller 0 is bank select; it counts for the program changes that follow on
                // that channel in this track.
                if (kind == 0xB0 && a == 0) bank[channel] = b;
                // Channel 9, counted from 0, is the drum channel and takes bank 128 whatever was
                // selected. B2 00 08 and then C2 10 in hex add {8, 16}; C9 00 adds {128, 0}.
                if (kind == 0xC0) found.insert({channel == 9 ? 128 : bank[channel], a});
            } else {
                break; // data with no status: not MIDI as we know it
            }
        }
    }
    return found;
}

} // namespace sound
