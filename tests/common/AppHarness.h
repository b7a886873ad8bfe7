// The whole program in a test: a temporary start folder, a recording sound back-end, a
// recording error reporter, and the eight windows built as at start-up.
#pragma once

#include "RecordingBackend.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "controls/ErrorBox.h"
#include "controls/SaveBrowser.h"
#include "controls/VForm.h"
#include "controls/VStatusBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace testfixture {

class AppHarness {
public:
    // `setupTuv`: the settings file to put into the start folder first (none if empty).
    explicit AppHarness(std::optional<QByteArray> setupTuv = std::nullopt) {
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(start_.path());
        if (setupTuv) {
            QFile file(start_.filePath(QStringLiteral("Setup.Tuv")));
            file.open(QIODevice::WriteOnly);
            file.write(*setupTuv);
        }
        previousReporter_ =
            controls::SetErrorReporter([this](const QString& text) { errors << text; });
        app_ = std::make_unique<Application>();
        app_->forms().endProgram = [this] { ++endRequests; };
    }

    ~AppHarness() {
        controls::VForm::setShowHook({});
        app_.reset();
        controls::SetErrorReporter(std::move(previousReporter_));
        QDir::setCurrent(previousFolder_);
    }

    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    Application& app() { return *app_; }
    AppForms& forms() { return app_->forms(); }
    TMainForm* main() { return app_->forms().MainForm; }
    QString startFolder() const { return start_.path(); }
    void destroy() { app_.reset(); }

    // Shows the main window and makes it the active one, so focus moves as for a user.
    void show() {
        main()->show();
        QApplication::setActiveWindow(main());
        QVERIFY(QTest::qWaitForWindowActive(main()));
    }

    // Browses to the save's folder, picks "All files" when needed, and double-clicks it.
    void openSave(const QString& path, bool allFiles = false) {
        TMainForm* m = main();
        m->Hakemistot->setDirectory(QFileInfo(path).absolutePath());
        if (allFiles) m->RealTiedostolista->setMask(QStringLiteral("*.*"));
        const auto items =
            m->RealTiedostolista->findItems(QFileInfo(path).fileName(), Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(QStringLiteral("not listed: ") + path));
        m->RealTiedostolista->setCurrentItem(items.first());
        const QRect rect = m->RealTiedostolista->visualItemRect(items.first());
        QTest::mouseDClick(m->RealTiedostolista->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Answers the next modal windows with `answer`, called once each window is shown.
    void onModal(std::function<void(controls::VForm*)> answer) {
        controls::VForm::setShowHook(std::move(answer));
    }

    QString panel(int index) { return main()->StatusBar1->panelText(index); }

    QStringList errors;
    int endRequests = 0;
    RecordingSound sound;

private:
    QString previousFolder_;
    QTemporaryDir start_;
    controls::ErrorReporter previousReporter_;
    std::unique_ptr<Application> app_;
};

} // namespace testfixture
