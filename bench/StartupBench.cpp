// SPDX-License-Identifier: MIT
// Start-up, memory and opening a save, measured from outside the shipped program.
//
// Every start is a fresh process, watched on the X display through the DAMAGE extension:
// the clock starts just before fork(), and the first full frame is the moment the X server
// has drawn every pixel of the new top-level window at least once since it was mapped (the
// window has no background, so only the program's own drawing counts). At that moment the
// child is stopped and read: whole-process CPU time (every thread's, from
// /proc/PID/task/*/schedstat), and whether any sound library or the SoundFont is mapped or
// open (/proc/PID/maps and fd). It then runs on until its peak memory settles (VmHWM). For
// the editor a double click on the first save of its file list follows (X test events on
// the real window), timed to the new title and to the end of the frame that shows the hero.
//
//     valmora_bench_startup --editor VALMORA --bare BARE --assets START_FILES
//                           --widgets N --hidden N --size WxH [--runs N] [--pause-ms MS]
//                           [--verbose]
//     valmora_bench_startup --write-save FILE      (the save the editor starts browse, alone)
//
// Three kinds of start, interleaved so drift on the machine hits all alike, each round in
// another order:
//   off   the editor with "Setup.Tuv" choosing no background music
//   on    the editor with "Setup.Tuv" choosing the varying music, "1-2-3" (the defaults)
//   bare  a QMainWindow of the editor's size with as many plain widgets, and as many more in
//         a hidden window as the editor builds besides before its first frame
// Both editor starts browse a folder holding one 54-hero save, so the double click has a
// save to open. Every start gets ALSA's null device as its default sound output, so that with
// music on the synth renders and the pieces' instruments come in as on a sound card (the null
// device takes samples as fast as they come, so a piece runs through in well under its length).
#include "common/SaveFixture.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/default-GM.sf2"; // ours stands in without
constexpr const char* kMainTitle = " Heroes II Valmora (";

// Shared objects that make sound: none of them may be in the process at its first frame.
constexpr const char* kSoundLibraries[] = {
    "libfluidsynth", "libasound",        "libpulse", "libjack",      "libSDL2",     "libsndfile",
    "libinstpatch",  "libQt6Multimedia", "libgst",   "libportaudio", "libpipewire", "libopenal",
    "libFLAC",       "libvorbis",        "libopus",  "libmpg123"};

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long ReadVmHwmKib(pid_t pid) {
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// CPU time of every live thread of `pid`, in nanoseconds.
long long ProcessCpuNs(pid_t pid) {
    long long sum = 0;
    std::error_code failed;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", failed)) {
        std::istringstream stat(ReadFile(task.path() / "schedstat"));
        long long ns = 0;
        if (stat >> ns) sum += ns;
    }
    return sum;
}

// The sound libraries mapped into `pid`, and the SoundFont if it is mapped or open.
std::vector<std::string> SoundInProcess(pid_t pid) {
    std::vector<std::string> found;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code failed;
    const fs::path font = fs::canonical(kSoundFont, failed);
    std::istringstream maps(ReadFile(proc + "/maps"));
    auto note = [&](const std::string& path) {
        const std::string name = fs::path(path).filename().string();
        bool sound = (!font.empty() && path == font.string()) ||
                     (name.size() > 4 && name.compare(name.size() - 4, 4, ".sf2") == 0);
        for (const char* library : kSoundLibraries)
            sound = sound || name.rfind(library, 0) == 0;
        if (sound && std::find(found.begin(), found.end(), name) == found.end())
            found.push_back(name);
    };
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) note(line.substr(slash));
    }
    for (const auto& fd : fs::directory_iterator(proc + "/fd", failed)) {
        std::error_code unreadable;
        const fs::path target = fs::read_symlink(fd.path(), unreadable);
        if (!unreadable) note(target.string());
    }
    return found;
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words)
        text += (text.empty() ? "" : ",") + w;
    return text.empty() ? "-" : text;
}

// ---------------------------------------------------------------- the X side

class Display {
public:
    Display() {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_)) throw std::runtime_error("cannot reach the X display");
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        root_ = it.data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        if (!damage || !damage->present) throw std::runtime_error("the X server has no DAMAGE");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c_, &xcb_test_id);
        if (!xtest || !xtest->present) throw std::runtime_error("the X server has no XTEST");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = atom("_NET_WM_PID");
        nameAtom_ = atom("_NET_WM_NAME");
        xcb_flush(c_);
    }
    ~Display() { xcb_disconnect(c_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* c() const { return c_; }
    xcb_window_t root() const { return root_; }
    uint8_t damageEvent() const { return damageEvent_; }
    xcb_atom_t nameAtom() const { return nameAtom_; }

    // Waits up to `timeoutMs` for one event; null when none came.
    xcb_generic_event_t* next(int timeoutMs) {
        if (xcb_generic_event_t* e = xcb_poll_for_event(c_)) return e;
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        if (poll(&p, 1, std::max(0, timeoutMs)) <= 0) return nullptr;
        if (xcb_connection_has_error(c_)) throw std::runtime_error("lost the X display");
        return xcb_poll_for_event(c_);
    }

    pid_t windowPid(xcb_window_t w) {
        return static_cast<pid_t>(cardinal(w, pidAtom_).value_or(0));
    }

    std::string title(xcb_window_t w) {
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, nameAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        std::string text;
        if (reply) {
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            free(reply);
        }
        return text;
    }

    // How many pixels of the window differ from its top left one: a check that a "full frame"
    // is the program's drawing and not a background fill.
    long pixelsUnlikeCorner(xcb_window_t w, int width, int height) {
        auto* reply = xcb_get_image_reply(c_,
                                          xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0,
                                                        static_cast<uint16_t>(width),
                                                        static_cast<uint16_t>(height), ~0u),
                                          nullptr);
        if (!reply) return -1;
        const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply));
        const long n = xcb_get_image_data_length(reply) / 4;
        long unlike = 0;
        for (long i = 0; i < n; ++i)
            unlike += (px[i] & 0xFFFFFF) != (px[0] & 0xFFFFFF);
        free(reply);
        return unlike;
    }

    // The window's top left corner on the screen.
    std::pair<int, int> origin(xcb_window_t w) {
        auto* reply = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr);
        if (!reply) throw std::runtime_error("cannot place the window");
        const std::pair<int, int> at{reply->dst_x, reply->dst_y};
        free(reply);
        return at;
    }

    void moveMouse(int x, int y) {
        check(xcb_test_fake_input_checked(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                                          static_cast<int16_t>(x), static_cast<int16_t>(y), 0));
    }
    void button(bool press) {
        check(xcb_test_fake_input_checked(c_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                                          XCB_CURRENT_TIME, root_, 0, 0, 0));
    }

private:
    void check(xcb_void_cookie_t cookie) {
        if (xcb_generic_error_t* error = xcb_request_check(c_, cookie)) {
            const int code = error->error_code;
            free(error);
            throw std::runtime_error("the X server refused a test input (error " +
                                     std::to_string(code) + ")");
        }
    }
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return a;
    }
    std::optional<uint32_t> cardinal(xcb_window_t w, xcb_atom_t property) {
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<uint32_t> value;
        if (reply && xcb_get_property_value_length(reply) == 4)
            value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        free(reply);
        return value;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageEvent_ = 0;
    xcb_atom_t pidAtom_ = 0, nameAtom_ = 0;
};

// What is known of one top-level window of the display.
struct Window {
    int width = 0, height = 0;
    bool mapped = false, overrideRedirect = false;
    std::vector<uint8_t> covered; // one byte a pixel, since the window was mapped
    long long coveredCount = 0;
    xcb_damage_damage_t damage = 0;

    void cover(int x, int y, int w, int h) {
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
        for (int row = y0; row < y1; ++row)
            for (int col = x0; col < x1; ++col) {
                uint8_t& px = covered[static_cast<std::size_t>(row) * width + col];
                if (!px) px = 1, ++coveredCount;
            }
    }
    bool full() const { return mapped && coveredCount == static_cast<long long>(width) * height; }
};

// Follows the display's top-level windows and hands every DAMAGE and title change of the
// window of interest to the caller.
class Watcher {
public:
    explicit Watcher(Display& display) : d_(display) {}

    struct Event {
        enum Kind { None, Other, Mapped, Damage, Title } kind = None; // None: timed out
        xcb_window_t window = 0;
        long long ns = 0;
    };

    // Handles one event, or times out with kind None.
    Event step(int timeoutMs) {
        xcb_generic_event_t* e = d_.next(timeoutMs);
        Event out;
        if (!e) return out;
        out.kind = Event::Other;
        out.ns = NowNs();
        const uint8_t type = e->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (ev->parent == d_.root()) {
                Window& w = windows_[ev->window];
                w.width = ev->width, w.height = ev->height;
                w.overrideRedirect = ev->override_redirect;
                w.damage = xcb_generate_id(d_.c());
                xcb_damage_create(d_.c(), w.damage, ev->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(d_.c(), ev->window, XCB_CW_EVENT_MASK, &mask);
                xcb_flush(d_.c());
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto* ev = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            auto it = windows_.find(ev->window);
            if (it != windows_.end() &&
                (it->second.width != ev->width || it->second.height != ev->height)) {
                it->second.width = ev->width, it->second.height = ev->height;
                it->second.covered.assign(static_cast<std::size_t>(ev->width) * ev->height, 0);
                it->second.coveredCount = 0; // a new size is a new frame
            }
        } else if (type == XCB_MAP_NOTIFY) {
            auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
            auto it = windows_.find(ev->window);
            if (it != windows_.end()) {
                Window& w = it->second;
                w.mapped = true;
                w.covered.assign(static_cast<std::size_t>(w.width) * w.height, 0);
                w.coveredCount = 0;
                out = {Event::Mapped, ev->window, out.ns};
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
        } else if (type == d_.damageEvent()) {
            auto* ev = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            auto it = windows_.find(ev->drawable);
            if (it != windows_.end() && it->second.mapped) {
                it->second.cover(ev->area.x, ev->area.y, ev->area.width, ev->area.height);
                out = {Event::Damage, ev->drawable, out.ns};
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            auto* ev = reinterpret_cast<xcb_property_notify_event_t*>(e);
            if (ev->atom == d_.nameAtom()) out = {Event::Title, ev->window, out.ns};
        }
        free(e);
        return out;
    }

    Window* window(xcb_window_t id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }
    void restartCoverage(xcb_window_t id) {
        if (Window* w = window(id)) {
            std::fill(w->covered.begin(), w->covered.end(), 0);
            w->coveredCount = 0;
        }
    }

private:
    Display& d_;
    std::map<xcb_window_t, Window> windows_;
};

// ---------------------------------------------------------------- one start

struct Sample {
    double firstDamageMs = 0, frameMs = 0, cpuMs = 0, frameKib = 0, peakKib = 0;
    double titleMs = -1, openFrameMs = -1;
    std::vector<std::string> soundAtFrame, soundAtEnd;
};

struct Options {
    int runs = 15, pauseMs = 250, settleMs = 1000, stableMs = 500, widgets = 0, hidden = 0;
    int width = 0, height = 0;
    std::string editor, bare;
    fs::path assets;
    std::string soundConfig; // ALSA_CONFIG_PATH for the starts
    bool verbose = false;
};

class Child {
public:
    Child(const std::vector<std::string>& words, const fs::path& folder, bool verbose,
          const std::string& soundConfig) {
        std::vector<std::string> copy = words;
        std::vector<char*> argv;
        for (auto& w : copy)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        start = NowNs();
        pid = fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            // The programs' own notes (no sound card and the like) would drown the figures.
            if (!verbose) {
                const int null = open("/dev/null", O_WRONLY);
                if (null >= 0) dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
            }
            if (chdir(folder.c_str()) != 0) _exit(126);
            if (!soundConfig.empty()) setenv("ALSA_CONFIG_PATH", soundConfig.c_str(), 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void checkAlive(const std::string& name) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            throw std::runtime_error(name + " ended early (wait status " + std::to_string(status) +
                                     "); --verbose shows its messages");
        }
    }
    void pause() {
        kill(pid, SIGSTOP);
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
    }
    void resume() { kill(pid, SIGCONT); }

    pid_t pid = -1;
    long long start = 0;
};

double Ms(long long from, long long to) {
    return (to - from) / 1e6;
}

// Runs one start of `words` in `folder`; `openSave` also double-clicks the first save.
Sample RunOnce(Display& display, const Options& o, const std::string& name,
               const std::vector<std::string>& words, const fs::path& folder, bool openSave,
               bool waitForSound) {
    SleepMs(o.pauseMs); // the X server goes on tearing down the last client for a while
    Watcher watch(display);
    while (watch.step(0).kind != Watcher::Event::None) {
    } // drain what the last run left
    Child child(words, folder, o.verbose, o.soundConfig);
    Sample s;
    xcb_window_t main = 0;
    long long firstDamage = 0;
    const long long deadline = child.start + 20'000'000'000LL;
    for (;;) {
        if (NowNs() > deadline) throw std::runtime_error(name + ": no full frame in 20 s");
        const Watcher::Event e = watch.step(100);
        if (e.kind == Watcher::Event::None) {
            child.checkAlive(name);
            continue;
        }
        if (e.kind == Watcher::Event::Mapped && !main) {
            Window* w = watch.window(e.window);
            if (!w->overrideRedirect && display.windowPid(e.window) == child.pid) main = e.window;
        }
        if (e.kind == Watcher::Event::Damage && e.window == main) {
            if (!firstDamage) firstDamage = e.ns;
            if (watch.window(main)->full()) {
                child.pause();
                s.firstDamageMs = Ms(child.start, firstDamage);
                s.frameMs = Ms(child.start, e.ns);
                s.cpuMs = ProcessCpuNs(child.pid) / 1e6;
                s.frameKib = static_cast<double>(ReadVmHwmKib(child.pid));
                s.soundAtFrame = SoundInProcess(child.pid);
                if (o.verbose) {
                    const Window* w = watch.window(main);
                    std::fprintf(
                        stderr, "  %s: at the full frame %ld of %d pixels unlike the corner\n",
                        name.c_str(), display.pixelsUnlikeCorner(main, w->width, w->height),
                        w->width * w->height);
                }
                child.resume();
                break;
            }
        }
    }
    const long long frame = NowNs();

    // Peak memory: until it has held still for a while, the music's library in when wanted.
    long hwm = ReadVmHwmKib(child.pid);
    long long still = NowNs();
    for (;;) {
        SleepMs(50);
        child.checkAlive(name);
        const long now = ReadVmHwmKib(child.pid);
        if (now != hwm) hwm = now, still = NowNs();
        const bool soundIn = !waitForSound || !SoundInProcess(child.pid).empty();
        if (soundIn && Ms(frame, NowNs()) >= o.settleMs && Ms(still, NowNs()) >= o.stableMs) break;
        if (Ms(frame, NowNs()) > 10'000) break;
    }
    s.peakKib = static_cast<double>(hwm);
    s.soundAtEnd = SoundInProcess(child.pid);

    if (openSave) {
        // The first row of the file list, in the window's client coordinates below the menu
        // bar; the list starts at 209,42 and its rows are 16 pixels high.
        const Window* w = watch.window(main);
        const auto [x0, y0] = display.origin(main);
        const int menu = w->height - 407;
        const int x = x0 + 209 + 30, y = y0 + menu + 42 + 2 + 8;
        display.moveMouse(x, y);
        display.button(true);
        display.button(false);
        SleepMs(200); // the mouse-over text and the selection are drawn
        while (watch.step(0).kind != Watcher::Event::None) {
        }
        const long long click = NowNs();
        display.button(true);
        display.button(false);
        long long title = 0, last = 0;
        for (;;) {
            const Watcher::Event e = watch.step(title != 0 ? 100 : 3000);
            if (e.kind == Watcher::Event::None) break; // the frame after the title is done
            if (e.window != main) continue;
            if (e.kind == Watcher::Event::Title && !title &&
                display.title(main).rfind(kMainTitle, 0) == 0 &&
                display.title(main).find("(No File)") == std::string::npos)
                title = e.ns;
            if (e.kind == Watcher::Event::Damage && title) last = e.ns;
        }
        if (!title || !last)
            throw std::runtime_error(name + ": the double click opened no save (title \"" +
                                     display.title(main) + "\")");
        s.titleMs = Ms(click, title);
        s.openFrameMs = Ms(click, last);
    }
    if (o.verbose)
        std::fprintf(stderr,
                     "%s: damage %.1f frame %.1f cpu %.1f ms, VmHWM %.0f/%.0f KiB, sound at frame "
                     "%s, at end %s, open %.2f/%.2f ms\n",
                     name.c_str(), s.firstDamageMs, s.frameMs, s.cpuMs, s.frameKib, s.peakKib,
                     Join(s.soundAtFrame).c_str(), Join(s.soundAtEnd).c_str(), s.titleMs,
                     s.openFrameMs);
    return s;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

std::vector<double> Values(const std::vector<Sample>& samples, double Sample::*field) {
    std::vector<double> v;
    for (const Sample& s : samples)
        v.push_back(s.*field);
    return v;
}

double Median(const std::vector<Sample>& samples, double Sample::*field) {
    return SpreadOf(Values(samples, field)).median;
}

// "min/median/max" with `format` for each.
std::string Show(const Spread& s, const char* format) {
    char text[96];
    const std::string three = std::string(format) + "/" + format + "/" + format;
    std::snprintf(text, sizeof text, three.c_str(), s.min, s.median, s.max);
    return text;
}

// The save both editor starts browse: 54 named heroes, the first with an army and skills.
std::unique_ptr<testfixture::SaveFixture> MakeSave() {
    auto save = std::make_unique<testfixture::SaveFixture>(".GM1", -1, "BENCH");
    for (int slot = 0; slot < testfixture::SaveFixture::kSlots; ++slot)
        save->setName(slot, "Hero" + std::to_string(slot));
    save->setCounts(0, {12, 0, 5, 0, 100});
    save->setCodes(0, {1, 255, 39, 255, 56});
    save->setSkills(0, {5, 1, 2, 3});
    return save;
}

// The settings file: sound switch, the four music options, the order row, "No background
// music", then the folder to browse.
void WriteSetup(const fs::path& file, bool music, const fs::path& browse) {
    const unsigned char bytes[7] = {0xFF,
                                    0,
                                    0,
                                    0,
                                    static_cast<unsigned char>(music ? 0xFF : 0),
                                    1,
                                    static_cast<unsigned char>(music ? 0 : 0xFF)};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), 7);
    out << browse.string();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A start folder with the shipped files beside the binary, not the binary itself.
class StartFolder {
public:
    explicit StartFolder(const fs::path& assets, const std::string& binary) {
        std::string folder = (fs::temp_directory_path() / "valmora-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = folder;
        for (const auto& entry : fs::directory_iterator(assets)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name == binary || name == "Setup.Tuv") continue;
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) continue;
            fs::copy_file(entry.path(), path_ / name);
        }
        if (!fs::exists(path_ / "music1.mid")) {
            fs::remove_all(path_);
            throw std::runtime_error("no music1.mid in " + assets.string() + " (build first)");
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

int Run(Options o) {
    Display display;
    const StartFolder start(o.assets, fs::path(o.editor).filename().string());
    // ALSA's own configuration, then a default output that discards what it is given.
    const fs::path nullSound =
        start.path().parent_path() / (start.path().filename().string() + ".asound");
    {
        std::ofstream out(nullSound);
        out << "pcm.!default { type null }\n";
    }
    struct Remove {
        fs::path path;
        ~Remove() {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    } removeNullSound{nullSound};
    o.soundConfig = "/usr/share/alsa/alsa.conf:" + nullSound.string();
    const std::unique_ptr<testfixture::SaveFixture> made = MakeSave();
    const testfixture::SaveFixture& save = *made;
    const fs::path setup = start.path() / "Setup.Tuv";

    auto editor = [&](bool music) {
        WriteSetup(setup, music, save.folder());
        return RunOnce(display, o, music ? "editor (music on)" : "editor (music off)", {o.editor},
                       start.path(), true, music);
    };
    const std::vector<std::string> bareWords{o.bare, std::to_string(o.widgets),
                                             std::to_string(o.hidden), std::to_string(o.width),
                                             std::to_string(o.height)};
    auto bare = [&] {
        return RunOnce(display, o, "bare window", bareWords, start.path(), false, false);
    };

    // The first start of each fills the page and font caches; it is not counted.
    editor(false);
    editor(true);
    bare();
    std::vector<Sample> off, on, plain;
    // Each round in another order (off, on, bare; on, bare, off; bare, off, on), so that no
    // kind always follows the same one (a start right after one with music on, whose synth
    // has just run flat out, may be the slower for it).
    for (int i = 0; i < o.runs; ++i) {
        for (int k = 0; k < 3; ++k) {
            switch ((i + k) % 3) {
            case 0:
                off.push_back(editor(false));
                break;
            case 1:
                on.push_back(editor(true));
                break;
            default:
                plain.push_back(bare());
                break;
            }
        }
    }

    // Each kind's min/median/max; the ratio of the medians, and the spread of the ratios of
    // the starts made in one round (the i-th editor start to the i-th bare one).
    auto line = [&](const char* key, double Sample::*field, const char* format) {
        const Spread a = SpreadOf(Values(off, field)), b = SpreadOf(Values(on, field)),
                     c = SpreadOf(Values(plain, field));
        auto paired = [&](const std::vector<Sample>& editor) {
            std::vector<double> ratios;
            for (std::size_t i = 0; i < editor.size(); ++i)
                ratios.push_back(editor[i].*field / plain[i].*field);
            return Show(SpreadOf(ratios), "%.2f");
        };
        std::printf("%s off=%s on=%s bare=%s ratio_off=%.2f ratio_on=%.2f paired_off=%s "
                    "paired_on=%s\n",
                    key, Show(a, format).c_str(), Show(b, format).c_str(), Show(c, format).c_str(),
                    a.median / c.median, b.median / c.median, paired(off).c_str(),
                    paired(on).c_str());
    };
    std::printf("runs=%d widgets=%d hidden_widgets=%d size=%dx%d (min/median/max of fresh starts; "
                "ratio = editor / bare, of the medians; paired = min/median/max of each start's "
                "ratio to the bare start of its round)\n",
                o.runs, o.widgets, o.hidden, o.width, o.height);
    line("first_frame_ms", &Sample::frameMs, "%.1f");
    line("cpu_to_frame_ms", &Sample::cpuMs, "%.1f");
    line("rss_at_frame_kib", &Sample::frameKib, "%.0f");
    line("peak_rss_kib", &Sample::peakKib, "%.0f");

    auto count = [](const std::vector<Sample>& v, bool atFrame) {
        return std::count_if(v.begin(), v.end(), [&](const Sample& s) {
            return !(atFrame ? s.soundAtFrame : s.soundAtEnd).empty();
        });
    };
    std::error_code failed;
    // The SoundFont the program loads: the system's, else its own stand-in beside the music.
    const fs::path own = start.path() / "Valmora.sf2";
    const fs::path font = fs::exists(kSoundFont) ? fs::canonical(kSoundFont, failed) : own;
    const auto fontBytes = fs::file_size(font, failed);
    std::printf("sound_at_frame off=%ld/%d on=%ld/%d bare=%ld/%d (starts with a sound library or "
                "the SoundFont in the process at the first frame)\n",
                static_cast<long>(count(off, true)), o.runs, static_cast<long>(count(on, true)),
                o.runs, static_cast<long>(count(plain, true)), o.runs);
    std::printf("sound_after_settling off=%ld/%d on=%ld/%d soundfont=%s soundfont_kib=%ld\n",
                static_cast<long>(count(off, false)), o.runs, static_cast<long>(count(on, false)),
                o.runs, font.filename().c_str(),
                failed ? -1L : static_cast<long>((fontBytes + 1023) / 1024));
    for (const auto& [label, v] : {std::pair{"off", &off}, std::pair{"on", &on}}) {
        for (const Sample& s : *v)
            if (!s.soundAtFrame.empty()) {
                std::printf("sound_at_frame_%s_found %s\n", label, Join(s.soundAtFrame).c_str());
                break;
            }
    }
    std::vector<Sample> opened = off;
    opened.insert(opened.end(), on.begin(), on.end());
    std::printf("open_save_ms title=%s frame=%s first_frame_bare=%.1f ratio=%.3f "
                "(double click to the new title and to the end of its frame, min/median/max; "
                "ratio = the frame's median / the bare window's first frame)\n",
                Show(SpreadOf(Values(opened, &Sample::titleMs)), "%.2f").c_str(),
                Show(SpreadOf(Values(opened, &Sample::openFrameMs)), "%.2f").c_str(),
                Median(plain, &Sample::frameMs),
                Median(opened, &Sample::openFrameMs) / Median(plain, &Sample::frameMs));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    auto usage = [&] {
        std::fprintf(stderr,
                     "usage: %s --editor VALMORA --bare BARE --assets START_FILES --widgets N "
                     "--hidden N --size WxH [--runs N] [--pause-ms MS] [--settle-ms MS] "
                     "[--verbose]\n"
                     "       %s --write-save FILE\n",
                     argv[0], argv[0]);
        return 2;
    };
    // The benchmark's save alone, for a run of the editor made elsewhere on the same ground.
    if (argc == 3 && std::string(argv[1]) == "--write-save") {
        std::error_code error;
        fs::copy_file(MakeSave()->path(), argv[2], fs::copy_options::overwrite_existing, error);
        if (error) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[2],
                         error.message().c_str());
            return 1;
        }
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--verbose")
            o.verbose = true;
        else if (arg == "--runs" && more)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--pause-ms" && more)
            o.pauseMs = std::atoi(argv[++i]);
        else if (arg == "--settle-ms" && more)
            o.settleMs = std::atoi(argv[++i]);
        else if (arg == "--widgets" && more)
            o.widgets = std::atoi(argv[++i]);
        else if (arg == "--hidden" && more)
            o.hidden = std::atoi(argv[++i]);
        else if (arg == "--size" && more) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2) return usage();
        } else if (arg == "--editor" && more)
            o.editor = fs::absolute(argv[++i]).string();
        else if (arg == "--bare" && more)
            o.bare = fs::absolute(argv[++i]).string();
        else if (arg == "--assets" && more)
            o.assets = fs::absolute(argv[++i]);
        else
            return usage();
    }
    if (o.editor.empty() || o.bare.empty() || o.assets.empty() || o.widgets <= 0 || o.width <= 0)
        return usage();
    try {
        return Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "valmora_bench_startup: %s\n", e.what());
        return 1;
    }
}
