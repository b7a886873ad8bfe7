// SPDX-License-Identifier: MIT
// Start-up and shutdown: the windows created in order, kept for the whole run, and
// destroyed in the reverse order after the message loop ends.
#pragma once

#include "AppForms.h"
#include "sound/Music.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class QString;
class QWidget;

class Application {
public:
    // Creates the windows. The working folder at this moment is the start folder.
    Application();
    ~Application(); // destroys the windows, last created first

    AppForms& forms() { return forms_; }
    sound::Music& music() { return music_; }
    // The windows in creation order.
    const std::vector<QWidget*>& windows() const { return windows_; }

    // Opens a save named at start (the command line, a file manager) as a double-click on it
    // in the browser would; call before run().
    void openNamedSave(const QByteArray& path);

    // Shows the main window and runs the message loop until the program is asked to end.
    int run();
    void destroyWindows();

    // Sets up fonts and the application's name; call once after QApplication exists.
    static void InitialiseApplication();

private:
    // Takes `window` into the list and `entry`, which is cleared when the window is destroyed.
    template <typename Window> Window& keep(Window*& entry, Window* window) {
        entry = window;
        windows_.push_back(window);
        forgets_.push_back([&entry] { entry = nullptr; });
        return *window;
    }

    AppForms forms_;
    sound::Music music_; // outlives the windows: the settings dialog drives it to the end
    std::vector<QWidget*> windows_;
    std::vector<std::function<void()>> forgets_; // one per window, in the same order
};
