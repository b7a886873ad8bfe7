// SPDX-License-Identifier: MIT
// A SoundFont file seen with only the presets our pieces choose. FluidSynth turns every zone of
// every preset into a structure of its own whether or not a note ever reaches it: a General MIDI
// font's 2 000 zones cost 4 MB where our pieces reach about 200. The view is the same file with
// its preset data (the "pdta" chunk) cut to the kept presets and their instruments; the sample
// data and the sample headers are left as they are, so the samples are read from the file in
// place. Plain C++, read through FluidSynth's loader callbacks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sound {

// A General MIDI preset as FluidSynth finds it: bank (128 is the drum kits) and program.
using Preset = std::pair<int, int>;

// The presets a standard MIDI file chooses: each channel's program changes, with its bank
// select, the tenth channel's in bank 128. Empty when the file cannot be read as MIDI.
std::set<Preset> presetsOfMidiFile(const std::string& path);

// The layout of the view: pieces of the original file and of the rebuilt preset data, in order.
class SoundFontSubset {
public:
    // The view of `path` keeping `keep` and, so that FluidSynth's fallbacks find something,
    // bank 0 program 0 and bank 128 program 0. Null when the file is not a SoundFont this can
    // cut (then it is loaded whole), with the reason in `error`.
    static std::shared_ptr<const SoundFontSubset>
    make(const std::string& path, const std::set<Preset>& keep, std::string* error = nullptr);

    const std::string& path() const { return path_; }
    std::int64_t size() const { return size_; }
    int presetsKept() const { return presetsKept_; }
    int presetsInFile() const { return presetsInFile_; }
    // Copies `count` bytes of the view from `offset`, reading the file's parts through `file`.
    bool read(std::FILE* file, std::int64_t offset, void* out, std::int64_t count) const;

private:
    struct Piece {
        std::int64_t at = 0; // in the view
        std::int64_t length = 0;
        std::int64_t fileOffset = -1; // -1: from `data_` at `dataOffset`
        std::int64_t dataOffset = 0;
    };
    std::string path_;
    std::vector<Piece> pieces_;
    std::string data_; // the view's own bytes: the RIFF header and the new preset data
    std::int64_t size_ = 0;
    int presetsKept_ = 0;
    int presetsInFile_ = 0;
};

// An open view, as FluidSynth's loader callbacks read it: fread/fseek/ftell on the view, or
// on the whole file when there is no view.
class SoundFontSubsetReader {
public:
    SoundFontSubsetReader(std::shared_ptr<const SoundFontSubset> view, std::FILE* file);
    ~SoundFontSubsetReader();
    SoundFontSubsetReader(const SoundFontSubsetReader&) = delete;
    SoundFontSubsetReader& operator=(const SoundFontSubsetReader&) = delete;

    bool read(void* out, std::int64_t count);
    bool seek(std::int64_t offset, int origin);
    std::int64_t tell() const { return position_; }

private:
    std::shared_ptr<const SoundFontSubset> view_;
    std::FILE* file_;
    std::int64_t position_ = 0;
};

} // namespace sound
