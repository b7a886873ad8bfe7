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

#include <langinfo.h>
#include <strings.h>

namespace {

// Qt works in UTF-8 and, under a locale of another character set (a bare "C" is common in
// scripts, services and containers), switches the character type itself; Qt 6.8 warns of it
// on every start. Switching first, in the environment Qt reads, keeps the user's language and
// spares the user the warning: the same locale in UTF-8 where it exists, else C.UTF-8.
void UseUtf8CharacterType() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0) return;
    std::string name = std::setlocale(LC_CTYPE, nullptr);
    name = name.substr(0, name.find_first_of(".@")) + ".UTF-8";
    if (!std::setlocale(LC_CTYPE, name.c_str())) name = "C.UTF-8";
    if (!std::setlocale(LC_CTYPE, name.c_str())) return; // none to be had: Qt says so itself
    // LC_ALL, when set, outweighs LC_CTYPE.
    const char* all = std::getenv("LC_ALL");
    setenv(all && *all ? "LC_ALL" : "LC_CTYPE", name.c_str(), 1);
}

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

} // namespace

int main(int argc, char* argv[]) {
    // The `valmora` command answers these itself, without Qt, and starts this program only for
    // the editor; run on its own, this program answers them alike, before anything of Qt is
    // made.
    cmdline::StartOptions options;
    if (const std::optional<int> answered = cmdline::AnswerWithoutWindow(argc, argv, options))
        return *answered;

    UseUtf8CharacterType();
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
