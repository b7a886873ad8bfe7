// SPDX-License-Identifier: MIT
// A media back-end for tests: it plays nothing and writes down what it was asked to do, in
// order, as "open music1.mid", "play music1.mid", "stop music1.mid", "rewind music1.mid",
// "close music1.mid". An open of a name it was told to refuse throws like a missing file.
//
//     testfixture::RecordingSound sound;      // installed for every MediaPlayer until it dies
//     sound.failOpen("music2.mid");
//     ... run the code under test ...
//     QCOMPARE(sound.log(), QStringList({"open music1.mid", "play music1.mid"}));
#pragma once

#include "sound/MediaPlayer.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace testfixture {

struct Recording {
    QStringList log;
    QSet<QString> refused;                // names whose open fails
    QStringList extensions{"mid", "wav"}; // extensions a back-end is made for
    QStringList madeFor;                  // the extension of every back-end made
};

class RecordingBackend : public sound::MediaBackend {
public:
    explicit RecordingBackend(std::shared_ptr<Recording> recording)
        : recording_(std::move(recording)) {}

    void open(const QString& path) override {
        recording_->log << QStringLiteral("open ") + path;
        if (recording_->refused.contains(path))
            throw sound::MediaError(QStringLiteral("Cannot open %1: no such file").arg(path));
        path_ = path;
    }
    void close() override { note("close"); }
    void play() override { note("play"); }
    void stop() override { note("stop"); }
    void rewind() override { note("rewind"); }

private:
    void note(const char* operation) {
        recording_->log << QLatin1String(operation) + QLatin1Char(' ') + path_;
    }

    std::shared_ptr<Recording> recording_;
    QString path_;
};

// Installs a factory of recording back-ends for its lifetime and puts the previous one back.
class RecordingSound {
public:
    RecordingSound() : recording_(std::make_shared<Recording>()) {
        std::shared_ptr<Recording> recording = recording_;
        previous_ = sound::MediaPlayer::setBackendFactory(
            [recording](const QString& extension) -> std::unique_ptr<sound::MediaBackend> {
                if (!recording->extensions.contains(extension)) return nullptr;
                recording->madeFor << extension;
                return std::make_unique<RecordingBackend>(recording);
            });
    }
    ~RecordingSound() { sound::MediaPlayer::setBackendFactory(std::move(previous_)); }
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    void failOpen(const QString& name) { recording_->refused.insert(name); }
    void allowOpen(const QString& name) { recording_->refused.remove(name); }
    const QStringList& log() const { return recording_->log; }
    void clearLog() { recording_->log.clear(); }
    const QStringList& madeFor() const { return recording_->madeFor; }
    Recording& recording() { return *recording_; }

private:
    std::shared_ptr<Recording> recording_;
    sound::BackendFactory previous_;
};

} // namespace testfixture
