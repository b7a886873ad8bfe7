// SPDX-License-Identifier: MIT
// Opening a save by a double click on its row of the file list, and one keystroke in a count
// box, timed in the running program with a recording sound back-end (no audio is measured).
// Both go through Qt's event delivery to the real controls (QTest's synthetic mouse and key
// events). Each figure is the median of repeated runs of many iterations; the repaint they
// ask for happens between iterations. scripts/bench.sh also times the double click on the
// shipped program's window, to the frame that shows the hero.
//
//     valmora_bench_edit [--repetitions N] [--min-time S] [--verbose]
//
// Prints `open_save_us` and `keystroke_us`, and `first_write_*_us`: a save's first write of a
// run (as every `--set` is) with the backup folder holding no other copies, 20 000 copies of
// 1 000 other saves in their folders, or 20 000 such copies straight in it as older versions
// left them; each with the fastest and slowest repetition too.
#include "MedianReporter.h"
#include "common/AppHarness.h"
#include "common/SaveFixture.h"
#include "controls/VEdit.h"
#include "savefile/Backups.h"
#include "savefile/SaveFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using testfixture::AppHarness;
using testfixture::SaveFixture;

namespace {

// The program with a save open, built once for both benchmarks.
struct Editor {
    SaveFixture save{".GM1"};
    std::unique_ptr<AppHarness> harness;

    Editor() {
        for (int slot = 0; slot < SaveFixture::kSlots; ++slot)
            save.setName(slot, "Hero" + std::to_string(slot));
        save.setCounts(0, {12, 0, 5, 0, 100});
        save.setCodes(0, {1, 255, 39, 255, 56});
        save.setSkills(0, {5, 1, 2, 3});
        harness = std::make_unique<AppHarness>();
        TMainForm* m = harness->main();
        m->show();
        m->activateWindow();
        (void)QTest::qWaitForWindowExposed(m);

        const QString path = QString::fromStdString(save.path());
        m->folderList()->setDirectory(QFileInfo(path).absolutePath());
        const auto items = testfixture::RowsShowing(m->saveList(), QFileInfo(path).fileName());
        if (items.isEmpty()) throw std::runtime_error("the fixture save is not listed");
        m->saveList()->setCurrentIndex(items.first());
        emit m->saveList()->doubleClicked();
        QCoreApplication::processEvents();
    }

    TMainForm* main() { return harness->main(); }

    // What a successful open shows; checked around the timed loops.
    bool opened() {
        TMainForm* m = main();
        return m->heroList()->count() == SaveFixture::kSlots &&
               m->heroList()->currentText() == QLatin1String("Hero0") &&
               m->openSave()->fileName() == QString::fromStdString(save.path()) &&
               harness->errors.isEmpty();
    }
};

std::unique_ptr<Editor> g_editor;

Editor& editor() {
    if (!g_editor) g_editor = std::make_unique<Editor>();
    return *g_editor;
}

using Clock = std::chrono::steady_clock;

void OpenSave(benchmark::State& state) {
    Editor& e = editor();
    TMainForm* m = e.main();
    controls::FileList* list = m->saveList();
    const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        QCoreApplication::processEvents();
    }
    if (!e.opened() || list->count() != 1) state.SkipWithError("the save did not open as expected");
}

void Keystroke(benchmark::State& state) {
    Editor& e = editor();
    TMainForm* m = e.main();
    controls::VEdit* count = m->countBox(0);
    count->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    int runs = 0;
    bool digitsTyped = true;
    for (auto _ : state) {
        // The typed digit replaces the whole box, alternating, so every key changes the text.
        count->selectAll();
        const Qt::Key key = (runs++ % 2) ? Qt::Key_3 : Qt::Key_4;
        const auto start = Clock::now();
        QTest::keyClick(count, key);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (count->text().size() != 1) digitsTyped = false;
        QCoreApplication::processEvents();
    }
    // The stored count is 12: a single digit differs from the file, "12" matches it again,
    // which only a rule that still compares with the file can tell.
    const bool modified = m->statusLine()->panelText(1) == QLatin1String("Modified: Yes");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("12"));
    const bool matched = m->statusLine()->panelText(1) == QLatin1String("Modified: No");
    if (!digitsTyped || !modified || !matched)
        state.SkipWithError("the keystrokes did not run the count rule as expected");
}

// Counts the names the save-file layer reads from folders.
struct CountingFiles : savefile::FileSystem {
    long long names = 0;
    int list(const char* folder, std::vector<std::string>& out) override {
        const int result = FileSystem::list(folder, out);
        names += static_cast<long long>(out.size());
        return result;
    }
    int listAt(int folder, std::vector<std::string>& out) override {
        const int result = FileSystem::listAt(folder, out);
        names += static_cast<long long>(out.size());
        return result;
    }
};

// Per benchmark: the folder names a timed write read, on average.
std::map<std::string, double> g_namesRead;

// The backup folder holds `others` copies of other saves, 20 of each, in the saves' folders or
// (`flat`) straight in it as earlier versions left them. Each iteration starts a run and
// writes one hero field, which copies the save first; the save's own first copy ever, which
// makes its folder, is made before the timing.
void FirstWrite(benchmark::State& state, const char* name, int others, bool flat) {
    namespace fs = std::filesystem;
    QTemporaryDir start;
    const std::string backups = start.filePath(QStringLiteral("Backups")).toStdString();
    fs::create_directories(backups);
    for (int i = 0; i < others; ++i) {
        const std::string other = "OTHER" + std::to_string(i / 20) + ".GM1";
        const std::string folder =
            flat ? backups : backups + "/" + savefile::CopiesFolderName("/games/" + other);
        if (!flat && i % 20 == 0) fs::create_directory(folder);
        std::tm when{};
        when.tm_year = 126, when.tm_mon = 0, when.tm_mday = 1, when.tm_sec = i % 20;
        std::ofstream(folder + "/" + savefile::BackupName(other, when)) << "a copy";
    }
    SaveFixture save(".GM1");
    // The new files on disk first, else the first copies' syncs pay for writing them.
    if (const int fd = ::open(backups.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    savefile::SetBackupFolder(backups);
    savefile::HeroFields values{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 1, 1, 1}};
    bool written = savefile::WriteHeroFields(save.path(), 0, values).ok();
    int run = 0;
    CountingFiles files;
    savefile::FileSystem* previous = savefile::UseFileSystem(&files);
    for (auto _ : state) {
        savefile::SetBackupFolder(backups); // a new run
        values.skills[0] = 1 + run++ % 50;
        const auto begin = Clock::now();
        written = savefile::WriteHeroFields(save.path(), 0, values).ok() && written;
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    savefile::UseFileSystem(previous);
    savefile::SetBackupFolder({});
    g_namesRead[name] = run ? double(files.names) / run : 0;
    const auto kept = std::distance(fs::directory_iterator(backups + "/" +
                                                           savefile::CopiesFolderName(save.path())),
                                    fs::directory_iterator()) -
                      1; // its note
    if (!written || kept != std::min(run + 1, savefile::kBackupsKept))
        state.SkipWithError("the writes did not copy the save as expected");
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
        else if (!std::strcmp(argv[i], "--verbose"))
            verbose = true;
        else {
            std::fprintf(stderr, "usage: %s [--repetitions N] [--min-time S] [--verbose]\n",
                         argv[0]);
            return 2;
        }
    }
    int benchArgc = 1;
    benchmark::Initialize(&benchArgc, argv);

    for (auto [name, fn] : {std::pair{"open_save", &OpenSave}, std::pair{"keystroke", &Keystroke}})
        benchmark::RegisterBenchmark(name, fn)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(minTime)
            ->Repetitions(repetitions);
    const std::tuple<const char*, int, bool> writes[] = {
        {"first_write_alone", 0, false},
        {"first_write_20000_copies", 20000, false},
        {"first_write_20000_flat_copies", 20000, true}};
    for (const auto& [name, others, flat] : writes)
        benchmark::RegisterBenchmark(name, FirstWrite, name, others, flat)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(minTime)
            ->Repetitions(repetitions);

    MedianReporter reporter(verbose);
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valmora_bench_edit: %s\n", e.what());
        return 1;
    }
    g_editor.reset();
    benchmark::Shutdown();

    int failed = 0;
    for (const char* name : {"open_save", "keystroke", "first_write_alone",
                             "first_write_20000_copies", "first_write_20000_flat_copies"}) {
        if (reporter.errors.count(name) || !reporter.medians.count(name)) {
            std::fprintf(stderr, "valmora_bench_edit: %s: %s\n", name,
                         reporter.errors.count(name) ? reporter.errors[name].c_str() : "no result");
            ++failed;
            continue;
        }
        std::printf("%s_us %s median=%.2f stddev=%.2f repetitions=%d iterations=%lld "
                    "(min/median/max of the repetitions' means)",
                    name, reporter.spread(name).c_str(), reporter.medians[name],
                    reporter.spreads[name], reporter.repetitions[name],
                    static_cast<long long>(reporter.iterations[name]));
        // How many folder entries one write read: its own save's copies only is the goal.
        if (g_namesRead.count(name)) std::printf(" names_read=%.1f", g_namesRead[name]);
        std::printf("\n");
    }
    return failed ? 1 : 0;
}
