// SPDX-License-Identifier: MIT
// A small media player with the operations the music and the click rely on:
// set file name, open, close, play, stop, rewind. The back-end is picked by the file's
// extension (".mid" FluidSynth, ".wav" Qt Multimedia); tests install their own factory.
#pragma once

#include "controls/ErrorBox.h"

#include <QString>

#include <functional>
#include <memory>

namespace sound {

// The player's errors: a device error for a file that cannot be opened, a not-open
// error for stop, play or rewind without an open file.
class MediaError : public controls::VclError {
public:
    using controls::VclError::VclError;
};

class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // Opens `path` (relative to the working folder or absolute); throws MediaError with
    // a readable reason when the file is missing or cannot be played.
    virtual void open(const QString& path) = 0;
    virtual void close() = 0;
    // Plays from the current position; at the end of the file it starts from the beginning.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
};

// Makes a back-end for a lower-case extension such as "mid" or "wav"; nullptr when none fits.
using BackendFactory = std::function<std::unique_ptr<MediaBackend>(const QString& extension)>;

class MediaPlayer {
public:
    explicit MediaPlayer(QString name);
    ~MediaPlayer();

    void setFileName(const QString& fileName); // remembered for the next open; nothing else
    QString fileName() const { return fileName_; }
    void open();   // device error when the file cannot be opened; the player stays closed
    void close();  // nothing happens when no file is open
    void play();   // not-open error without an open file
    void stop();   // not-open error without an open file
    void rewind(); // not-open error without an open file
    bool isOpen() const { return backend_ != nullptr; }

    // The factory every player uses from now on; returns the previous one.
    static BackendFactory setBackendFactory(BackendFactory factory);
    static BackendFactory defaultBackendFactory();

private:
    QString name_;
    QString fileName_;
    std::unique_ptr<MediaBackend> backend_;
};

} // namespace sound
