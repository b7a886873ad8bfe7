// The child side of a start-up run, shared by the editor and the bare window: notes when
// the process's main() began, when the main window got its first paint and when the frame
// was done (and the main thread's CPU time by then), lets the program settle, then reports on
// standard output as "key=value" lines and ends the message loop. Times are CLOCK_MONOTONIC,
// comparable with the parent's.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

namespace bench {

inline long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// CPU time of the calling thread since it began: for the main thread, since exec.
inline long long ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline long ReadVmHwmKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The first Paint of the window (or its central widget) starts the frame; the outermost
// event dispatch that contained it ends it: by then every child has painted and the
// backing store has been flushed to the window.
class TimingApp : public QApplication {
public:
    TimingApp(int& argc, char** argv, long long mainNs)
        : QApplication(argc, argv), mainNs(mainNs) {}

    const long long mainNs;
    long long paintNs = 0;
    long long frameNs = 0;
    long long frameCpuNs = 0;

    // After the frame: `settle` runs (it may block, e.g. wait for a load), then the program
    // idles `settleMs` in its message loop before the report.
    void watch(QMainWindow* window, int settleMs, std::function<std::string()> settle = {}) {
        window_ = window;
        settleMs_ = settleMs;
        settle_ = std::move(settle);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!paintNs && window_ && event->type() == QEvent::Paint &&
            (receiver == window_ || receiver == window_->centralWidget()))
            paintNs = NowNs();
        ++depth_;
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        if (depth_ == 0 && paintNs && !frameNs) {
            frameNs = NowNs();
            frameCpuNs = ThreadCpuNs();
            QTimer::singleShot(0, this, [this] { afterFrame(); });
        }
        return result;
    }

private:
    void afterFrame() {
        const long long widgets = window_->findChildren<QWidget*>().size();
        const std::string extra = settle_ ? settle_() : std::string();
        QTimer::singleShot(settleMs_, this, [this, widgets, extra] {
            std::printf("main_ns=%lld\npaint_ns=%lld\nframe_ns=%lld\nframe_cpu_ns=%lld\n"
                        "widgets=%lld\nwidth=%d\nheight=%d\nhwm_kib=%ld\n%s",
                        mainNs, paintNs, frameNs, frameCpuNs, widgets, window_->width(),
                        window_->height(), ReadVmHwmKib(), extra.c_str());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

    QMainWindow* window_ = nullptr;
    int settleMs_ = 0;
    std::function<std::string()> settle_;
    int depth_ = 0;
};

} // namespace bench
