// SPDX-License-Identifier: MIT
// The application's windows by type, for the main window that opens them and for the tests.
// Application fills it as it creates them and clears each entry as it destroys that window;
// the windows of the lower layers never see it.
#pragma once

#include <QString>

#include <functional>

class TMainForm;
class TQuitPrompt;
class TAboutEditor;
class TAboutMakers;
class TSettings;
class TSpellsList;
class TSaveChangesPrompt;
class TReadmeForm;
class THeroDetails;
class TKingdoms;
class TTowns;
class TBackupCopies;
class TWorldMap;
class Application;

// A window that is made the first time something asks for it: start-up builds only what its
// first frame and its sounds need, and a window the player never opens costs nothing. It reads
// as a pointer to the window; once the window has been destroyed it reads as null.
template <typename Window> class LazyWindow {
public:
    Window* get() {
        if (!window_ && make_) make_();
        return window_;
    }
    Window* operator->() { return get(); }
    operator Window*() { return get(); }
    // The window if it has been made, without making it.
    Window* made() const { return window_; }

private:
    friend class Application;
    Window* window_ = nullptr;
    std::function<void()> make_; // makes the window and sets window_; empty once it is gone
};

struct AppForms {
    TMainForm* MainForm = nullptr;
    // Made at start-up: it restores the sound options and starts the music, and its controls
    // hold those options while the program runs.
    TSettings* Settings = nullptr;
    LazyWindow<TQuitPrompt> QuitPrompt;
    LazyWindow<TAboutEditor> AboutEditor;
    LazyWindow<TAboutMakers> AboutMakers;
    LazyWindow<TSpellsList> SpellsList;
    LazyWindow<TSaveChangesPrompt> SaveChangesPrompt;
    LazyWindow<TReadmeForm> ReadmeForm;
    LazyWindow<THeroDetails> HeroDetails;
    LazyWindow<TKingdoms> Kingdoms;
    LazyWindow<TTowns> Towns;
    LazyWindow<TBackupCopies> BackupCopies;
    LazyWindow<TWorldMap> WorldMap;

    // Asks the application to end its message loop. Tests replace it to observe the request.
    std::function<void()> endProgram;
    // Asks the player for a save to open, starting in `folder`; empty when none was chosen.
    // The desktop's own file dialog unless a test answers in its place.
    std::function<QString(const QString& folder)> pickSave;
};
