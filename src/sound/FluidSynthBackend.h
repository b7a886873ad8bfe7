// SPDX-License-Identifier: MIT
// MIDI playback through FluidSynth. All MIDI players of the process share one synth and one
// SoundFont, the system's General MIDI one (the start folder's own "Valmora.sf2" stands in when
// there is none), read with only the presets our pieces choose; the library, the SoundFont and the
// audio output are set up on a worker thread at the first play, so opening and starting the music
// never holds up the window, and a program whose music is off never loads them. A play() issued
// before the SoundFont is in takes effect as soon as it is. Without an audio device, SoundFont or
// library the music is silent: one line on standard error, everything else works as usual.
#pragma once

#include "sound/MediaPlayer.h"

#include <cstdint>
#include <string>

// The library's own names for its handles, so that users of this header need not see it.
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace sound {

class FluidSynthBackend : public MediaBackend {
public:
    FluidSynthBackend();
    ~FluidSynthBackend() override;

    void open(const QString& path) override;
    void close() override;
    void play() override;
    void stop() override;
    void rewind() override;

    // Keeps the shared synth off the sound card, so that render() is its only consumer.
    // Effective only before the first open of the process.
    static void disableAudioOutput();
    // Loads `soname` instead of FluidSynth's shared library. Effective only before the first
    // open of the process; a test uses it to go without the library.
    static void useLibrary(const char* soname);
    // Takes `path` for the system's General MIDI SoundFont. Effective only before the first
    // play of the process; a test uses it to go without one.
    static void useSystemSoundFont(const char* path);
    // Between these two a play() does not start the loading yet; release starts it when some
    // player is playing by then. The program holds it until its main window is on screen, so
    // the library's loading (which holds the dynamic loader's lock) keeps off the first frame.
    static void holdLoading();
    static void releaseLoading();
    // Starts the loading if need be and waits up to `timeoutMs` for the shared synth to be set
    // up; true once it has a SoundFont. When the set-up failed, the line saying why is on
    // standard error by the time this returns.
    static bool waitUntilLoaded(int timeoutMs);
    // Renders `frames` interleaved stereo frames of the shared synth into `out`, advancing
    // every playing MIDI file as a sound card would. False when there is no synth yet.
    static bool render(std::int16_t* out, int frames);

private:
    friend class FluidEngine;

    // These run with the engine's lock held.
    void ensurePlayer(fluid_synth_t* synth);
    void dropPlayer(fluid_synth_t* synth);
    bool hasFinished() const;

    std::string path_; // as the C library wants it
    fluid_player_t* player_ = nullptr;
    bool open_ = false;
    bool playing_ = false; // play() was called and stop() was not since
};

} // namespace sound
