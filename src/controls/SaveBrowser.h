// SPDX-License-Identifier: MIT
// The linked save browser: a drive list, a directory list, a filter list and a file list.
// Entering a folder in the directory list makes it the process's working folder, updates
// its label and file list, then emits changed().
#pragma once

#include "FolderEntries.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>
#include <QListWidget>
#include <QThreadPool>

#include <memory>
#include <vector>

class QLabel;

namespace controls {

class FileList;
class FileRows;

// A ";"-separated mask made ready once for many names: "?" one character, "*" any run,
// case ignored, blanks at the end of a pattern ignored; "*.*" matches every name.
class FileMask {
public:
    explicit FileMask(const QString& mask);
    bool matches(const QString& fileName) const;
    bool matchesFolded(const QString& foldedName) const; // a name already case-folded

private:
    struct Pattern {
        QString text;      // case-folded
        bool tail = false; // "*" and then no other "*": only the name's end need match
    };
    std::vector<Pattern> patterns_;
    bool all_ = false;
};

inline bool MatchesMask(const QString& fileName, const QString& mask) {
    return FileMask(mask).matches(fileName);
}

// Lists the regular files of a folder that match its mask. Each row shows the name readably
// and keeps the file system's bytes, so the row opens exactly the file listed. A new mask
// reads the folder again, so a file another program wrote meanwhile (the game's new save)
// is listed; a big folder is read again on a thread of its own, the new mask filtering the
// listing kept until then.
class FileList : public QListView {
    Q_OBJECT
public:
    using Files = std::shared_ptr<const std::vector<ListedFile>>;

    explicit FileList(QWidget* parent = nullptr);
    ~FileList() override;

    // Shows the files of `folder` (native bytes), as one reading of it sorted them.
    void showFiles(const QByteArray& folder, Files files);
    QString directory() const;
    QByteArray nativeDirectory() const { return directory_; }
    void setMask(const QString& mask); // and reads the folder again
    QString mask() const { return mask_; }
    void refresh();    // reads the folder again; a big one is listed once read
    int count() const; // rows shown

    // Full path of the selected file, readable; empty when none is selected.
    QString fileName() const;
    // The same path as the file system spells it.
    QByteArray filePath() const;
    // Selects the listed file of that name (the file system's bytes); false when none is.
    bool selectFile(const QByteArray& name);
    // Takes over another list's folder, mask and entries, then selects `nativePath` in it.
    void takeOver(const FileList& other, const QByteArray& nativePath);

signals:
    // A double click anywhere in the list, or Enter on the selected file (the one with the
    // focus frame: the list keeps the two together).
    void doubleClicked();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Reading;
    void fill();
    void cancelReading();
    void finishReading(const std::shared_ptr<Reading>& reading);
    QByteArray nameAt(int row) const;
    FileRows* rows_;
    QByteArray directory_;
    QString mask_ = QStringLiteral("*.*");
    std::shared_ptr<Reading> pending_; // a big folder still being read again
    QThreadPool reader_;
};

// A big folder is read on a thread of its own; the lists and the label stay as they were
// until it is read, then change together, as for a folder read at once.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    DirectoryList(QWidget* parent, QLabel* label, FileList* files);
    ~DirectoryList() override;

    QString directory() const; // readable
    QByteArray nativeDirectory() const { return directory_; }
    // Enters `path`, the whole folder read on return; throws VclError when it cannot be
    // entered, leaving the list as it was.
    void setDirectory(const QString& path);
    void setNativeDirectory(const QByteArray& path);
    // Typed letters pick the folder whose name starts with them.
    void keyboardSearch(const QString& search) override;

signals:
    void changed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Reading;
    // Starts entering `path`; a big folder is finished on the reader thread unless `wait`.
    void go(const QByteArray& path, bool wait);
    void finish(const std::shared_ptr<Reading>& reading);
    void show(const QByteArray& folder, FolderListing listing);
    void rebuild(const std::vector<QByteArray>& folders);
    void updateLabel();
    void enter(const QListWidgetItem* item); // as the user asked; a failure is reported
    QLabel* label_;
    FileList* files_;
    QByteArray directory_;
    std::shared_ptr<Reading> pending_; // a big folder still being read
    QThreadPool reader_;
    QString typed_;         // what the keys typed so far name
    QElapsedTimer typedAt_; // since the last of them
};

class DriveCombo : public QComboBox {
    Q_OBJECT
public:
    DriveCombo(QWidget* parent, DirectoryList* directories);
    // Shows the drive (mount root) that holds `path`.
    void showDriveOf(const QByteArray& path);

private:
    DirectoryList* directories_;
    // Every mounted volume, read once; the list offers only the real ones.
    std::vector<QByteArray> mountRoots_;
};

class FilterCombo : public QComboBox {
    Q_OBJECT
public:
    struct Filter {
        QString label;
        QString mask;
    };
    FilterCombo(QWidget* parent, FileList* files, const QList<Filter>& filters);
    // Chooses a filter as the user's pick does.
    void pick(int index);

private:
    FileList* files_;
    QList<Filter> filters_;
};

} // namespace controls
