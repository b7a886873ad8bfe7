// SPDX-License-Identifier: MIT
// The fonts the windows' layouts were measured in, asked for by name, mapped to metric-close
// free fonts at the same pixel height, so every caption fits the place it is given.
#pragma once

#include <QFont>
#include <QStringList>

#include <pthread.h>

class QComboBox;
class QListWidget;

namespace controls {

// The system's font set-up (fontconfig's configuration files and caches) takes longer to read
// than anything else before the first text is measured, and needs nothing of Qt: it is read on
// a thread of its own, made before the application, while Qt connects to the display. Qt's own
// font database then finds it read. wait() (or the end of the object) waits for the thread;
// it comes before any font of Qt's is asked for.
class FontSetupReader {
public:
    FontSetupReader();
    ~FontSetupReader();
    FontSetupReader(const FontSetupReader&) = delete;
    FontSetupReader& operator=(const FontSetupReader&) = delete;
    void wait();

private:
    // The thread runs on a stack of its own, unmapped once it is done, so nothing of it stays
    // resident in the program beside what the set-up itself keeps.
    void* stack_ = nullptr;
    pthread_t thread_{};
    bool running_ = false;
};

// Maps "MS Sans Serif" and "Times New Roman" to Liberation Sans and Liberation Serif.
void InstallFontSubstitutes();

QFont SansSerifFont(int pixelSize = 11, bool bold = false);
QFont SerifFont(int pixelSize, bool bold = false);

// The free font that stands in for the old one is a little wider: a list whose widest text
// would not show whole in its fixed width gets its font a few per cent tighter, the widest
// letter spacing from 99 down to 88 per cent that fits, 88 when none does; its own font when
// the texts fit as they are. `texts` are those the list can show.
QFont FittedListFont(const QComboBox& list, const QStringList& texts);
// The same for a list box of fixed width, its texts beside the scroll bar a long list shows.
QFont FittedListFont(const QListWidget& list, const QStringList& texts);
// The width a list's shown item has: a pixel inside each side of its edit field.
int ListTextRoom(const QComboBox& list);

} // namespace controls
