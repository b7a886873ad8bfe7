// SPDX-License-Identifier: MIT
// The save browser in a big folder: 10 000 files, 4 000 of them saves, by default. Timed in
// the running program through its real controls: entering the folder by a double click in the
// folder list, and changing the filter there by the keyboard (to "All files (*.*)", 10 000
// rows, and back to the saves, 4 000 rows). Each time runs from the user's action until the
// files are listed and the events it caused, the repaint included, are handled. Last, the
// longest the GUI thread went without handling an event on that whole road, over several
// roads.
//
//     valmora_bench_browse [--repetitions N] [--min-time S] [--files N] [--saves N] [--verbose]
//
// Prints `enter_folder_ms`, `filter_all_ms`, `filter_saves_ms` and `longest_gap_ms`, each
// with its goal. The times' goals are for the folder of 10 000 files; in a bigger one the goal
// is only that the window never stands still over 100 ms (the folder is read on another
// thread, so entering takes what reading it takes).
#include "MedianReporter.h"
#include "common/AppHarness.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testfixture::AppHarness;

namespace {

int g_files = 10000;
int g_saves = 4000;

const char* const kExtensions[] = {".GM1", ".GM2", ".GM3", ".GM4", ".GM5", ".GM6", ".GMC",
                                   ".GX1", ".GX2", ".GX3", ".GX4", ".GX5", ".GX6", ".GXC"};

// The program, shown, browsing the folder that holds the big one.
struct Browser {
    QTemporaryDir base;
    QString big;
    std::unique_ptr<AppHarness> harness;

    Browser() {
        big = QDir(base.path()).filePath(QStringLiteral("Saves"));
        QDir().mkpath(big);
        const std::string folder = QFile::encodeName(big).toStdString();
        // Empty files do: the browser never reads a file's contents.
        for (int i = 0; i < g_files; ++i) {
            char name[64];
            if (i < g_saves)
                std::snprintf(name, sizeof name, "/Game %05d%s", i, kExtensions[i % 14]);
            else
                std::snprintf(name, sizeof name, "/note %05d.%s", i, i % 2 ? "txt" : "bmp");
            std::ofstream(folder + name);
        }
        harness = std::make_unique<AppHarness>();
        TMainForm* m = main();
        m->show();
        m->activateWindow();
        (void)QTest::qWaitForWindowExposed(m);
        leave();
    }

    TMainForm* main() { return harness->main(); }
    controls::FileList* files() { return main()->saveList(); }

    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Until the big folder is entered and listed: a big folder is read on another thread.
    void settleIn(int rows) {
        settle();
        QElapsedTimer waited;
        waited.start();
        while (!(inBig() && listed(rows)) && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            settle();
        }
    }

    // Back in the folder above, the big one listed as a subfolder.
    void leave() {
        main()->folderList()->setDirectory(base.path());
        settle();
    }

    // A double click on the big folder's row, as a user enters it.
    void enter() {
        controls::DirectoryList* list = main()->folderList();
        const auto rows = list->findItems(QStringLiteral("Saves"), Qt::MatchEndsWith);
        if (rows.isEmpty()) throw std::runtime_error("the big folder is not listed");
        list->scrollToItem(rows.first());
        const QPoint at = list->visualItemRect(rows.first()).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // The filter list, moved one row by the keyboard.
    void pickFilter(Qt::Key key) { QTest::keyClick(main()->fileFilter(), key); }

    bool inBig() { return main()->BrowsingFolder() == QDir(big).canonicalPath(); }
    bool listed(int rows) { return files()->count() == rows && harness->errors.isEmpty(); }
};

std::unique_ptr<Browser> g_browser;

Browser& browser() {
    if (!g_browser) g_browser = std::make_unique<Browser>();
    return *g_browser;
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void EnterFolder(benchmark::State& state) {
    Browser& b = browser();
    bool ok = true;
    for (auto _ : state) {
        b.leave();
        const auto start = Clock::now();
        b.enter();
        b.settleIn(g_saves);
        state.SetIterationTime(Since(start));
        ok = ok && b.inBig() && b.listed(g_saves);
    }
    if (!ok) state.SkipWithError("the folder was not entered as expected");
}

// To "All files (*.*)" when `toAll`, else back to "All Heroes 2 save files"; the other way
// is taken untimed before each run.
void ChangeFilter(benchmark::State& state, bool toAll) {
    Browser& b = browser();
    if (!b.inBig()) {
        b.enter();
        b.settleIn(g_saves);
    }
    b.main()->fileFilter()->setFocus(Qt::TabFocusReason);
    bool ok = true;
    for (auto _ : state) {
        b.pickFilter(toAll ? Qt::Key_Home : Qt::Key_Down);
        b.settle();
        const auto start = Clock::now();
        b.pickFilter(toAll ? Qt::Key_Down : Qt::Key_Home);
        b.settle();
        state.SetIterationTime(Since(start));
        ok = ok && b.listed(toAll ? g_files : g_saves);
    }
    b.pickFilter(Qt::Key_Home);
    b.settle();
    if (!ok) state.SkipWithError("the filter did not list as expected");
}

// The longest time between two turns of the GUI thread's event loop while the road runs:
// leave, enter by a double click, all files, back to the saves. Each step runs inside the
// loop as a user's action would, 20 ms after the one before has shown what it was for (the
// folder entered and listed, the rows of the new filter), as a user waits to see the files.
// `during` names the step that the longest gap came in (the one last taken).
// The longest gap of each road, in milliseconds; `during` names the step of the longest of all.
std::vector<double> LongestGapsMs(int roads, const char*& during) {
    Browser& b = browser();
    b.main()->fileFilter()->setFocus(Qt::TabFocusReason);
    qint64 longest = 0;
    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool()> done;
    };
    const std::vector<Step> steps{
        {"leave", [&] { b.leave(); }, [&] { return !b.inBig(); }},
        {"enter", [&] { b.enter(); }, [&] { return b.inBig() && b.listed(g_saves); }},
        {"filter_all", [&] { b.pickFilter(Qt::Key_Down); }, [&] { return b.listed(g_files); }},
        {"filter_saves", [&] { b.pickFilter(Qt::Key_Home); }, [&] { return b.listed(g_saves); }},
    };
    during = "none";
    std::vector<double> gaps;
    for (int road = 0; road < roads; ++road) {
        qint64 roadLongest = 0;
        QEventLoop loop;
        QElapsedTimer clock;
        qint64 last = 0;
        std::size_t next = 0; // the step to take
        qint64 doneAt = 0;    // when the step before showed its result
        bool waiting = false; // for the step taken to show its result
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            roadLongest = std::max(roadLongest, now - last);
            if (now - last > longest) {
                longest = now - last;
                during = next > 0 ? steps[next - 1].name : "start";
            }
            last = now;
            if (waiting && steps[next - 1].done()) {
                waiting = false;
                doneAt = now;
            }
            if (waiting || now - doneAt < 20'000'000) return;
            if (next == steps.size()) {
                loop.quit();
                return;
            }
            waiting = true;
            steps[next++].act();
        });
        QTimer::singleShot(10000, &loop, [&] { loop.quit(); });
        clock.start();
        tick.start();
        loop.exec();
        tick.stop();
        if (next != steps.size() || waiting || !b.inBig() || !b.listed(g_saves))
            throw std::runtime_error("the road went astray");
        gaps.push_back(double(roadLongest) / 1e6);
    }
    return gaps;
}

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1; // Qt sees only the program name
    QApplication app(qtArgc, argv);
    Application::InitialiseApplication();

    int repetitions = 15;
    double minTime = 0.2;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--repetitions") && i + 1 < argc)
            repetitions = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--min-time") && i + 1 < argc)
            minTime = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--files") && i + 1 < argc)
            g_files = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--saves") && i + 1 < argc)
            g_saves = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--repetitions N] [--min-time S] [--files N] [--saves N] "
                         "[--verbose]\n",
                         argv[0]);
            return 2;
        }
    }
    if (g_saves > g_files) g_saves = g_files;
    int benchArgc = 1;
    benchmark::Initialize(&benchArgc, argv);

    struct Figure {
        const char* name;
        double goalMs;
    };
    const Figure figures[] = {{"enter_folder", 50}, {"filter_all", 30}, {"filter_saves", 30}};
    for (benchmark::internal::Benchmark* b :
         {benchmark::RegisterBenchmark("enter_folder", &EnterFolder),
          benchmark::RegisterBenchmark("filter_all",
                                       [](benchmark::State& s) { ChangeFilter(s, true); }),
          benchmark::RegisterBenchmark("filter_saves",
                                       [](benchmark::State& s) { ChangeFilter(s, false); })})
        b->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(minTime)
            ->Repetitions(repetitions);
    MedianReporter reporter(verbose);
    int failed = 0;
    try {
        browser();
        benchmark::RunSpecifiedBenchmarks(&reporter);
        for (const Figure& f : figures) {
            const std::string name = f.name;
            if (reporter.errors.count(name) || !reporter.medians.count(name)) {
                std::fprintf(stderr, "valmora_bench_browse: %s: %s\n", f.name,
                             reporter.errors.count(name) ? reporter.errors[name].c_str()
                                                         : "no result");
                ++failed;
                continue;
            }
            std::printf("%s_ms %s median=%.2f stddev=%.2f repetitions=%d files=%d saves=%d", f.name,
                        reporter.spread(name).c_str(), reporter.medians[name],
                        reporter.spreads[name], reporter.repetitions[name], g_files, g_saves);
            if (g_files <= 10000)
                std::printf(" goal<=%g ratio=%.2f\n", f.goalMs, reporter.medians[name] / f.goalMs);
            else
                std::printf(" goal=none (longest_gap_ms)\n");
        }
        const int roads = 5;
        const char* during = nullptr;
        std::vector<double> gaps = LongestGapsMs(roads, during);
        std::sort(gaps.begin(), gaps.end());
        std::printf("longest_gap_ms %.2f/%.2f/%.2f max=%.2f roads=%d during=%s goal<=100 "
                    "ratio=%.2f (min/median/max of each road's longest gap)\n",
                    gaps.front(), gaps[gaps.size() / 2], gaps.back(), gaps.back(), roads, during,
                    gaps.back() / 100);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valmora_bench_browse: %s\n", e.what());
        return 1;
    }
    g_browser.reset();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
