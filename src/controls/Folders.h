// SPDX-License-Identifier: MIT
// For the program's own files: makes the start folder the working folder for the scope's
// life, then the browsing folder again. Both go by the file system's bytes, so a folder
// whose name is not UTF-8 is left and found again.
#pragma once

#include "Session.h"

#include <QByteArray>

#include <unistd.h>

class InStartFolder {
public:
    explicit InStartFolder(const controls::Session& session)
        : browsing_(session.NativeBrowsingFolder()) {
        change(session.NativeStartFolder());
    }
    ~InStartFolder() { change(browsing_); }
    InStartFolder(const InStartFolder&) = delete;
    InStartFolder& operator=(const InStartFolder&) = delete;

private:
    // A folder that has gone leaves the working folder where it is; the files are then
    // simply not found, as when they are missing.
    static void change(const QByteArray& folder) {
        [[maybe_unused]] const int failed = chdir(folder.constData());
    }
    QByteArray browsing_;
};
