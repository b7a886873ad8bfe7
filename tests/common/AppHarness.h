// SPDX-License-Identifier: MIT
// The whole program in a test: a temporary start folder (optionally holding a "Setup.Tuv"),
// a recording sound back-end that may refuse some names from the first open on, a recording
// error reporter, and the windows built as at start-up.
#pragma once

#include "RecordingBackend.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "controls/ErrorBox.h"
#include "controls/SaveBrowser.h"
#include "controls/VForm.h"
#include "controls/VRadioButton.h"
#include "controls/VStatusBar.h"
#include "sound/Music.h"
#include "sound/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace testfixture {

// The rows of a list that show exactly `text`.
inline QModelIndexList RowsShowing(const QAbstractItemView* list, const QString& text) {
    const QAbstractItemModel* model = list->model();
    return model->match(model->index(0, 0), Qt::DisplayRole, text, -1, Qt::MatchExactly);
}

class AppHarness {
public:
    // `setupTuv`: the settings file to put into the start folder first (none if empty);
    // `refused`: sound files whose every open fails; `prepare` runs on the settings file's
    // path once it is written, before start-up; `startName`: the program starts in a folder of
    // that name (the file system's bytes) inside the temporary one.
    explicit AppHarness(std::optional<QByteArray> setupTuv = std::nullopt,
                        const QStringList& refused = {},
                        const std::function<void(const QString&)>& prepare = {},
                        const QByteArray& startName = {}) {
        previousFolder_ = QDir::currentPath();
        nativeStartFolder_ = QFile::encodeName(QDir(start_.path()).canonicalPath());
        if (!startName.isEmpty()) {
            nativeStartFolder_ += '/' + startName;
            QVERIFY(::mkdir(nativeStartFolder_.constData(), 0700) == 0);
        }
        startFolder_ = QFile::decodeName(nativeStartFolder_);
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
        QVERIFY(::chdir(nativeStartFolder_.constData()) == 0);
        app_ = std::make_unique<Application>();
        app_->forms().endProgram = [this] { ++endRequests; };
    }

    ~AppHarness() {
        controls::VForm::setShowHook({});
        app_.reset();
        sound::MediaPlayer::setBackendFactory(std::move(recordingFactory_));
        controls::SetErrorReporter(std::move(previousReporter_));
        QDir::setCurrent(previousFolder_);
        // QTemporaryDir cannot reach into a folder whose name is not UTF-8.
        if (nativeStartFolder_ != QFile::encodeName(startFolder_))
            std::filesystem::remove_all(nativeStartFolder_.toStdString());
    }

    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    Application& app() { return *app_; }
    AppForms& forms() { return app_->forms(); }
    TMainForm* main() { return app_->forms().MainForm; }
    TSettings* settings() { return app_->forms().Settings; }
    sound::Music& music() { return app_->music(); }
    QString startFolder() const { return startFolder_; }
    QByteArray nativeStartFolder() const { return nativeStartFolder_; }
    // Ends the run as the program does: the windows go, and the settings are written.
    void destroy() { app_.reset(); }

    // Shows the main window and makes it the active one, so focus moves as for a user.
    void show() {
        main()->show();
        main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main()));
    }

    // Browses to the save's folder, picks "All files" when needed, and double-clicks it.
    void openSave(const QString& path, bool allFiles = false) {
        TMainForm* m = main();
        m->folderList()->setDirectory(QFileInfo(path).absolutePath());
        if (allFiles) m->saveList()->setMask(QStringLiteral("*.*"));
        const auto items = RowsShowing(m->saveList(), QFileInfo(path).fileName());
        QVERIFY2(!items.isEmpty(), qPrintable(QStringLiteral("not listed: ") + path));
        m->saveList()->setCurrentIndex(items.first());
        const QRect rect = m->saveList()->visualRect(items.first());
        QTest::mouseDClick(m->saveList()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Answers the next modal windows with `answer`, called once each window is shown. A
    // window the answer leaves open (a refused Save, a failed check inside the answer) fails
    // the test and is closed at once, and a watchdog closes any modal window that is still
    // up after a few seconds, so a test never waits for CTest's time limit.
    void onModal(std::function<void(controls::VForm*)> answer) {
        if (!answer) return controls::VForm::setShowHook({});
        controls::VForm::setShowHook([answer = std::move(answer)](controls::VForm* form) {
            QPointer<controls::VForm> shown(form);
            QTimer watchdog;
            watchdog.setSingleShot(true);
            QObject::connect(&watchdog, &QTimer::timeout, [] {
                QTest::qFail("a modal window was still open after the watchdog's time", __FILE__,
                             __LINE__);
                CloseModalWindows();
            });
            watchdog.start(kWatchdogMs);
            answer(form);
            watchdog.stop();
            if (shown && shown->isVisible()) {
                if (!QTest::currentTestFailed())
                    QTest::qFail(qPrintable(QStringLiteral("the answer left \"%1\" open")
                                                .arg(shown->windowTitle())),
                                 __FILE__, __LINE__);
                shown->done(controls::kModalCancel);
            }
        });
    }
    static constexpr int kWatchdogMs = 10000;

    // Closes every modal window, the innermost first.
    static void CloseModalWindows() {
        for (int i = 0; i < 10; ++i) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->close();
            QCoreApplication::processEvents();
        }
    }

    QString panel(int index) { return main()->statusLine()->panelText(index); }

    // ---- the settings file ----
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

    // ---- the sounds ----
    // The name of the music option that is chosen, empty when none is.
    QString chosenMusic() {
        TSettings* s = settings();
        for (controls::VRadioButton* o :
             {s->music1Option, s->music2Option, s->music3Option, s->ChangeOrder, s->musicOffOption})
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

    QStringList errors;
    int endRequests = 0;
    RecordingSound sound;
    QStringList openFolders; // the working folder at each sound's open, in order

private:
    QTemporaryDir start_;
    QString startFolder_;
    QByteArray nativeStartFolder_;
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

} // namespace testfixture
