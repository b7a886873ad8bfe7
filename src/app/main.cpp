// SPDX-License-Identifier: MIT
#include "app/Application.h"
#include "app/CommandLine.h"
#include "cli/SaveCommand.h"
#include "controls/ErrorBox.h"
#include "sound/FluidSynthBackend.h"

#include <QApplication>
#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <streambuf>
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

// A stream buffer that hands what it is given to a C stream as it comes, as std::cout's does.
// The save commands write through it rather than through std::cout and std::cerr: a program
// that includes <iostream> sets up the standard streams and the C++ locale at every start,
// which cost the editor a third of a megabyte before its window showed; this buffer and its
// stream are made only when a save command runs.
class CStreamBuffer : public std::streambuf {
public:
    explicit CStreamBuffer(std::FILE* file) : file_(file) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        return std::streamsize(std::fwrite(text, 1, std::size_t(count), file_));
    }
    int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

private:
    std::FILE* file_;
};

int RunSaveCommand(int argc, char* argv[]) {
    CStreamBuffer outBuffer(stdout), errBuffer(stderr);
    std::ostream out(&outBuffer), err(&errBuffer);
    err.setf(std::ios::unitbuf);
    return cli::RunSaveCommand(argc, argv, out, err);
}

} // namespace

int main(int argc, char* argv[]) {
    // The save commands need no display: they run before anything of Qt is made.
    // They find a relative save in the caller's folder themselves.
    if (cli::IsSaveCommand(argc, argv)) return RunSaveCommand(argc, argv);

    using Action = cmdline::StartOptions::Action;
    const cmdline::StartOptions options =
        cmdline::ParseCommandLine(argc, argv, std::getenv(cmdline::kCallerFolderVariable));
    switch (options.action) {
    case Action::ShowHelp:
    case Action::ShowVersion: {
        const bool help = options.action == Action::ShowHelp;
        if (cmdline::WriteOut(help ? cmdline::UsageText(cli::kSaveCommandsUsage)
                                   : cmdline::VersionText()))
            return 0;
        const int error = errno;
        std::fprintf(stderr, "valmora: cannot write the output: %s\n", std::strerror(error));
        return 1;
    }
    case Action::UsageError:
        std::fprintf(stderr, "valmora: %s\n%s", options.error.c_str(),
                     cmdline::UsageText(cli::kSaveCommandsUsage).c_str());
        return 2;
    case Action::StartEditor:
        break;
    }
    // -platform and -display stand for the variables, as they do for Qt.
    const std::string missing = cmdline::MissingDisplay(
        options.platform ? options.platform->c_str() : std::getenv("QT_QPA_PLATFORM"),
        options.display ? options.display->c_str() : std::getenv("DISPLAY"),
        std::getenv("WAYLAND_DISPLAY"));
    if (!missing.empty()) {
        std::fprintf(stderr, "valmora: %s\n", missing.c_str());
        return 1;
    }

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
    Application::InitialiseApplication();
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
