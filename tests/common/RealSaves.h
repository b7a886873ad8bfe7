// SPDX-License-Identifier: MIT
// The real saves some tests read: a folder outside the project, named by VALMORA_REAL_SAVES.
// Tests that need them skip when the folder holds none; realsaves_present_test says so once,
// and fails the run under CI=true.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace testfixture {

inline QStringList RealSaves() {
    const QString folder = qEnvironmentVariable("VALMORA_REAL_SAVES");
    if (folder.isEmpty()) return {};
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({"*.GM?", "*.GX?", "*.gm?", "*.gx?"}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// A copy of a real save in a temporary folder (never into the project), writable by its owner.
class SaveCopy {
public:
    explicit SaveCopy(const QString& original) {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QFileInfo(original).fileName());
        QVERIFY(QFile::copy(original, path_));
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
};

} // namespace testfixture

// Adds one row per real save (column "path") or skips the test when there are none.
#define REAL_SAVE_ROWS_OR_SKIP()                                                                   \
    do {                                                                                           \
        QTest::addColumn<QString>("path");                                                         \
        const QStringList saves = testfixture::RealSaves();                                        \
        if (saves.isEmpty()) QSKIP("no real saves here (VALMORA_REAL_SAVES)");                     \
        for (const QString& save : saves)                                                          \
            QTest::newRow(qPrintable(QFileInfo(save).fileName())) << save;                         \
    } while (false)
