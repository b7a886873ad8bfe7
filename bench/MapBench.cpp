// SPDX-License-Identifier: MIT
// The world map on a 144 x 144 save: the walk to the last byte, the "World map" window opened
// from the File menu (read, walked, drawn, listed and shown), one redraw of its picture on a
// change of zoom, and `valmora --map` writing a PNG (in process). Each figure is the median
// of repeated runs of many iterations.
//
//     valmora_bench_map --save SAVE [--repetitions N] [--min-time S] [--verbose]
//
// Prints `map_walk_us`, `world_map_open_us`, `world_map_zoom_us` and `map_png_us`.
#include "MedianReporter.h"
#include "cli/SaveCommand.h"
#include "common/AppHarness.h"
#include "kingdom/WorldMap.h"
#include "savefile/WorldMap.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string g_save; // a copy of the given save, in a folder of its own
// Filled by main before the benchmarks run. The folder holds both the copied save and the PNG that
// Png writes, and QTemporaryDir removes it on destruction, so it has to outlast them.
std::unique_ptr<QTemporaryDir> g_folder;
std::unique_ptr<testfixture::AppHarness> g_harness;

// Built on the first call and then shared by Open and Zoom, which call it before their loops, so
// showing the main window and opening the save stay out of the timings. Needs g_save set and a
// live QApplication.
testfixture::AppHarness& Harness() {
    if (!g_harness) {
        g_harness = std::make_unique<testfixture::AppHarness>();
        g_harness->show();
        g_harness->openSave(QString::fromStdString(g_save));
    }
    return *g_harness;
}

void Walk(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        std::optional<savefile::WorldMap> map;
        const savefile::Outcome read = savefile::WorldMap::Read(g_save, map);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // When the read fails, the short circuit keeps the empty map from being dereferenced. The
        // map itself is destroyed at the end of the pass, after the clock was read.
        if (!read.ok() || map->width() != 144) state.SkipWithError("no 144 x 144 map walked");
    }
}

void Open(benchmark::State& state) {
    testfixture::AppHarness& h = Harness();
    bool shown = false;
    // Any other form, such as a message box, makes the cast null and counts as not shown, but is
    // closed all the same.
    h.onModal([&shown](controls::VForm* f) {
        shown = qobject_cast<TWorldMap*>(f) != nullptr;
        f->done(controls::kModalCancel);
    });
    for (auto _ : state) {
        // Cleared on each pass, or a true left by the last one would hide a window that failed to
        // open.
        shown = false;
        const auto start = Clock::now();
        h.main()->worldMapItem()->trigger();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!shown) state.SkipWithError("the window was not shown");
    }
    // The handler holds a reference to the local `shown`, so it must go before this function
    // returns.
    h.onModal({});
}

void Zoom(benchmark::State& state) {
    testfixture::AppHarness& h = Harness();
    TWorldMap* w = h.forms().WorldMap;
    if (!w->loadMap()) return state.SkipWithError("the map was not read");
    w->show();
    (void)QTest::qWaitForWindowExposed(w);
    // The view's visible part painted into an image: the paint happens here, exposed or not.
    QImage frame(w->scrollArea()->viewport()->size(), QImage::Format_RGB32);
    int zoom = 0;
    for (auto _ : state) {
        // Steps through the list and wraps: with four entries the indexes run 1, 2, 3, 0, 1. The
        // figure is therefore a mean over the zoom levels, not the cost of one.
        zoom = (zoom + 1) % w->zoomList()->count();
        const auto start = Clock::now();
        w->zoomList()->setCurrentIndex(zoom);
        // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so it
        // is emitted by hand to reach what is connected to it.
        emit w->zoomList()->activated(zoom);
        // render() paints before it returns, so the drawing falls inside the timed span; a queued
        // repaint would not.
        w->view()->render(&frame, QPoint(), QRegion(w->view()->visibleRegion()));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    w->hide();
}

void Png(benchmark::State& state) {
    const std::string out = g_folder->filePath("world.png").toStdString();
    std::string program = "valmora", map = "--map", save = g_save, picture = out;
    // The strings above own these characters and must outlive the loop. The array has no closing
    // null, so the count of 4 passed below is its only bound.
    char* argv[] = {program.data(), map.data(), save.data(), picture.data()};
    for (auto _ : state) {
        std::ostringstream said, err;
        const auto start = Clock::now();
        const int code = cli::RunSaveCommand(4, argv, said, err);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (code != 0) state.SkipWithError(err.str().c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Qt is shown the program name alone and leaves the other options to the loop below.
    // QApplication keeps a reference to this count, so it is declared before `app`.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Application::InitialiseApplication();
    int repetitions = 9;
    double minTime = 0.2;
    bool verbose = false;
    std::string save;
    // An unknown option, or one whose value is missing, clears `save` and ends the loop. `--save A
    // --repetitions` thus ends in the usage message, although a save was named.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--repetitions") && i + 1 < argc)
            repetitions = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--min-time") && i + 1 < argc)
            minTime = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--save") && i + 1 < argc)
            save = argv[++i];
        else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else
            save.clear(), i = argc;
    }
    if (save.empty()) {
        std::fprintf(stderr, "usage: %s --save SAVE [--repetitions N] [--min-time S] [--verbose]\n",
                     argv[0]);
        return 2;
    }
    g_folder = std::make_unique<QTemporaryDir>();
    g_save =
        g_folder->filePath(QString::fromStdString(std::filesystem::path(save).filename().string()))
            .toStdString();
    std::filesystem::copy_file(save, g_save);
    // A copy of a read-only save can be read-only too; `add` grants the owner writing and keeps
    // the other bits.
    std::filesystem::permissions(g_save, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);

    int benchArgc = 1;
    benchmark::Initialize(&benchArgc, argv);
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"map_walk", &Walk},
        {"world_map_open", &Open},
        {"world_map_zoom", &Zoom},
        {"map_png", &Png}};
    // Manual time makes the library use what each function passes to SetIterationTime, leaving out
    // the work around the clock. The minimum time applies to each repetition.
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(name, fn)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(minTime)
            ->Repetitions(repetitions);
    MedianReporter reporter(verbose);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The harness holds widgets, which must be gone before `app` is destroyed at the end of main;
    // as a global it would otherwise outlive it.
    g_harness.reset();
    benchmark::Shutdown();

    int failed = 0;
    for (const auto& [name, fn] : benches) {
        (void)fn;
        // One failed benchmark does not silence the rest: with three good results and one error,
        // three lines are printed and the exit code is 1.
        if (reporter.errors.count(name) || !reporter.medians.count(name)) {
            std::fprintf(stderr, "valmora_bench_map: %s: %s\n", name,
                         reporter.errors.count(name) ? reporter.errors[name].c_str() : "no result");
            ++failed;
            continue;
        }
        std::printf("%s_us %s median=%.2f stddev=%.2f repetitions=%d iterations=%lld "
                    "(min/median/max of the repetitions' means)\n",
                    name, reporter.spread(name).c_str(), reporter.medians[name],
                    reporter.spreads[name], reporter.repetitions[name],
                    static_cast<long long>(reporter.iterations[name]));
    }
    return failed ? 1 : 0;
}
