// SPDX-License-Identifier: MIT
// Start-up and shutdown: the eight windows created in order, kept for the whole run, and
// destroyed in the reverse order after the message loop ends.
#pragma once

#include "controls/Forms.h"
#include "sound/Music.h"

#include <QByteArray>

#include <memory>
#include <vector>

class QString;
class QWidget;

class Application {
public:
    // Creates the eight windows. The working folder at this moment is the start folder.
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
    AppForms forms_;
    sound::Music music_; // outlives the windows: the settings dialog drives it to the end
    std::vector<QWidget*> windows_;
};
