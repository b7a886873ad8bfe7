// SPDX-License-Identifier: MIT
// Short sounds such as the click, played by Qt Multimedia's QSoundEffect from the sound effect
// module. The file is checked here, synchronously, before QSoundEffect loads it in the
// background: a missing or broken file fails at open without waiting in a nested event loop,
// which could run other handlers in the middle of this one.
#pragma once

#include "sound/MediaPlayer.h"
#include "sound/SoundEffect.h"

#include <QString>

#include <memory>

namespace sound {

class WaveBackend : public MediaBackend {
public:
    WaveBackend();
    ~WaveBackend() override;

    void open(const QString& path) override;
    void close() override;
    void play() override;
    void stop() override;
    void rewind() override;

    // How far QSoundEffect has got with the open file; Null when none is open or the module
    // cannot be loaded.
    SoundEffect::Status status() const;

    // Throws MediaError unless `path` is a RIFF/WAVE file in a format QSoundEffect plays:
    // integer PCM of 8, 16 or 32 bits or 32-bit float, with a non-empty data chunk.
    static void checkWaveFile(const QString& path);

private:
    // The module is opened, and Qt Multimedia sets itself up, with the first sound effect; that
    // waits until a sound is wanted, so it costs the editor's start-up nothing.
    SoundEffect* effect() const;

    QString source_; // the checked file, once opened
    mutable std::unique_ptr<SoundEffect> effect_;
};

} // namespace sound
