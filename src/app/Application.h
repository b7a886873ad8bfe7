// SPDX-License-Identifier: MIT
// Start-up and shutdown: the main window and the settings made at start, every other window
// the first time it is asked for; each kept for the rest of the run, and all destroyed in the
// reverse order of their making after the message loop ends.
#pragma once

#include "AppForms.h"
#include "sound/Music.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QString;
class QWidget;

class Application {
public:
    // Creates the main window and the settings, and readies the others to be made when first
    // asked for. The working folder at this moment is the start folder.
    Application();
    ~Application(); // destroys the windows, last created first

    AppForms& forms() { return forms_; }
    sound::Music& music() { return music_; }
    // The windows made so far, in the order they were made.
    const std::vector<QWidget*>& windows() const { return windows_; }

    // Opens a save named at start (the command line, a file manager) as a double-click on it
    // in the browser would; call before run().
    void openNamedSave(const QByteArray& path);

    // Shows the main window and runs the message loop until the program is asked to end.
    int run();
    void destroyWindows();

    // Sets up fonts and the application's name; call once after QApplication exists.
    static void InitialiseApplication();
    // Loads the windows' translation for `locale` (the desktop's language at start-up) from
    // valmora_LANG.qm in `folder`, and Qt's own for its dialogs' buttons; says whether one was
    // found. English is the program's own text: it loads nothing. Call before any window is made.
    static bool LoadTranslation(const QLocale& locale, const QString& folder);

private:
    // Takes `window` into the list and `entry`, which is cleared when the window is destroyed.
    template <typename Window> Window& keep(Window*& entry, Window* window) {
        entry = window;
        windows_.push_back(window);
        forgets_.push_back([&entry] { entry = nullptr; });
        return *window;
    }
    // Makes `entry`'s window with `make` the first time it is asked for, and keeps it then.
    template <typename Window, typename Make>
    void keepWhenAsked(LazyWindow<Window>& entry, Make make) {
        entry.make_ = [this, &entry, make] { keep(entry.window_, make()); };
        disarms_.push_back([&entry] { entry.make_ = nullptr; });
    }

    AppForms forms_;
    sound::Music music_; // outlives the windows: the settings dialog drives it to the end
    std::vector<QWidget*> windows_;
    std::vector<std::function<void()>> forgets_; // one per window, in the same order
    std::vector<std::function<void()>> disarms_; // one per window made when asked for
};
