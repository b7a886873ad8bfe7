// SPDX-License-Identifier: MIT
#include "SaveBrowser.h"

#include "ErrorBox.h"
#include "FolderEntries.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCoreApplication>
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
#include <future>
#include <memory>
#include <utility>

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

// Whether `name` ends in `tail`, "?" standing for any one character: a pattern that is a
// "*" and then this, as "*.gm?", the common one, checked without trying each run of the "*".
bool MatchesTail(QStringView name, QStringView tail) {
    if (name.size() < tail.size()) return false;
    const QStringView end = name.last(tail.size());
    for (qsizetype i = 0; i < tail.size(); ++i)
        if (tail[i] != QLatin1Char('?') && tail[i] != end[i]) return false;
    return true;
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
// Entries read in the GUI thread before the rest of a folder goes to the reader thread.
constexpr std::size_t kEntriesReadAtOnce = 4096;
constexpr int kBytesRole = Qt::UserRole; // a row's name or path as the file system spells it
// A folder row's readable name, without its indent: what a screen reader says, and what typed
// letters are matched against.
constexpr int kNameRole = Qt::AccessibleTextRole;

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
        reason = errno == EACCES ? QCoreApplication::translate("SaveBrowser", "access denied")
                                 : QCoreApplication::translate("SaveBrowser", "it does not exist");
        return {};
    }
    struct stat st {};
    if (stat(resolved.get(), &st) != 0) {
        reason = QCoreApplication::translate("SaveBrowser", "it does not exist");
        return {};
    }
    if (!S_ISDIR(st.st_mode)) {
        reason = QCoreApplication::translate("SaveBrowser", "it is not a folder");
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
        const bool tail =
            pattern.startsWith(QLatin1Char('*')) && pattern.indexOf(QLatin1Char('*'), 1) < 0;
        patterns_.push_back({pattern.toCaseFolded(), tail});
    }
}

bool FileMask::matches(const QString& fileName) const {
    return matchesFolded(fileName.toCaseFolded());
}

bool FileMask::matchesFolded(const QString& folded) const {
    if (all_) return true;
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const Pattern& p) {
        return p.tail ? MatchesTail(folded, QStringView(p.text).mid(1))
                      : MatchesPattern(folded, p.text);
    });
}

// ---- FileList --------------------------------------------------------------------------

// The rows of a file list: the listed files that match the mask, in the listing's order.
class FileRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void show(FileList::Files files, const QString& mask) {
        beginResetModel();
        ReleaseElsewhere(std::exchange(files_, std::move(files)));
        shown_.clear();
        if (files_) {
            const FileMask match(mask);
            for (std::size_t i = 0; i < files_->size(); ++i)
                if (match.matchesFolded((*files_)[i].key)) shown_.push_back(int(i));
        }
        endResetModel();
    }

    void copy(const FileRows& other) {
        beginResetModel();
        ReleaseElsewhere(std::exchange(files_, other.files_));
        shown_ = other.shown_;
        endResetModel();
    }

    // Adds a row for `name` after the others; returns its row.
    int append(const QByteArray& name) {
        auto files = files_ ? std::make_shared<std::vector<ListedFile>>(*files_)
                            : std::make_shared<std::vector<ListedFile>>();
        const QString text = DisplayName(name);
        files->push_back({name, text, text.toCaseFolded()});
        const int row = int(shown_.size());
        beginInsertRows({}, row, row);
        shown_.push_back(int(files->size() - 1));
        files_ = std::move(files);
        endInsertRows();
        return row;
    }

    // The first row listing `name`, or -1.
    int find(const QByteArray& name) const {
        for (std::size_t row = 0; row < shown_.size(); ++row)
            if (file(int(row)).name == name) return int(row);
        return -1;
    }

    const FileList::Files& files() const { return files_; }
    const ListedFile& file(int row) const {
        return (*files_)[std::size_t(shown_[std::size_t(row)])];
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(shown_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return file(index.row()).text;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

private:
    // A big listing no longer shown takes tens of milliseconds to free: that is done on a
    // pool thread, so leaving a big folder does not hold the window either.
    static void ReleaseElsewhere(FileList::Files files) {
        if (!files || files.use_count() > 1 || files->size() < kEntriesReadAtOnce) return;
        QThreadPool::globalInstance()->start(
            [files = std::move(files)]() mutable { files.reset(); });
    }

    FileList::Files files_;
    std::vector<int> shown_; // indexes into files_
};

// A folder read again on the file list's reader thread.
struct FileList::Reading {
    QByteArray folder;
    std::unique_ptr<FolderReader> reader;
    std::atomic<bool> stop{false}; // raised when the list is given another listing meanwhile
    std::promise<std::vector<ListedFile>> promise;
    std::future<std::vector<ListedFile>> files;
};

FileList::FileList(QWidget* parent) : QListView(parent), rows_(new FileRows(this)) {
    setAccessibleName(QCoreApplication::translate("SaveBrowser", "Saves"));
    setModel(rows_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new RowHeight(this, kItemHeight));
    reader_.setMaxThreadCount(1);
}

FileList::~FileList() {
    // The reader thread posts to this list; it must be done before the list goes.
    cancelReading();
    reader_.waitForDone();
}

QString FileList::directory() const {
    return DisplayName(directory_);
}

int FileList::count() const {
    return rows_->rowCount();
}

QByteArray FileList::nameAt(int row) const {
    return rows_->file(row).name;
}

void FileList::showFiles(const QByteArray& folder, Files files) {
    cancelReading(); // a listing given wins over one still being read
    directory_ = folder;
    rows_->show(std::move(files), mask_);
}

void FileList::setMask(const QString& mask) {
    mask_ = mask;
    refresh();
}

void FileList::refresh() {
    if (directory_.isEmpty()) return fill();
    auto reading = std::make_shared<Reading>();
    reading->folder = directory_;
    reading->reader = std::make_unique<FolderReader>(directory_);
    // Most folders are read again at once, as when they were entered.
    if (reading->reader->read(kEntriesReadAtOnce)) {
        showFiles(directory_, std::make_shared<const std::vector<ListedFile>>(
                                  SortEntries(std::move(reading->reader->entries())).files));
        return;
    }
    // A big one is read, decoded and sorted on the reader thread; the new mask filters the
    // listing kept meanwhile, so the window answers and shows the filter at once.
    cancelReading();
    fill();
    reading->files = reading->promise.get_future();
    pending_ = reading;
    reader_.start([this, reading] {
        std::vector<ListedFile> files;
        if (reading->reader->readAll(reading->stop))
            files = SortEntries(std::move(reading->reader->entries())).files;
        reading->promise.set_value(std::move(files));
        QMetaObject::invokeMethod(
            this,
            [this, reading] {
                if (pending_ == reading) finishReading(reading);
            },
            Qt::QueuedConnection);
    });
}

void FileList::cancelReading() {
    if (!pending_) return;
    pending_->stop = true;
    pending_.reset();
}

void FileList::finishReading(const std::shared_ptr<Reading>& reading) {
    pending_.reset();
    if (reading->stop || reading->folder != directory_) return;
    // The row picked while the folder was being read stays picked, if it is still there.
    const QByteArray picked = BaseName(filePath());
    rows_->show(std::make_shared<const std::vector<ListedFile>>(reading->files.get()), mask_);
    if (!picked.isEmpty()) selectFile(picked);
}

void FileList::fill() {
    rows_->show(rows_->files(), mask_); // the same listing, filtered again
}

QByteArray FileList::filePath() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current) || directory_.isEmpty())
        return {};
    return JoinPath(directory_, nameAt(current.row()));
}

QString FileList::fileName() const {
    return DisplayName(filePath());
}

bool FileList::selectFile(const QByteArray& name) {
    const int row = rows_->find(name);
    if (row < 0) return false;
    setCurrentIndex(rows_->index(row));
    return true;
}

void FileList::takeOver(const FileList& other, const QByteArray& nativePath) {
    directory_ = other.directory_;
    mask_ = other.mask_;
    rows_->copy(*other.rows_);
    const QByteArray name = BaseName(nativePath);
    int selected = rows_->find(name);
    if (selected < 0) { // the file vanished from the listing: keep its path all the same
        directory_ = nativePath.left(nativePath.size() - name.size() - 1);
        if (directory_.isEmpty()) directory_ = "/";
        selected = rows_->append(name);
    }
    setCurrentIndex(rows_->index(selected));
}

void FileList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    // The row with the focus frame is the selected one, however the frame got there (the
    // focus coming in by the keyboard puts it on the first row), so Enter opens that row.
    if (current.isValid() && !selectionModel()->isSelected(current))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void FileList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    // And with no row selected, no row has the frame.
    if (!selectionModel()->hasSelection() && currentIndex().isValid())
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
}

void FileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // Wherever it lands: with no file selected the handler finds nothing to open.
    emit doubleClicked();
}

void FileList::keyPressEvent(QKeyEvent* event) {
    // Enter, the main keyboard's or the keypad's, opens the selected file as a double click.
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && current.isValid() &&
        selectionModel()->isSelected(current)) {
        emit doubleClicked();
        return;
    }
    QListView::keyPressEvent(event);
}

// ---- DirectoryList -----------------------------------------------------------------------

// A folder read on the reader thread. The folder is opened, and checked to be one that can
// be entered, before the reading starts, so a folder that cannot be entered fails at once.
struct DirectoryList::Reading {
    QByteArray folder;
    std::unique_ptr<FolderReader> reader;
    std::atomic<bool> stop{false}; // raised when another folder is entered meanwhile
    std::promise<FolderListing> promise;
    std::future<FolderListing> listing;
};

DirectoryList::DirectoryList(QWidget* parent, QLabel* label, FileList* files)
    : QListWidget(parent), label_(label), files_(files) {
    setAccessibleName(QCoreApplication::translate("SaveBrowser", "Folders"));
    setUniformItemSizes(true);
    setItemDelegate(new RowHeight(this, kItemHeight));
    reader_.setMaxThreadCount(1);
    directory_ = WorkingFolder();
    FolderEntries entries;
    ReadFolder(directory_, entries);
    show(directory_, SortEntries(std::move(entries)));
}

DirectoryList::~DirectoryList() {
    // The reader thread posts to this list; it must be done before the list goes.
    if (pending_) pending_->stop = true;
    reader_.waitForDone();
}

QString DirectoryList::directory() const {
    return DisplayName(directory_);
}

void DirectoryList::setDirectory(const QString& path) {
    setNativeDirectory(QFile::encodeName(path));
}

void DirectoryList::setNativeDirectory(const QByteArray& path) {
    go(path, true);
}

void DirectoryList::go(const QByteArray& path, bool wait) {
    const QByteArray absolute = path.startsWith('/') ? path : JoinPath(directory_, path);
    const auto fail = [&](const QString& reason) {
        throw VclError(QCoreApplication::translate("SaveBrowser", "Cannot open the folder %1: %2")
                           .arg(DisplayName(path), reason));
    };
    QString reason;
    const QByteArray target = CanonicalFolder(absolute, reason);
    if (target.isEmpty()) fail(reason);
    // One reading serves both lists; the folder is opened first so a folder that cannot be
    // read leaves everything as it was.
    auto reading = std::make_shared<Reading>();
    reading->folder = target;
    reading->reader = std::make_unique<FolderReader>(target);
    // The folder becomes the working folder when it is shown (a big one once it is read), so
    // the two never differ: a routine that steps into the start folder meanwhile comes back
    // to the folder shown.
    if (!reading->reader->isOpen() || access(target.constData(), X_OK) != 0)
        fail(QCoreApplication::translate("SaveBrowser", "access denied"));
    if (pending_) { // superseded
        pending_->stop = true;
        pending_.reset();
    }
    // Most folders are read at once; the rest of a big one is read, decoded and sorted on
    // the reader thread, so the window goes on answering meanwhile.
    if (reading->reader->read(kEntriesReadAtOnce)) {
        show(target, SortEntries(std::move(reading->reader->entries())));
        emit changed();
        return;
    }
    reading->listing = reading->promise.get_future();
    pending_ = reading;
    reader_.start([this, reading] {
        FolderListing listing;
        if (reading->reader->readAll(reading->stop))
            listing = SortEntries(std::move(reading->reader->entries()));
        reading->promise.set_value(std::move(listing));
        QMetaObject::invokeMethod(
            this,
            [this, reading] {
                if (pending_ == reading) finish(reading);
            },
            Qt::QueuedConnection);
    });
    if (wait) finish(reading);
}

void DirectoryList::finish(const std::shared_ptr<Reading>& reading) {
    pending_.reset();
    show(reading->folder, reading->listing.get());
    emit changed();
}

void DirectoryList::show(const QByteArray& folder, FolderListing listing) {
    directory_ = folder;
    // A folder removed since it was checked leaves the working folder where it was.
    [[maybe_unused]] const int failed = chdir(directory_.constData());
    rebuild(listing.folders);
    updateLabel();
    files_->showFiles(directory_,
                      std::make_shared<const std::vector<ListedFile>>(std::move(listing.files)));
}

void DirectoryList::rebuild(const std::vector<QByteArray>& folders) {
    clear();
    // The chain from the root down to the current folder, then its subfolders.
    auto add = [this](int depth, const QByteArray& name, const QByteArray& path) {
        const QString readable = DisplayName(name);
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + readable, this);
        item->setData(kBytesRole, path);
        item->setData(kNameRole, readable);
        // The indent shows the depth; a screen reader is told it.
        item->setData(Qt::AccessibleDescriptionRole,
                      QCoreApplication::translate("SaveBrowser", "Level %1").arg(depth + 1));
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
    for (const QByteArray& name : folders)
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
    RunHandler([&] { go(path, false); });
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
