// SPDX-License-Identifier: MIT
// The sound effect module: QSoundEffect behind the small interface the program knows.
#include "sound/SoundEffect.h"

#include <QSoundEffect>
#include <QUrl>

#include <mutex>

namespace {

// Without a sound card Qt Multimedia warns in lines of its own, for every sound loaded (Qt 6.8
// as an error). The music already reports the missing output once, so these are dropped.
QtMessageHandler g_nextHandler = nullptr;

void dropNoDeviceWarnings(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type == QtWarningMsg &&
        (message == QLatin1String("PulseAudioService: pa_context_connect() failed") ||
         message == QLatin1String("No audio device detected")))
        return;
    if (type == QtCriticalMsg &&
        message == QLatin1String("Failed to update audio output. No audio devices available."))
        return;
    if (g_nextHandler) g_nextHandler(type, context, message);
}

class QtSoundEffect : public sound::SoundEffect {
public:
    explicit QtSoundEffect(const QString& path) { effect_.setSource(QUrl::fromLocalFile(path)); }

    void play() override { effect_.play(); }
    void stop() override { effect_.stop(); }
    bool isPlaying() const override { return effect_.isPlaying(); }
    Status status() const override {
        switch (effect_.status()) {
        case QSoundEffect::Null:
            return Status::Null;
        case QSoundEffect::Loading:
            return Status::Loading;
        case QSoundEffect::Ready:
            return Status::Ready;
        case QSoundEffect::Error:
            break;
        }
        return Status::Error;
    }

private:
    QSoundEffect effect_;
};

} // namespace

extern "C" Q_DECL_EXPORT sound::SoundEffect* valmora_make_sound_effect(const QString& path) {
    static std::once_flag once;
    std::call_once(once, [] { g_nextHandler = qInstallMessageHandler(dropNoDeviceWarnings); });
    return new QtSoundEffect(path);
}
