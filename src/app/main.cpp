// SPDX-License-Identifier: MIT
#include "app/Application.h"
#include "cli/CommandLine.h"
#include "controls/ErrorBox.h"
#include "controls/Fonts.h"
#include "sound/FluidSynthBackend.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QLocale>

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// While Qt opens its platform, its platform messages are held back: when the platform cannot
// start, Qt ends the program with an abort after several lines; this says why in one line and
// exits with 1 instead. When it starts, the held messages go out as usual.
struct PlatformOpening {
    static inline std::vector<std::pair<QtMsgType, QString>> held;
    static inline QtMessageHandler previous = nullptr;
    static inline QMessageLogContext none;

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            const QString reason =
                held.empty() ? text.section(QLatin1Char('\n'), 0, 0) : held.front().second;
            std::fprintf(stderr, "valmora: cannot open a window: %s\n", qPrintable(reason));
            std::fflush(stderr);
            std::_Exit(1);
        }
        if (context.category && std::string_view(context.category).starts_with("qt.qpa")) {
            held.emplace_back(type, text);
            return;
        }
        previous(type, context, text);
    }

    static std::unique_ptr<QApplication> Open(int& argc, char** argv) {
        previous = qInstallMessageHandler(Handle);
        auto app = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(previous);
        for (const auto& [type, text] : held)
            previous(type, none, text);
        held.clear();
        return app;
    }
};

// Qt takes the text encoding from the locale and wants it to be UTF-8 (Qt 6.8 warns at every
// start, then switches, when it is not): a C or other locale gets a UTF-8 character type here,
// before Qt or any thread starts, and keeps its other categories.
void UseUtf8Characters() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        // LC_ALL overrides every category: it is handed to each of them instead.
        const std::string chosen = all;
        for (const char* category :
             {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME"})
            setenv(category, chosen.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

} // namespace

int main(int argc, char* argv[]) {
    // The `valmora` command answers these itself, without Qt, and starts this program only for
    // the editor; run on its own, this program answers them alike, before anything of Qt is
    // made.
    cmdline::StartOptions options;
    if (const std::optional<int> answered = cmdline::AnswerWithoutWindow(argc, argv, options))
        return *answered;

    UseUtf8Characters();
    // Read while Qt opens the display, on another core.
    controls::FontSetupReader fontSetup;

    // Qt gets only its own window options, so a save's name is never taken for one. Qt keeps
    // the array and its strings for the whole run.
    static std::vector<std::string> qtStrings;
    static std::vector<char*> qtArgv;
    qtStrings.assign(1, argv[0]);
    qtStrings.insert(qtStrings.end(), options.qtArguments.begin(), options.qtArguments.end());
    for (std::string& argument : qtStrings)
        qtArgv.push_back(argument.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtStrings.size());
    const std::unique_ptr<QApplication> qapp = PlatformOpening::Open(qtArgc, qtArgv.data());
    fontSetup.wait();
    Application::InitialiseApplication();
    // The desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), from the start folder the
    // program is started in, before any window is made.
    (void)Application::LoadTranslation(QLocale::system(), QDir::currentPath());
    // Music that starts while the windows are made waits for the main window's first frame.
    sound::FluidSynthBackend::holdLoading();
    int result = 1;
    try {
        Application application;
        if (!options.save.empty())
            application.openNamedSave(QByteArray::fromStdString(options.save));
        result = application.run();
    } catch (const std::exception& e) {
        controls::ShowError(controls::ExceptionText(e));
    }
    return result;
}
