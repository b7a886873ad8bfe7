// For the program's own files: makes the start folder the working folder for the scope's
// life, then the browsing folder again.
#pragma once

#include <QDir>
#include <QString>

class InStartFolder {
public:
    InStartFolder(const QString& startFolder, const QString& browsingFolder)
        : browsing_(browsingFolder) {
        QDir::setCurrent(startFolder);
    }
    ~InStartFolder() { QDir::setCurrent(browsing_); }
    InStartFolder(const InStartFolder&) = delete;
    InStartFolder& operator=(const InStartFolder&) = delete;

private:
    QString browsing_;
};
