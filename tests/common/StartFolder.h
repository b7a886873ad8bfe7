// SPDX-License-Identifier: MIT
// A start folder for a test that runs the built program as a player would: the program's own
// files from the build's run/ (not the two programs, which run from there), and a
// "Setup.Tuv" with the sounds off and no music, so the test makes no noise.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace testfixture {

// Empty when the folder is ready, else what failed.
inline QString FillQuietStartFolder(const QString& run, const QDir& start) {
    for (const QString& name : QDir(run).entryList(QDir::Files))
        if (name != "valmora" && name != "valmora-window" && name != "Setup.Tuv" &&
            !QFile::copy(run + "/" + name, start.filePath(name)))
            return "cannot copy " + name + " into " + start.path();
    QFile setup(start.filePath("Setup.Tuv"));
    if (!setup.open(QIODevice::WriteOnly) ||
        setup.write(QByteArray("\x00\x00\x00\x00\x00\x01\xff", 7)) != 7)
        return "cannot write " + setup.fileName();
    return {};
}

} // namespace testfixture
