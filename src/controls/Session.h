// SPDX-License-Identifier: MIT
// What the dialogs need to know of the editing session, without the main window: the two
// folders the program switches between, the open save and its picked hero, and panel 0.
// The main window implements it; the spell book, the settings and the readme take it.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace controls {

class Session {
public:
    // The folder the program started in, which holds its own files, and the folder the save
    // browser shows, as the file system spells them (they need not be UTF-8).
    virtual QByteArray NativeStartFolder() const = 0;
    virtual QByteArray NativeBrowsingFolder() const = 0;
    // The open save's full path as the file system spells it (empty while none was opened).
    virtual std::string openSavePath() const = 0;
    // The slot of the hero picked in the hero list (-1 while none is).
    virtual int pickedHero() const = 0;
    // Writes a message to panel 0 of the status bar.
    virtual void ShowMessage(const QString& text) = 0;
    // Opens town `index` of the open save in Towns; picks hero `slot` in the main window,
    // asking about unsaved edits first. Each says whether it did.
    virtual bool openTown(int index) {
        (void)index;
        return false;
    }
    virtual bool pickHero(int slot) {
        (void)slot;
        return false;
    }

protected:
    ~Session() = default;
};

} // namespace controls
