// SPDX-License-Identifier: MIT
#include "sound/FluidSynthBackend.h"

#include "sound/Settings.h"
#include "sound/SoundFontSubset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <fluidsynth.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace sound {
namespace {

// The system's General MIDI SoundFont plays the music: Debian's link to the one installed that
// it rates best (TimGM6mb by default, FluidR3 once fluid-soundfont-gm is in). Our own small
// font, shipped in the start folder beside the music, only stands in when there is none.
constexpr const char* kOwnSoundFont = "Valmora.sf2";
std::atomic<const char*> g_systemSoundFont{"/usr/share/sounds/sf2/default-GM.sf2"};

// The start folder's SoundFont by its absolute path. The program makes its first player in its
// start folder, before it browses anywhere and so changes the working folder; that first
// player takes the path, and the loader reads it later from whatever folder is current then.
const std::string& ownSoundFont() {
    static const std::string path =
        QFile::encodeName(QDir::current().absoluteFilePath(QLatin1String(kOwnSoundFont)))
            .toStdString();
    return path;
}

bool fileExists(const std::string& path) {
    return QFileInfo(QFile::decodeName(path.c_str())).isFile();
}

// The instruments' levels differ by font: ours keeps 13 dB of headroom (see
// tools/make_soundfont.py), a General MIDI font none. With these gains our pieces peak near half
// of full scale on TimGM6mb and near a third on ours, at much the same loudness.
constexpr double kSystemGain = 0.4;
constexpr double kOwnGain = 1.7;

// The presets of the pieces the players have open and of the program's three pieces beside
// them (looked up by name: listing the folder would read the start folder a second time). A
// piece from elsewhere, opened later, that chooses another instrument gets FluidSynth's
// fallback, the piano.
std::set<sound::Preset> presetsOfPieces(const std::vector<std::string>& opened) {
    std::set<QString> files;
    for (const std::string& path : opened) {
        const QFileInfo piece(QFile::decodeName(path.c_str()));
        files.insert(piece.absoluteFilePath());
        for (int number = 1; number <= 3; ++number)
            files.insert(piece.dir().absoluteFilePath(TSettings::PieceFile(number)));
    }
    std::set<sound::Preset> presets;
    for (const QString& file : files) {
        const std::set<sound::Preset> found =
            sound::presetsOfMidiFile(QFile::encodeName(file).toStdString());
        presets.insert(found.begin(), found.end());
    }
    return presets;
}

// The view FluidSynth reads the SoundFont through; set by the loader before it loads the
// font, and read again whenever FluidSynth reopens the file for a preset's samples. A file
// with no view is read whole.
std::shared_ptr<const sound::SoundFontSubset> g_subset;

void* openSubset(const char* filename) {
    std::FILE* file = std::fopen(filename, "rb");
    if (!file) return nullptr;
    const bool cut = g_subset && g_subset->path() == filename;
    return new sound::SoundFontSubsetReader(cut ? g_subset : nullptr, file);
}
int readSubset(void* buffer, fluid_long_long_t count, void* handle) {
    return static_cast<sound::SoundFontSubsetReader*>(handle)->read(buffer, count) ? FLUID_OK
                                                                                   : FLUID_FAILED;
}
int seekSubset(void* handle, fluid_long_long_t offset, int origin) {
    return static_cast<sound::SoundFontSubsetReader*>(handle)->seek(offset, origin) ? FLUID_OK
                                                                                    : FLUID_FAILED;
}
fluid_long_long_t tellSubset(void* handle) {
    return static_cast<sound::SoundFontSubsetReader*>(handle)->tell();
}
int closeSubset(void* handle) {
    delete static_cast<sound::SoundFontSubsetReader*>(handle);
    return FLUID_OK;
}

// Drivers that reach a desktop's sound server or the card itself. Jack is left out because
// it may try to start a server; "file" would write a raw file into the working folder.
constexpr const char* kDrivers[] = {"pulseaudio", "alsa"};

std::atomic<bool> g_audioOutput{true};
std::atomic<const char*> g_library{"libfluidsynth.so.3"};
// While held, a play() only notes that the synth is wanted; see holdLoading().
std::atomic<bool> g_held{false};

// The library is opened at run time, on the loader thread: its dependency tree (SDL, JACK,
// PulseAudio, libsndfile, GLib and more) would otherwise be loaded and relocated before
// main() and cost every start-up, with or without music.
#define VALMORA_FLUID_FUNCTIONS(X)                                                                 \
    X(fluid_set_log_function)                                                                      \
    X(new_fluid_settings)                                                                          \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setint)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(new_fluid_synth)                                                                             \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_set_gain)                                                                        \
    X(new_fluid_defsfloader)                                                                       \
    X(fluid_sfloader_set_callbacks)                                                                \
    X(fluid_synth_add_sfloader)                                                                    \
    X(fluid_synth_process)                                                                         \
    X(fluid_synth_write_s16)                                                                       \
    X(fluid_synth_all_notes_off)                                                                   \
    X(new_fluid_audio_driver2)                                                                     \
    X(delete_fluid_audio_driver)                                                                   \
    X(new_fluid_player)                                                                            \
    X(delete_fluid_player)                                                                         \
    X(fluid_player_add)                                                                            \
    X(fluid_player_play)                                                                           \
    X(fluid_player_stop)                                                                           \
    X(fluid_player_seek)                                                                           \
    X(fluid_player_get_status)

// The functions we call, typed from the library's own header. Filled once by the loader
// before it publishes the synth under the engine's lock; nobody calls one without a synth.
struct FluidLibrary {
#define VALMORA_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    VALMORA_FLUID_FUNCTIONS(VALMORA_FLUID_POINTER)
#undef VALMORA_FLUID_POINTER
};

FluidLibrary fl;

// Empty when the library and every function were found, else why not.
std::string openLibrary(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        return error ? error : soname;
    }
    FluidLibrary found;
#define VALMORA_FLUID_RESOLVE(name)                                                                \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(handle, #name));                     \
    if (!found.name) {                                                                             \
        dlclose(handle);                                                                           \
        return std::string(soname) + " has no " #name;                                             \
    }
    VALMORA_FLUID_FUNCTIONS(VALMORA_FLUID_RESOLVE)
#undef VALMORA_FLUID_RESOLVE
    // Never closed: the audio driver's thread runs in it until the process ends.
    fl = found;
    return {};
}

// The music may tell the user at most one thing per run on standard error.
void reportOnce(const std::string& text) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) std::fprintf(stderr, "valmora: %s\n", text.c_str());
}

// While one of these lives on a thread, FluidSynth's errors on that thread are kept for a
// summary instead of being printed.
thread_local std::string* t_collected = nullptr;

class CollectErrors {
public:
    CollectErrors() : previous_(t_collected) { t_collected = &first; }
    ~CollectErrors() { t_collected = previous_; }
    CollectErrors(const CollectErrors&) = delete;
    CollectErrors& operator=(const CollectErrors&) = delete;
    std::string first;

private:
    std::string* previous_;
};

void logFluid(int level, const char* message, void*) {
    if (level != FLUID_PANIC && level != FLUID_ERR) return;
    if (t_collected) {
        if (t_collected->empty()) *t_collected = message;
        return;
    }
    reportOnce(std::string("music: ") + message);
}

std::string because(const std::string& reason) {
    return reason.empty() ? std::string() : " (" + reason + ")";
}

// The line that tells which SoundFont the music plays on.
std::string playsOn(const std::string& path, bool system) {
    if (system) {
        const QString file = QFileInfo(QFile::decodeName(path.c_str())).canonicalFilePath();
        return "music plays on the system's General MIDI SoundFont " +
               QFile::encodeName(file).toStdString();
    }
    return "music plays on Valmora's own stand-in SoundFont " + path +
           ": no General MIDI SoundFont could be read at " + std::string(g_systemSoundFont) +
           " (a package that provides sf2-soundfont-gm, such as fluid-soundfont-gm, brings real "
           "instruments)";
}

void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines on standard error when there is no sound card. Its library comes
// in with FluidSynth's, so it is reached the same way and never linked.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!alsa) return;
    using SetHandler = decltype(&snd_lib_error_set_handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsa);
}

// The SoundFont loader's temporary buffers are freed but stay with the heap otherwise.
void trimHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

// The one synth of the process. Its lock is held while the sound card takes a block of
// samples and while a MIDI player is made, changed or deleted, so no player goes away
// under the audio thread. The SoundFont is loaded without the lock held.
class FluidEngine {
public:
    static FluidEngine& instance() {
        // Never destroyed: a player closed during exit must still find the lock. The guard
        // only stops the sound card and the loader before the process ends.
        static FluidEngine* engine = new FluidEngine;
        static struct Guard {
            ~Guard() { engine->shutDown(); }
        } guard;
        return *engine;
    }

    void add(FluidSynthBackend* backend) { backends_.push_back(backend); }
    void remove(FluidSynthBackend* backend) { std::erase(backends_, backend); }

    // The library and the SoundFont are loaded once, on a thread of their own, when music is
    // first wanted: a program whose music is off never loads them.
    void startLoading() {
        std::call_once(started_, [this] { loader_ = std::thread([this] { load(); }); });
    }
    // Called with the lock held.
    bool anyPlaying() const {
        return std::any_of(backends_.begin(), backends_.end(),
                           [](const FluidSynthBackend* b) { return b->playing_; });
    }

    std::mutex mutex;
    std::condition_variable settled;
    bool isSettled = false;         // the loader has tried the synth and the SoundFont
    fluid_synth_t* synth = nullptr; // null until settled, and after that if it failed
    bool hasSoundFont = false;

private:
    FluidEngine() = default;

    void load() {
        std::vector<std::string> opened;
        {
            std::lock_guard lock(mutex);
            for (const FluidSynthBackend* backend : backends_)
                opened.push_back(backend->path_);
        }
        const std::string libraryError = openLibrary(g_library);
        if (libraryError.empty()) quietAlsa();
        fluid_synth_t* made = nullptr;
        bool font = false;
        std::string fontPath;
        std::string fontError;
        if (libraryError.empty()) {
            for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
                fl.fluid_set_log_function(level, logFluid, nullptr);
            CollectErrors errors;
            settings_ = fl.new_fluid_settings();
            if (settings_) {
                // The default 256 voices cost 2 MB. On TimGM6mb our pieces ask for up to 77,
                // most of them notes dying away; cutting the quietest of those leaves the output
                // within 0.8% (over 40 dB below the music) of what 256 voices give.
                fl.fluid_settings_setint(settings_, "synth.polyphony", 64);
                // Only the samples of the instruments the pieces choose are read into memory.
                fl.fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
            }
            made = settings_ ? fl.new_fluid_synth(settings_) : nullptr;
            if (made) {
                // Through the view that keeps only our pieces' presets; a file it cannot cut
                // is read whole.
                fluid_sfloader_t* loader = fl.new_fluid_defsfloader(settings_);
                if (loader) {
                    fl.fluid_sfloader_set_callbacks(loader, openSubset, readSubset, seekSubset,
                                                    tellSubset, closeSubset);
                    fl.fluid_synth_add_sfloader(made, loader);
                }
                const std::set<Preset> presets = presetsOfPieces(opened);
                for (const std::string& path : {std::string(g_systemSoundFont), ownSoundFont()}) {
                    if (!fileExists(path)) continue;
                    fontPath = path;
                    const bool system = path != ownSoundFont();
                    fl.fluid_synth_set_gain(made, system ? kSystemGain : kOwnGain);
                    g_subset = SoundFontSubset::make(path, presets);
                    errors.first.clear();
                    font = fl.fluid_synth_sfload(made, path.c_str(), 1) != FLUID_FAILED;
                    fontError = errors.first;
                    if (font) {
                        std::fprintf(stderr, "valmora: %s\n", playsOn(path, system).c_str());
                        break;
                    }
                }
                if (fontPath.empty()) fontPath = ownSoundFont();
            }
            trimHeap();
        }
        // Told before the outcome is published, so that whoever waited for it (a test that
        // reads standard error, a user who sees the music stay silent) finds the line there.
        if (!libraryError.empty())
            reportOnce("music is off: cannot load FluidSynth" + because(libraryError));
        else if (!made)
            reportOnce("music is off: the synthesizer could not be set up");
        else if (!font)
            reportOnce("music is off: cannot load the SoundFont " + fontPath + because(fontError));
        {
            std::lock_guard lock(mutex);
            isSettled = true;
            synth = made;
            hasSoundFont = font;
            // Plays that came while the SoundFont was loading start now.
            for (FluidSynthBackend* backend : backends_) {
                if (!backend->playing_) continue;
                backend->ensurePlayer(made);
                if (backend->player_) fl.fluid_player_play(backend->player_);
            }
        }
        settled.notify_all();

        if (!font || !g_audioOutput) return;
        CollectErrors errors;
        for (const char* name : kDrivers) {
            fl.fluid_settings_setstr(settings_, "audio.driver", name);
            driver_ = fl.new_fluid_audio_driver2(settings_, renderBlock, this);
            if (driver_) return;
        }
        reportOnce("music is off: no audio output" + because(errors.first));
    }

    // Called by the audio driver's thread for each block of samples.
    static int renderBlock(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
        auto* self = static_cast<FluidEngine*>(data);
        for (int i = 0; i < nout; ++i)
            std::fill_n(out[i], len, 0.0f);
        for (int i = 0; i < nfx; ++i)
            std::fill_n(fx[i], len, 0.0f);
        std::lock_guard lock(self->mutex);
        // Without effect buffers from the driver, reverb and chorus go into the dry output.
        if (!fx) return fl.fluid_synth_process(self->synth, len, nout, out, nout, out);
        return fl.fluid_synth_process(self->synth, len, nfx, fx, nout, out);
    }

    void shutDown() {
        if (loader_.joinable()) loader_.join();
        if (driver_) fl.delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }

    std::once_flag started_;
    std::thread loader_;
    fluid_settings_t* settings_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    std::vector<FluidSynthBackend*> backends_; // the open ones
};

FluidSynthBackend::FluidSynthBackend() {
    ownSoundFont();
}

FluidSynthBackend::~FluidSynthBackend() {
    close();
}

void FluidSynthBackend::open(const QString& path) {
    close();
    const QFileInfo info(path);
    if (!info.isFile()) throw MediaError(QStringLiteral("Cannot open %1: no such file").arg(path));
    if (!info.isReadable())
        throw MediaError(QStringLiteral("Cannot open %1: the file cannot be read").arg(path));
    // Absolute, because the player reads the file only when it starts.
    std::string local = QFile::encodeName(info.absoluteFilePath()).toStdString();
    // A standard MIDI file starts with its header chunk; the player would refuse anything else
    // only later, on the loader thread.
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        throw MediaError(QStringLiteral("Cannot open %1: the file cannot be read").arg(path));
    if (file.read(4) != "MThd")
        throw MediaError(QStringLiteral("Cannot open %1: not a MIDI file").arg(path));

    FluidEngine& engine = FluidEngine::instance();
    std::lock_guard lock(engine.mutex);
    path_ = std::move(local);
    open_ = true;
    playing_ = false;
    engine.add(this);
}

void FluidSynthBackend::close() {
    if (!open_) return;
    FluidEngine& engine = FluidEngine::instance();
    std::lock_guard lock(engine.mutex);
    dropPlayer(engine.synth);
    engine.remove(this);
    open_ = false;
    playing_ = false;
}

void FluidSynthBackend::play() {
    if (!open_) return;
    FluidEngine& engine = FluidEngine::instance();
    std::lock_guard lock(engine.mutex);
    if (engine.isSettled) {
        // A file that ran to its end starts again from the beginning.
        if (hasFinished()) dropPlayer(engine.synth);
        ensurePlayer(engine.synth);
        if (player_) fl.fluid_player_play(player_);
    }
    playing_ = true;
    if (!g_held) engine.startLoading();
}

void FluidSynthBackend::stop() {
    if (!open_) return;
    FluidEngine& engine = FluidEngine::instance();
    std::lock_guard lock(engine.mutex);
    if (hasFinished())
        dropPlayer(engine.synth);
    else if (player_)
        fl.fluid_player_stop(player_);
    playing_ = false;
}

void FluidSynthBackend::rewind() {
    if (!open_) return;
    FluidEngine& engine = FluidEngine::instance();
    std::lock_guard lock(engine.mutex);
    if (!player_) return; // not started yet, so already at the start
    if (playing_ && !hasFinished()) {
        // Keeps playing from the top; a seek still pending refuses a second one.
        if (fl.fluid_player_seek(player_, 0) != FLUID_OK) {
            dropPlayer(engine.synth);
            ensurePlayer(engine.synth);
            if (player_) fl.fluid_player_play(player_);
        }
        return;
    }
    // Stopped or at the end: a fresh player starts at the top on the next play.
    dropPlayer(engine.synth);
    playing_ = false;
}

void FluidSynthBackend::ensurePlayer(fluid_synth_t* synth) {
    if (player_ || !synth) return;
    player_ = fl.new_fluid_player(synth);
    if (player_ && fl.fluid_player_add(player_, path_.c_str()) != FLUID_OK) {
        fl.delete_fluid_player(player_);
        player_ = nullptr;
    }
}

void FluidSynthBackend::dropPlayer(fluid_synth_t* synth) {
    if (!player_) return;
    fl.delete_fluid_player(player_);
    player_ = nullptr;
    // The deleted player can no longer release its notes itself.
    fl.fluid_synth_all_notes_off(synth, -1);
}

bool FluidSynthBackend::hasFinished() const {
    // Stopping also leaves the player "done"; only a file we did not stop has run out.
    return player_ && playing_ && fl.fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
}

void FluidSynthBackend::disableAudioOutput() {
    g_audioOutput = false;
}

void FluidSynthBackend::useLibrary(const char* soname) {
    g_library = soname;
}

void FluidSynthBackend::useSystemSoundFont(const char* path) {
    g_systemSoundFont = path;
}

void FluidSynthBackend::holdLoading() {
    g_held = true;
}

void FluidSynthBackend::releaseLoading() {
    g_held = false;
    FluidEngine& engine = FluidEngine::instance();
    bool wanted = false;
    {
        std::lock_guard lock(engine.mutex);
        wanted = engine.anyPlaying();
    }
    if (wanted) engine.startLoading();
}

bool FluidSynthBackend::waitUntilLoaded(int timeoutMs) {
    FluidEngine& engine = FluidEngine::instance();
    engine.startLoading();
    std::unique_lock lock(engine.mutex);
    engine.settled.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return engine.isSettled; });
    return engine.synth && engine.hasSoundFont;
}

bool FluidSynthBackend::render(std::int16_t* out, int frames) {
    FluidEngine& engine = FluidEngine::instance();
    std::lock_guard lock(engine.mutex);
    if (!engine.synth) return false;
    return fl.fluid_synth_write_s16(engine.synth, frames, out, 0, 2, out, 1, 2) == FLUID_OK;
}

} // namespace sound
