// SPDX-License-Identifier: MIT
// The save commands from outside: one `valmora --print SAVE` call, and one call printing
// 1 000 saves, each a fresh process timed from its spawning to its end, with its peak memory as the
// kernel counts it (wait4's ru_maxrss). The window program run with the same command line is
// the yardstick: what a call cost while it loaded every library of the editor.
//
//     valmora_bench_command --command VALMORA --window VALMORA_WINDOW [--runs N] [--saves N]
//
// The calls are interleaved so drift on the machine hits both alike. Standard output goes into
// a pipe that this program reads, as a script reading the JSON would, checking for one line
// per save printed.
#include "common/SaveFixture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Sample {
    double ms = 0;
    double peakKib = 0;
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

std::string Show(const std::vector<Sample>& samples, double Sample::*field, const char* format) {
    std::vector<double> values;
    for (const Sample& s : samples)
        values.push_back(s.*field);
    const Spread s = SpreadOf(values);
    char text[96];
    const std::string three = std::string(format) + "/" + format + "/" + format;
    std::snprintf(text, sizeof text, three.c_str(), s.min, s.median, s.max);
    return text;
}

double Median(const std::vector<Sample>& samples, double Sample::*field) {
    std::vector<double> values;
    for (const Sample& s : samples)
        values.push_back(s.*field);
    return SpreadOf(values).median;
}

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Runs `program` with `arguments` (argv[0] is "valmora", as the launcher gives it), its standard
// output into a pipe read here as a script would read it; fails unless it exits with 0 and
// printed `lines` lines.
Sample Run(const std::string& program, const std::vector<std::string>& arguments,
           std::size_t lines) {
    std::vector<std::string> storage{"valmora"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    // posix_spawn shares no memory image with the child (vfork), so its peak memory is its own
    // from the start, not a copy of this program's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const long long start = NowNs();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error(program + ": " + std::strerror(spawned));
    close(pipeEnds[1]);
    std::size_t printed = 0;
    static char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        printed += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    const long long end = NowNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed (status " + std::to_string(status) + ")");
    if (printed != lines)
        throw std::runtime_error(program + " printed " + std::to_string(printed) + " lines, not " +
                                 std::to_string(lines));
    return {static_cast<double>(end - start) / 1e6, static_cast<double>(usage.ru_maxrss)};
}

struct Options {
    std::string command, window;
    int runs = 15;
    int saves = 1000;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--command")
            o.command = value();
        else if (a == "--window")
            o.window = value();
        else if (a == "--runs")
            o.runs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--saves")
            o.saves = std::max(1, std::atoi(value().c_str()));
        else
            throw std::runtime_error("unknown argument " + a);
    }
    if (o.command.empty() || o.window.empty())
        throw std::runtime_error(
            "usage: valmora_bench_command --command VALMORA --window VALMORA_WINDOW "
            "[--runs N] [--saves N]");
    return o;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options o = Parse(argc, argv);
        // One save of the game's layout, then as many copies of it beside it as asked.
        testfixture::SaveFixture save(".GM1");
        const fs::path folder = save.folder();
        std::vector<std::string> many{"--print"};
        for (int i = 0; i < o.saves; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "SAVE%05d.GM1", i);
            fs::copy_file(save.path(), folder / name);
            many.push_back((folder / name).string());
        }
        const std::vector<std::string> one{"--print", save.path()};
        const std::size_t saves = static_cast<std::size_t>(o.saves);

        // A call of each first, so that the files are in the page cache for every run.
        Run(o.command, one, 1);
        Run(o.window, one, 1);
        std::vector<Sample> oneCommand, oneWindow, manyCommand, manyWindow;
        for (int run = 0; run < o.runs; ++run) {
            oneCommand.push_back(Run(o.command, one, 1));
            oneWindow.push_back(Run(o.window, one, 1));
        }
        // Fewer runs of the long calls: each one reads every save.
        const int longRuns = std::max(3, o.runs / 3);
        for (int run = 0; run < longRuns; ++run) {
            manyCommand.push_back(Run(o.command, many, saves));
            manyWindow.push_back(Run(o.window, many, saves));
        }

        std::printf("runs=%d saves=%d long_runs=%d (min/median/max of fresh processes; "
                    "window = the same command line given to the window program; ratio = "
                    "valmora / window, of the medians)\n",
                    o.runs, o.saves, longRuns);
        const auto line = [](const char* key, const std::vector<Sample>& command,
                             const std::vector<Sample>& window, double Sample::*field,
                             const char* format, const char* goal) {
            std::printf("%s valmora=%s window=%s ratio=%.2f goal=%s\n", key,
                        Show(command, field, format).c_str(), Show(window, field, format).c_str(),
                        Median(command, field) / Median(window, field), goal);
        };
        line("print_one_ms", oneCommand, oneWindow, &Sample::ms, "%.2f", "-");
        line("print_one_peak_rss_kib", oneCommand, oneWindow, &Sample::peakKib, "%.0f", "<8192");
        line("print_many_ms", manyCommand, manyWindow, &Sample::ms, "%.1f", "<1000");
        line("print_many_peak_rss_kib", manyCommand, manyWindow, &Sample::peakKib, "%.0f", "<8192");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valmora_bench_command: %s\n", e.what());
        return 1;
    }
    return 0;
}
