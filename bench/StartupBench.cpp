// Start-up and peak memory of the editor against a bare Qt window with as many widgets.
//
// Every start is a fresh process: the editor is this binary run again with "--child", the
// bare window is valmora_bench_bare next to it (it links Qt Widgets only). The clock starts
// in the parent just before fork(), so the figures cover exec, loading the shared libraries,
// static initialisers and everything up to the first paint; CLOCK_MONOTONIC is the same clock
// in every process.
//
//     valmora_bench_startup [--runs N] [--settle-ms MS] [--pause-ms MS]
//                           [--assets START_FOLDER] [--also PROGRAM]...
//
// Prints medians over N starts of each:
//   startup_ms        to the first paint event of the main window (or its central widget)
//   startup_frame_ms  to the end of the event dispatch that painted that first frame
//   startup_cpu_ms    the main thread's CPU time from exec to the end of the first frame
//   startup_main_ms   to main(): exec, loading the libraries, static initialisers
//   peak_rss_kib      VmHWM once the editor's SoundFont is in and both have idled --settle-ms
// The display is whatever QT_QPA_PLATFORM and DISPLAY say; scripts/bench.sh starts an Xvfb.
// Between two starts the benchmark waits --pause-ms: the X server goes on tearing down the
// last client's windows for a while after it exits, and a start that overlaps that is slowed.
//
// VALMORA_BENCH_SAMPLES=1 prints every start on standard error; VALMORA_BENCH_VERBOSE=1 lets
// the children's own messages through. --also PROGRAM runs another program that takes the
// bare window's arguments and reports like it (e.g. the bare window linked against more
// libraries) in the same rounds, and prints a `startup_ms_also` line for it: a tool for
// finding where the editor's time goes.
#include "FirstFrame.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "sound/FluidSynthBackend.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef VALMORA_RUN_DIR
#define VALMORA_RUN_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// ---------------------------------------------------------------- child side

// The real program, started as main.cpp starts it, in the working folder the parent chose.
// Its peak memory is read once the SoundFont has been loaded off the GUI thread.
int RunEditor(int argc, char** argv, long long mainNs, int settleMs) {
    bench::TimingApp app(argc, argv, mainNs);
    Application::InitialiseApplication();
    Application application;
    app.watch(application.forms().MainForm, settleMs, [] {
        const bool loaded = sound::FluidSynthBackend::waitUntilLoaded(30000);
        return std::string("soundfont=") + (loaded ? "1" : "0") + "\n";
    });
    return application.run();
}

// ---------------------------------------------------------------- parent side

struct Sample {
    double mainMs = 0, paintMs = 0, frameMs = 0, cpuMs = 0, hwmKib = 0;
    int widgets = 0, width = 0, height = 0, soundFont = -1;
};

// Runs `program` once with `args` in `folder` and reads what it reports.
Sample RunChild(const std::string& program, const std::vector<std::string>& args,
                const std::string& folder, int pauseMs) {
    usleep(static_cast<useconds_t>(pauseMs) * 1000);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    const long long start = bench::NowNs();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // The programs' own notes (no sound card and the like) would drown the figures.
        if (!std::getenv("VALMORA_BENCH_VERBOSE")) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
        }
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string name = fs::path(program).filename().string() + " " + args.front();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(name + " failed (wait status " + std::to_string(status) +
                                 "); VALMORA_BENCH_VERBOSE=1 shows its messages");

    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (!values.count("frame_ns")) throw std::runtime_error(name + " reported nothing");
    Sample s;
    s.mainMs = (std::stoll(values["main_ns"]) - start) / 1e6;
    s.paintMs = (std::stoll(values["paint_ns"]) - start) / 1e6;
    s.frameMs = (std::stoll(values["frame_ns"]) - start) / 1e6;
    s.cpuMs = std::stoll(values["frame_cpu_ns"]) / 1e6;
    s.hwmKib = std::stod(values["hwm_kib"]);
    s.widgets = std::stoi(values["widgets"]);
    s.width = std::stoi(values["width"]);
    s.height = std::stoi(values["height"]);
    if (values.count("soundfont")) s.soundFont = std::stoi(values["soundfont"]);
    if (std::getenv("VALMORA_BENCH_SAMPLES"))
        std::fprintf(stderr, "%s: main %.1f paint %.1f frame %.1f cpu %.1f ms, VmHWM %.0f KiB\n",
                     name.c_str(), s.mainMs, s.paintMs, s.frameMs, s.cpuMs, s.hwmKib);
    return s;
}

double Median(const std::vector<Sample>& samples, double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : samples)
        v.push_back(s.*field);
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A start folder as shipped: the program's own files, no settings file (so music is on).
// Removed again with everything the runs wrote into it.
class StartFolder {
public:
    explicit StartFolder(const fs::path& assets) {
        std::string folder = (fs::temp_directory_path() / "valmora-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = folder;
        try {
            for (const auto& entry : fs::directory_iterator(assets)) {
                const std::string name = entry.path().filename().string();
                if (!entry.is_regular_file() || name == "valmora" || name == "Setup.Tuv") continue;
                fs::copy_file(entry.path(), path_ / name);
            }
            if (!fs::exists(path_ / "music1.mid"))
                throw std::runtime_error("no music1.mid in " + assets.string() +
                                         " (build valmora first)");
        } catch (...) {
            fs::remove_all(path_);
            throw;
        }
    }
    ~StartFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    StartFolder(const StartFolder&) = delete;
    StartFolder& operator=(const StartFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

int RunParent(int runs, int settleMs, int pauseMs, const fs::path& assets,
              const std::vector<std::string>& also) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string bareProgram = (self.parent_path() / "valmora_bench_bare").string();
    if (access(bareProgram.c_str(), X_OK) != 0)
        throw std::runtime_error("cannot run " + bareProgram);

    const StartFolder start(assets);
    const std::string folder = start.path().string();
    const fs::path settings = start.path() / "Setup.Tuv";
    const std::string settle = std::to_string(settleMs);
    auto editor = [&] {
        fs::remove(settings); // every start sees the shipped defaults
        return RunChild(self.string(), {"--child", settle}, folder, pauseMs);
    };

    // The first start of each fills the page and font caches; it is not counted.
    const Sample probe = editor();
    const std::vector<std::string> bareArgs{std::to_string(probe.widgets),
                                            std::to_string(probe.width),
                                            std::to_string(probe.height), settle};
    RunChild(bareProgram, bareArgs, folder, pauseMs);

    for (const std::string& program : also)
        RunChild(program, bareArgs, folder, pauseMs);

    std::vector<Sample> ed, bare;
    std::vector<std::vector<Sample>> others(also.size());
    for (int i = 0; i < runs; ++i) { // interleaved, so drift on the machine hits all alike
        ed.push_back(editor());
        bare.push_back(RunChild(bareProgram, bareArgs, folder, pauseMs));
        for (std::size_t j = 0; j < also.size(); ++j)
            others[j].push_back(RunChild(also[j], bareArgs, folder, pauseMs));
    }

    const double edPaint = Median(ed, &Sample::paintMs), barePaint = Median(bare, &Sample::paintMs);
    const double edFrame = Median(ed, &Sample::frameMs), bareFrame = Median(bare, &Sample::frameMs);
    const double edMain = Median(ed, &Sample::mainMs), bareMain = Median(bare, &Sample::mainMs);
    const double edCpu = Median(ed, &Sample::cpuMs), bareCpu = Median(bare, &Sample::cpuMs);
    const double edHwm = Median(ed, &Sample::hwmKib), bareHwm = Median(bare, &Sample::hwmKib);
    const auto loaded =
        std::count_if(ed.begin(), ed.end(), [](const Sample& s) { return s.soundFont == 1; });
    std::error_code failed;
    const auto fontBytes = fs::file_size(kSoundFont, failed); // follows the alternatives link
    const long fontKib = failed ? -1 : static_cast<long>((fontBytes + 1023) / 1024);

    std::printf("startup_ms editor=%.1f bare=%.1f ratio=%.2f widgets=%d/%d size=%dx%d runs=%d\n",
                edPaint, barePaint, edPaint / barePaint, probe.widgets, bare.front().widgets,
                probe.width, probe.height, runs);
    std::printf("startup_frame_ms editor=%.1f bare=%.1f ratio=%.2f\n", edFrame, bareFrame,
                edFrame / bareFrame);
    std::printf("startup_cpu_ms editor=%.1f bare=%.1f ratio=%.2f\n", edCpu, bareCpu,
                edCpu / bareCpu);
    std::printf("startup_main_ms editor=%.1f bare=%.1f\n", edMain, bareMain);
    std::printf("peak_rss_kib editor=%.0f bare=%.0f ratio=%.2f soundfont_kib=%ld "
                "soundfont_loaded=%ld/%d\n",
                edHwm, bareHwm, edHwm / bareHwm, fontKib, static_cast<long>(loaded), runs);
    for (std::size_t j = 0; j < also.size(); ++j)
        std::printf("startup_ms_also program=%s paint=%.1f frame=%.1f cpu=%.1f main=%.1f "
                    "peak_rss_kib=%.0f\n",
                    also[j].c_str(), Median(others[j], &Sample::paintMs),
                    Median(others[j], &Sample::frameMs), Median(others[j], &Sample::cpuMs),
                    Median(others[j], &Sample::mainMs), Median(others[j], &Sample::hwmKib));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const long long mainNs = bench::NowNs();
    try {
        if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
            int qtArgc = 1; // Qt sees only the program name
            return RunEditor(qtArgc, argv, mainNs, std::atoi(argv[2]));
        }
        int runs = 15, settleMs = 500, pauseMs = 250;
        fs::path assets = VALMORA_RUN_DIR;
        std::vector<std::string> also;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--runs" && i + 1 < argc)
                runs = std::max(1, std::atoi(argv[++i]));
            else if (arg == "--settle-ms" && i + 1 < argc)
                settleMs = std::atoi(argv[++i]);
            else if (arg == "--pause-ms" && i + 1 < argc)
                pauseMs = std::atoi(argv[++i]);
            else if (arg == "--assets" && i + 1 < argc)
                assets = argv[++i];
            else if (arg == "--also" && i + 1 < argc)
                also.push_back(fs::absolute(argv[++i]).string());
            else {
                std::fprintf(stderr,
                             "usage: %s [--runs N] [--settle-ms MS] [--pause-ms MS] "
                             "[--assets START_FOLDER] [--also PROGRAM]...\n",
                             argv[0]);
                return 2;
            }
        }
        return RunParent(runs, settleMs, pauseMs, assets, also);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valmora_bench_startup: %s\n", e.what());
        return 1;
    }
}
