// SPDX-License-Identifier: MIT
#include "Application.h"

#include "MainForm.h"
#include "SaveChangesPrompt.h"
#include "controls/Accessible.h"
#include "controls/ErrorBox.h"
#include "controls/Fonts.h"
#include "controls/Pictures.h"
#include "controls/Style.h"
#include "controls/VForm.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "kingdom/BackupCopies.h"
#include "kingdom/HeroDetails.h"
#include "kingdom/Kingdoms.h"
#include "kingdom/Towns.h"
#include "kingdom/WorldMap.h"
#include "sound/FluidSynthBackend.h"
#include "sound/Settings.h"
#include "spells/SpellsList.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

static void InitPictures() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(later_pictures);
}

void Application::InitialiseApplication() {
    InitPictures(); // the pictures live in a static library
    QApplication::setApplicationName(QStringLiteral("valmora"));
    // The window's app id on Wayland (and its class on X11) names the desktop entry, so the
    // desktop shows its icon and groups its windows under it.
    QGuiApplication::setDesktopFileName(QStringLiteral("valmora"));
    QApplication::setStyle(controls::MakeApplicationStyle());
    controls::InstallFontSubstitutes();
    controls::InstallAccessibleNames();
    QApplication::setFont(controls::SansSerifFont(11));
    QApplication::setQuitOnLastWindowClosed(false);
}

bool Application::LoadTranslation(const QLocale& locale, const QString& folder) {
    // The desktop's languages in order of preference: the first decides; English needs nothing.
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty() || languages.first().startsWith(QLatin1String("en")) ||
        languages.first() == QLatin1String("C"))
        return false;
    auto* own = new QTranslator(QCoreApplication::instance());
    // One small file: valmora_de_AT.qm, else valmora_de.qm, for the first language that has one.
    if (!own->load(locale, QStringLiteral("valmora"), QStringLiteral("_"), folder)) {
        delete own;
        return false;
    }
    // Qt's own texts (a message box's buttons) follow the windows' language when Qt has them.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(own);
    return true;
}

Application::Application() {
    forms_.endProgram = [] { QCoreApplication::quit(); };
    // The sounds open in the start folder before any window is built.
    music_.open();
    TMainForm& main = keep(forms_.MainForm, new TMainForm(forms_));
    // Restores the sound options and starts the music: needed from the start.
    keep(forms_.Settings, new TSettings(main, music_));
    keepWhenAsked(forms_.QuitPrompt, [this] {
        return new TQuitPrompt([this] {
            if (forms_.endProgram) forms_.endProgram();
        });
    });
    keepWhenAsked(forms_.AboutEditor, [] { return new TAboutEditor; });
    keepWhenAsked(forms_.AboutMakers, [] { return new TAboutMakers; });
    keepWhenAsked(forms_.SpellsList, [m = &main] { return new TSpellsList(*m); });
    keepWhenAsked(forms_.SaveChangesPrompt, [] { return new TSaveChangesPrompt; });
    keepWhenAsked(forms_.ReadmeForm, [m = &main] { return new TReadmeForm(*m); });
    keepWhenAsked(forms_.HeroDetails, [m = &main] { return new THeroDetails(*m); });
    keepWhenAsked(forms_.Kingdoms, [m = &main] { return new TKingdoms(*m); });
    keepWhenAsked(forms_.Towns, [m = &main] { return new TTowns(*m); });
    keepWhenAsked(forms_.WorldMap, [m = &main] { return new TWorldMap(*m); });
    keepWhenAsked(forms_.BackupCopies, [m = &main] { return new TBackupCopies(*m); });
}

Application::~Application() {
    destroyWindows();
}

void Application::destroyWindows() {
    // Nothing is made while the windows go: one asked for now would outlive the main window.
    for (const auto& disarm : disarms_)
        disarm();
    disarms_.clear();
    while (!windows_.empty()) {
        delete windows_.back();
        windows_.pop_back();
        // The window's entry goes with it: a window still there never reaches a gone one.
        forgets_.back()();
        forgets_.pop_back();
    }
    // The players close as the main window goes.
    music_.close();
}

void Application::openNamedSave(const QByteArray& path) {
    forms_.MainForm->openNamedSave(path);
}

namespace {

// Waits for the main window's first paint, then does what the first frame need not wait for.
// The window's icon goes to the display then: the desktop shows it beside the window, and
// making it costs the five pictures. The music's synth loads a moment later, when the frame
// has been handed to the display server and drawn; the music starts within a fraction of a
// second of the window appearing, as before. A window that is not painted soon (started hidden
// by a desktop, say) waits no longer than a second for either.
class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
        QTimer::singleShot(kAtTheLatestMs, window, [window] {
            GiveIcon(window);
            sound::FluidSynthBackend::releaseLoading();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window] { GiveIcon(window); });
            QTimer::singleShot(kAfterFirstFrameMs, window,
                               [] { sound::FluidSynthBackend::releaseLoading(); });
            deleteLater();
        }
        return false;
    }

private:
    static void GiveIcon(QWidget* window) {
        if (!window->testAttribute(Qt::WA_SetWindowIcon))
            window->setWindowIcon(controls::WindowIcon());
    }

    static constexpr int kAfterFirstFrameMs = 100;
    static constexpr int kAtTheLatestMs = 1000;
};

} // namespace

int Application::run() {
    TMainForm* main = forms_.MainForm;
    main->adjustSize();
    main->move(controls::CentredOnScreen(main->frameGeometry().size()));
    new FirstFrameWatch(main);
    main->show();
    return QApplication::exec();
}
