// The linked save browser: a drive list, a directory list, a filter list and a file list.
// Entering a folder in the directory list makes it the process's working folder, updates
// its label and file list, then emits changed().
#pragma once

#include <QComboBox>
#include <QListWidget>

class QLabel;

namespace controls {

class FileList;

// Matches a file name against a ";"-separated mask: "?" one character, "*" any run, case
// ignored, blanks at the end of a pattern ignored; "*.*" matches every name.
bool MatchesMask(const QString& fileName, const QString& mask);

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void setDirectory(const QString& directory); // reads the folder again
    QString directory() const { return directory_; }
    void setMask(const QString& mask); // reads the folder again
    QString mask() const { return mask_; }
    void refresh();

    // Full path of the selected file; empty when none is selected.
    QString fileName() const;
    // Takes over another list's folder, mask and entries, then selects `fullPath` in it.
    void takeOver(const FileList& other, const QString& fullPath);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString directory_;
    QString mask_ = QStringLiteral("*.*");
};

class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    DirectoryList(QWidget* parent, QLabel* label, FileList* files);

    QString directory() const { return directory_; }
    // Enters `path`; throws VclError when it cannot be entered, leaving the list as it was.
    void setDirectory(const QString& path);

signals:
    void changed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void updateLabel();
    void enter(const QListWidgetItem* item); // as the user asked; a failure is reported
    QLabel* label_;
    FileList* files_;
    QString directory_;
};

class DriveCombo : public QComboBox {
    Q_OBJECT
public:
    DriveCombo(QWidget* parent, DirectoryList* directories);
    // Shows the drive (mount root) that holds `path`.
    void showDriveOf(const QString& path);

private:
    DirectoryList* directories_;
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
