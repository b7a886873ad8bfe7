// SPDX-License-Identifier: MIT
#include "sound/WaveBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <cstdio>
#include <dlfcn.h>

#ifndef VALMORA_MODULE_DIR
#define VALMORA_MODULE_DIR ""
#endif

namespace sound {
namespace {

constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;

// The module beside the program; a program run from the build tree's other folders (the tests)
// finds it in the build's start folder.
MakeSoundEffect loadModule() {
    static MakeSoundEffect make = [] {
        QStringList tried;
        for (const QString& folder :
             {QCoreApplication::applicationDirPath(), QStringLiteral(VALMORA_MODULE_DIR)}) {
            const QString path = QDir(folder).filePath(QLatin1String(kSoundEffectModule));
            if (!QFileInfo::exists(path)) continue;
            if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
                if (void* entry = dlsym(module, kMakeSoundEffect))
                    return reinterpret_cast<MakeSoundEffect>(entry);
            const char* error = dlerror();
            tried << QString::fromLocal8Bit(error ? error : kSoundEffectModule);
        }
        std::fprintf(stderr, "valmora: the click is off: cannot load %s%s\n", kSoundEffectModule,
                     tried.isEmpty() ? ""
                                     : qPrintable(QStringLiteral(" (%1)").arg(tried.join("; "))));
        return MakeSoundEffect{};
    }();
    return make;
}

[[noreturn]] void fail(const QString& path, const char* reason) {
    throw MediaError(QStringLiteral("Cannot open %1: %2").arg(path, QLatin1String(reason)));
}

bool playableFormat(quint16 tag, quint16 bits) {
    if (tag == kPcm) return bits == 8 || bits == 16 || bits == 32;
    if (tag == kFloat) return bits == 32;
    return false;
}

} // namespace

WaveBackend::WaveBackend() = default;

WaveBackend::~WaveBackend() = default;

void WaveBackend::checkWaveFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile()) fail(path, "no such file");
    if (!file.open(QIODevice::ReadOnly)) fail(path, "the file cannot be read");

    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        fail(path, "not a WAV file");

    bool haveFormat = false;
    for (;;) {
        char head[8];
        if (file.read(head, sizeof head) < qint64(sizeof head)) break;
        const quint32 size = qFromLittleEndian<quint32>(head + 4);
        const QByteArray id(head, 4);
        const qint64 next = file.pos() + size + size % 2; // chunks are padded to even sizes
        // Qt's decoder does not skip the pad byte, so it loses its way after an odd chunk.
        if (size % 2 && id != "data") fail(path, "unsupported WAV layout");
        if (id == "fmt ") {
            const QByteArray fmt = file.read(qMin<quint32>(size, 40));
            if (size < 16 || fmt.size() < 16) fail(path, "broken WAV header");
            const char* p = fmt.constData();
            quint16 tag = qFromLittleEndian<quint16>(p);
            const quint16 channels = qFromLittleEndian<quint16>(p + 2);
            const quint32 rate = qFromLittleEndian<quint32>(p + 4);
            const quint16 bits = qFromLittleEndian<quint16>(p + 14);
            // The extensible header names the real format in the first two bytes of its GUID.
            if (tag == kExtensible && fmt.size() >= 26) tag = qFromLittleEndian<quint16>(p + 24);
            if (channels == 0 || rate == 0 || !playableFormat(tag, bits))
                fail(path, "unsupported WAV format");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) fail(path, "broken WAV header");
            if (size == 0 || file.pos() >= file.size()) fail(path, "no sound in the file");
            return;
        }
        if (!file.seek(next)) break;
    }
    fail(path, haveFormat ? "no sound in the file" : "broken WAV header");
}

void WaveBackend::open(const QString& path) {
    close();
    checkWaveFile(path);
    source_ = QFileInfo(path).absoluteFilePath();
}

SoundEffect* WaveBackend::effect() const {
    if (!effect_ && !source_.isEmpty())
        if (MakeSoundEffect make = loadModule()) effect_.reset(make(source_));
    return effect_.get();
}

void WaveBackend::close() {
    effect_.reset();
    source_.clear();
}

void WaveBackend::play() {
    // QSoundEffect::play() restarts a sound that is still playing; ours lets it play on.
    // A sound still loading plays once it is loaded.
    if (SoundEffect* e = effect(); e && !e->isPlaying()) e->play();
}

void WaveBackend::stop() {
    if (effect_) effect_->stop();
}

void WaveBackend::rewind() {
    // A stopped sound effect always starts from the beginning; a playing one starts over.
    if (effect_ && effect_->isPlaying()) effect_->play();
}

SoundEffect::Status WaveBackend::status() const {
    const SoundEffect* e = effect();
    return e ? e->status() : SoundEffect::Status::Null;
}

} // namespace sound
