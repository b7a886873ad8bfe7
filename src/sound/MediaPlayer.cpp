// SPDX-License-Identifier: MIT
#include "sound/MediaPlayer.h"

#include "sound/FluidSynthBackend.h"
#include "sound/WaveBackend.h"

#include <QFileInfo>

namespace sound {
namespace {

// Made from the default factory on first use and returned by reference, so setBackendFactory() can
// replace it in place.
BackendFactory& currentFactory() {
    static BackendFactory factory = MediaPlayer::defaultBackendFactory();
    return factory;
}

} // namespace

MediaPlayer::MediaPlayer(QString name) : name_(std::move(name)) {}

MediaPlayer::~MediaPlayer() {
    close();
}

void MediaPlayer::setFileName(const QString& fileName) {
    fileName_ = fileName;
}

void MediaPlayer::open() {
    // Closing comes before any check, so an open that fails leaves the player closed even if
    // another file was open before.
    close();
    if (fileName_.isEmpty()) throw MediaError(QStringLiteral("Cannot open: no file name given"));
    // Only the last suffix counts, in lower case: "Tune.v2.MID" gives "mid", which the default
    // factory's exact comparison needs.
    const QString extension = QFileInfo(fileName_).suffix().toLower();
    std::unique_ptr<MediaBackend> backend = currentFactory()(extension);
    if (!backend)
        throw MediaError(
            QStringLiteral("Cannot open %1: no player for this kind of file").arg(fileName_));
    backend->open(fileName_); // throws, and the player stays closed
    // Stored only after a successful open, so isOpen() never reports a file that failed; on a
    // throw the local pointer destroys the back-end.
    backend_ = std::move(backend);
}

void MediaPlayer::close() {
    if (!backend_) return;
    // Cleared first, so the player counts as closed whatever the back-end does.
    std::unique_ptr<MediaBackend> backend = std::move(backend_);
    backend->close();
}

namespace {

// Turns a missing back-end into the not-open error, so play(), stop() and rewind() never
// dereference null.
MediaBackend& openBackend(const std::unique_ptr<MediaBackend>& backend) {
    if (!backend) throw MediaError(QStringLiteral("Media player not open"));
    return *backend;
}

} // namespace

void MediaPlayer::play() {
    openBackend(backend_).play();
}

void MediaPlayer::stop() {
    openBackend(backend_).stop();
}

void MediaPlayer::rewind() {
    openBackend(backend_).rewind();
}

BackendFactory MediaPlayer::setBackendFactory(BackendFactory factory) {
    BackendFactory previous = std::move(currentFactory());
    // An empty factory brings back the default. Players already open keep their back-end, because
    // only open() asks the factory.
    currentFactory() = factory ? std::move(factory) : defaultBackendFactory();
    return previous;
}

BackendFactory MediaPlayer::defaultBackendFactory() {
    return [](const QString& extension) -> std::unique_ptr<MediaBackend> {
        if (extension == QLatin1String("mid")) return std::make_unique<FluidSynthBackend>();
        if (extension == QLatin1String("wav")) return std::make_unique<WaveBackend>();
        return nullptr;
    };
}

} // namespace sound
