// SPDX-License-Identifier: MIT
// A short sound played through Qt Multimedia. Qt Multimedia and the libraries it pulls in live
// in a module of their own (valmora-soundeffect.so beside the program), opened when the first
// sound is wanted, so a start-up never loads them.
#pragma once

#include <QString>

namespace sound {

class SoundEffect {
public:
    // How far the loading of the file has got, as QSoundEffect tells it.
    enum class Status { Null, Loading, Ready, Error };

    virtual ~SoundEffect() = default;
    // Plays from the start; a sound still loading plays once it is loaded.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual Status status() const = 0;
};

// The module's one entry point, looked up by this name: a sound of the WAV file at the
// absolute path `path`, loading in the background.
using MakeSoundEffect = SoundEffect* (*)(const QString& path);
inline constexpr const char* kMakeSoundEffect = "valmora_make_sound_effect";
inline constexpr const char* kSoundEffectModule = "valmora-soundeffect.so";

} // namespace sound
