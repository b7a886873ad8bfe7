// The whole program for the sound tests: a temporary start folder (optionally holding a
// "Setup.Tuv"), a recording media back-end that may refuse some names from the first open
// on, a recording error reporter, and the eight windows built as at start-up.
#pragma once

#include "common/RecordingBackend.h"

#include "app/Application.h"
#include "app/MainForm.h"
#include "controls/ErrorBox.h"
#include "controls/VRadioButton.h"
#include "sound/Music.h"
#include "sound/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace soundtest {

class SoundHarness {
public:
    // `prepare` runs on the settings file's path once it is written, before start-up.
    explicit SoundHarness(std::optional<QByteArray> setupTuv = std::nullopt,
                          const QStringList& refused = {},
                          const std::function<void(const QString&)>& prepare = {}) {
        previousFolder_ = QDir::currentPath();
        startFolder_ = QDir(start_.path()).canonicalPath();
        if (setupTuv) writeSetup(*setupTuv);
        if (prepare) prepare(setupPath());
        for (const QString& name : refused)
            sound.failOpen(name);
        // Notes the working folder of every open, on top of the recording back-end.
        recordingFactory_ = sound::MediaPlayer::setBackendFactory(
            [this](const QString& extension) -> std::unique_ptr<sound::MediaBackend> {
                openFolders << QDir::currentPath();
                return recordingFactory_(extension);
            });
        previousReporter_ =
            controls::SetErrorReporter([this](const QString& text) { errors << text; });
        QDir::setCurrent(startFolder_);
        app_ = std::make_unique<Application>();
        app_->forms().endProgram = [] {};
    }

    ~SoundHarness() {
        app_.reset();
        sound::MediaPlayer::setBackendFactory(std::move(recordingFactory_));
        controls::SetErrorReporter(std::move(previousReporter_));
        QDir::setCurrent(previousFolder_);
    }

    SoundHarness(const SoundHarness&) = delete;
    SoundHarness& operator=(const SoundHarness&) = delete;

    TMainForm* main() { return app_->forms().MainForm; }
    TSettings* settings() { return app_->forms().Settings; }
    sound::Music& music() { return app_->music(); }
    // Ends the run as the program does: the windows go, and the settings are written.
    void destroy() { app_.reset(); }

    QString startFolder() const { return startFolder_; }
    QString setupPath() const { return startFolder_ + QStringLiteral("/Setup.Tuv"); }
    void writeSetup(const QByteArray& content) const {
        QFile file(setupPath());
        if (file.open(QIODevice::WriteOnly)) file.write(content);
    }
    // The settings file as it is now; nothing when there is none.
    std::optional<QByteArray> setupFile() const {
        QFile file(setupPath());
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    }

    // The name of the music option that is chosen, empty when none is.
    QString chosenMusic() {
        TSettings* s = settings();
        for (controls::VRadioButton* o :
             {s->musa1, s->musa2, s->musa3, s->ChangeOrder, s->musapois})
            if (o->isChecked()) return o->objectName();
        return {};
    }
    int period() { return music().Playtime1->period(); }
    QString shown() { return settings()->Edit1->text(); }

    // What the background player was heard playing: one entry per "play" of a piece, "2"
    // for piece 2 newly opened and "2 again" when it was rewound first.
    QStringList heard() const {
        QStringList pieces;
        const QStringList& log = sound.log();
        for (int i = 0; i < log.size(); ++i) {
            if (!log[i].startsWith(QLatin1String("play music"))) continue;
            QString piece = log[i].mid(10, 1);
            if (i > 0 && log[i - 1] == QStringLiteral("rewind music%1.mid").arg(piece))
                piece += QLatin1String(" again");
            pieces << piece;
        }
        return pieces;
    }
    QStringList clicks() const { return sound.log().filter(QStringLiteral("play Click.wav")); }

    // A user's pick of an order row: the list's change event runs only for those.
    void pickRow(int row) {
        QComboBox* list = settings()->MusicOrder;
        list->setCurrentIndex(row);
        emit list->activated(row);
    }

    testfixture::RecordingSound sound;
    QStringList errors;
    QStringList openFolders; // the working folder at each open, in order

private:
    QTemporaryDir start_;
    QString startFolder_;
    QString previousFolder_;
    sound::BackendFactory recordingFactory_;
    controls::ErrorReporter previousReporter_;
    std::unique_ptr<Application> app_;
};

// The seven setting bytes followed by a folder's path.
inline QByteArray SetupBytes(std::initializer_list<int> bytes, const QString& folder = {}) {
    QByteArray content;
    for (int b : bytes)
        content.append(static_cast<char>(b));
    return content + QFile::encodeName(folder);
}

} // namespace soundtest
