// SPDX-License-Identifier: MIT
#include "SaveBrowser.h"

#include "ErrorBox.h"
#include "FolderEntries.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace controls {
namespace {

// "?" one character, "*" any run; both texts already case-folded.
bool MatchesPattern(QStringView name, QStringView pattern) {
    qsizetype n = 0, p = 0;
    qsizetype starAt = -1, resumeAt = 0; // the last "*" seen, and where its run would end
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starAt = p++;
            resumeAt = n;
        } else if (starAt >= 0) {
            p = starAt + 1; // let the last "*" take one more character
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// The browser's lists have rows of a fixed height, as the layout gives them.
class RowHeight : public QStyledItemDelegate {
public:
    RowHeight(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

constexpr int kItemHeight = 16;
constexpr int kBytesRole = Qt::UserRole;    // a row's name or path as the file system spells it
constexpr int kNameRole = Qt::UserRole + 1; // a folder row's readable name, without its indent

QByteArray BaseName(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray WorkingFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? QByteArray() : QByteArray::fromStdString(current.native());
}

// The folder's canonical path, or a readable reason why it cannot be entered.
QByteArray CanonicalFolder(const QByteArray& path, QString& reason) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.constData(), nullptr),
                                                         &std::free);
    if (!resolved) {
        // A file on the way (ENOTDIR) means the folder named is not there either.
        reason =
            errno == EACCES ? QStringLiteral("access denied") : QStringLiteral("it does not exist");
        return {};
    }
    struct stat st {};
    if (stat(resolved.get(), &st) != 0) {
        reason = QStringLiteral("it does not exist");
        return {};
    }
    if (!S_ISDIR(st.st_mode)) {
        reason = QStringLiteral("it is not a folder");
        return {};
    }
    return QByteArray(resolved.get());
}

} // namespace

// ---- FileMask --------------------------------------------------------------------------

FileMask::FileMask(const QString& mask) {
    for (QString pattern : mask.split(QLatin1Char(';'))) {
        while (pattern.endsWith(QLatin1Char(' ')))
            pattern.chop(1);
        if (pattern.isEmpty()) continue;
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) all_ = true;
        patterns_ << pattern.toCaseFolded();
    }
}

bool FileMask::matches(const QString& fileName) const {
    return matchesFolded(fileName.toCaseFolded());
}

bool FileMask::matchesFolded(const QString& folded) const {
    if (all_) return true;
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const QString& p) { return MatchesPattern(folded, p); });
}

// ---- FileList --------------------------------------------------------------------------

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new RowHeight(this, kItemHeight));
}

QString FileList::directory() const {
    return DisplayName(directory_);
}

void FileList::showFiles(const QByteArray& folder, std::vector<QByteArray> files) {
    directory_ = folder;
    files_ = std::move(files);
    fill();
}

void FileList::setMask(const QString& mask) {
    mask_ = mask;
    refresh();
}

void FileList::refresh() {
    FolderEntries entries;
    if (!directory_.isEmpty()) ReadFolder(directory_, entries);
    files_ = std::move(entries.files);
    fill();
}

void FileList::fill() {
    clear();
    // Sorted by name, case ignored; names that read alike keep a fixed order by their bytes.
    struct Row {
        QString key;
        QString text;
        const QByteArray* bytes;
    };
    const FileMask mask(mask_);
    std::vector<Row> rows;
    for (const QByteArray& name : files_) {
        QString text = DisplayName(name);
        QString key = text.toCaseFolded();
        if (!mask.matchesFolded(key)) continue;
        rows.push_back({std::move(key), std::move(text), &name});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (const int c = a.key.compare(b.key); c != 0) return c < 0;
        return *a.bytes < *b.bytes;
    });
    setUpdatesEnabled(false);
    for (const Row& row : rows) {
        auto* item = new QListWidgetItem(row.text);
        item->setData(kBytesRole, *row.bytes);
        addItem(item);
    }
    setUpdatesEnabled(true);
}

QByteArray FileList::filePath() const {
    const QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected() || directory_.isEmpty()) return {};
    return JoinPath(directory_, item->data(kBytesRole).toByteArray());
}

QString FileList::fileName() const {
    return DisplayName(filePath());
}

bool FileList::selectFile(const QByteArray& name) {
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(kBytesRole).toByteArray() == name) {
            setCurrentItem(item(i));
            return true;
        }
    }
    return false;
}

void FileList::takeOver(const FileList& other, const QByteArray& nativePath) {
    directory_ = other.directory_;
    mask_ = other.mask_;
    files_ = other.files_;
    clear();
    const QByteArray name = BaseName(nativePath);
    QListWidgetItem* selected = nullptr;
    for (int i = 0; i < other.count(); ++i) {
        auto* item = other.item(i)->clone();
        addItem(item);
        if (!selected && item->data(kBytesRole).toByteArray() == name) selected = item;
    }
    if (!selected) { // the file vanished from the listing: keep its path all the same
        directory_ = nativePath.left(nativePath.size() - name.size() - 1);
        if (directory_.isEmpty()) directory_ = "/";
        selected = new QListWidgetItem(DisplayName(name));
        selected->setData(kBytesRole, name);
        addItem(selected);
    }
    setCurrentItem(selected);
}

void FileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    // Wherever it lands: with no file selected the handler finds nothing to open.
    emit doubleClicked();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    // Enter, the main keyboard's or the keypad's, opens the selected file as a double click.
    const QListWidgetItem* item = currentItem();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && item &&
        item->isSelected()) {
        emit doubleClicked();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// ---- DirectoryList -----------------------------------------------------------------------

DirectoryList::DirectoryList(QWidget* parent, QLabel* label, FileList* files)
    : QListWidget(parent), label_(label), files_(files) {
    setUniformItemSizes(true);
    setItemDelegate(new RowHeight(this, kItemHeight));
    directory_ = WorkingFolder();
    FolderEntries entries;
    ReadFolder(directory_, entries);
    rebuild(entries.folders);
    updateLabel();
    files_->showFiles(directory_, std::move(entries.files));
}

QString DirectoryList::directory() const {
    return DisplayName(directory_);
}

void DirectoryList::setDirectory(const QString& path) {
    setNativeDirectory(QFile::encodeName(path));
}

void DirectoryList::setNativeDirectory(const QByteArray& path) {
    const QByteArray absolute = path.startsWith('/') ? path : JoinPath(directory_, path);
    const auto fail = [&](const QString& reason) {
        throw VclError(
            QStringLiteral("Cannot open the folder %1: %2").arg(DisplayName(path), reason));
    };
    QString reason;
    const QByteArray target = CanonicalFolder(absolute, reason);
    if (target.isEmpty()) fail(reason);
    // One reading serves both lists; it comes first so a folder that cannot be read leaves
    // everything as it was.
    FolderEntries entries;
    if (!ReadFolder(target, entries) || chdir(target.constData()) != 0)
        fail(QStringLiteral("access denied"));
    directory_ = target;
    rebuild(entries.folders);
    updateLabel();
    files_->showFiles(directory_, std::move(entries.files));
    emit changed();
}

void DirectoryList::rebuild(const std::vector<QByteArray>& folders) {
    clear();
    // The chain from the root down to the current folder, then its subfolders.
    auto add = [this](int depth, const QByteArray& name, const QByteArray& path) {
        const QString readable = DisplayName(name);
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + readable, this);
        item->setData(kBytesRole, path);
        item->setData(kNameRole, readable);
    };
    add(0, "/", "/");
    int depth = 1;
    qsizetype at = 1;
    while (at < directory_.size()) {
        qsizetype slash = directory_.indexOf('/', at);
        if (slash < 0) slash = directory_.size();
        add(depth++, directory_.mid(at, slash - at), directory_.left(slash));
        at = slash + 1;
    }
    setCurrentRow(count() - 1);
    std::vector<std::pair<QString, QByteArray>> subs;
    for (const QByteArray& name : folders)
        subs.emplace_back(DisplayName(name).toCaseFolded(), name);
    std::sort(subs.begin(), subs.end());
    for (const auto& [key, name] : subs)
        add(depth, name, JoinPath(directory_, name));
}

void DirectoryList::updateLabel() {
    if (!label_) return;
    const QString text = directory();
    const QFontMetrics fm(label_->font());
    label_->setText(fm.elidedText(text, Qt::ElideMiddle, label_->width()));
    label_->setToolTip(text);
}

void DirectoryList::enter(const QListWidgetItem* item) {
    const QByteArray path = item->data(kBytesRole).toByteArray();
    RunHandler([&] { setNativeDirectory(path); });
}

void DirectoryList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (const QListWidgetItem* item = itemAt(event->position().toPoint())) enter(item);
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        enter(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryList::keyboardSearch(const QString& search) {
    // The base class matches the row's whole text, indent and all, so no letter ever found a
    // folder. Keys typed in quick succession make one name; the same letter again steps on
    // to the next folder with that initial.
    if (search.isEmpty()) return;
    const bool goesOn =
        typedAt_.isValid() && typedAt_.elapsed() < QApplication::keyboardInputInterval();
    typed_ = goesOn ? typed_ + search : search;
    typedAt_.start();
    const bool oneLetter = typed_.count(typed_.front()) == typed_.size();
    const QString wanted = oneLetter ? QString(typed_.front()) : typed_;
    const int from = currentRow() + (oneLetter ? 1 : 0);
    for (int i = 0; i < count(); ++i) {
        const int row = (from + i + count()) % count();
        if (item(row)->data(kNameRole).toString().startsWith(wanted, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
}

// ---- DriveCombo -----------------------------------------------------------------------

DriveCombo::DriveCombo(QWidget* parent, DirectoryList* directories)
    : QComboBox(parent), directories_(directories) {
    // One reading of the mount table gives the drives to offer and every mount point, so
    // that a folder's drive is found later without reading it again.
    std::vector<QByteArray> roots{"/"};
    if (std::FILE* table = setmntent("/proc/self/mounts", "r")) {
        while (const mntent* mount = getmntent(table)) {
            const QByteArray root(mount->mnt_dir);
            mountRoots_.push_back(root);
            // Real file systems only, and only those that answer.
            struct statvfs st {};
            if (!QByteArray(mount->mnt_fsname).startsWith("/dev/")) continue;
            if (statvfs(mount->mnt_dir, &st) != 0) continue;
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        endmntent(table);
    }
    std::sort(roots.begin() + 1, roots.end());
    for (const QByteArray& root : roots)
        addItem(DisplayName(root), root);
    showDriveOf(directories_->nativeDirectory());
    connect(directories_, &DirectoryList::changed, this,
            [this] { showDriveOf(directories_->nativeDirectory()); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QByteArray root = itemData(index).toByteArray();
        RunHandler([&] { directories_->setNativeDirectory(root); });
        showDriveOf(directories_->nativeDirectory());
    });
}

void DriveCombo::showDriveOf(const QByteArray& path) {
    // The volume that holds the path is the one mounted deepest on its way; the volumes were
    // read once, at the start, so a folder change costs no new reading of them.
    QByteArray root = "/";
    for (const QByteArray& mount : mountRoots_) {
        const bool holds = path == mount || mount == "/" ||
                           (path.startsWith(mount) && path.at(mount.size()) == '/');
        if (holds && mount.size() > root.size()) root = mount;
    }
    setCurrentIndex(std::max(0, findData(root)));
}

// ---- FilterCombo -----------------------------------------------------------------------

FilterCombo::FilterCombo(QWidget* parent, FileList* files, const QList<Filter>& filters)
    : QComboBox(parent), files_(files), filters_(filters) {
    for (const Filter& f : filters_)
        addItem(f.label);
    setCurrentIndex(0);
    files_->setMask(filters_.value(0).mask);
    connect(this, &QComboBox::activated, this, [this](int index) { pick(index); });
}

void FilterCombo::pick(int index) {
    setCurrentIndex(index);
    files_->setMask(filters_.value(index).mask);
}

} // namespace controls
