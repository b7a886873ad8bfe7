#include "SaveBrowser.h"

#include "ErrorBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyledItemDelegate>

#include <algorithm>

namespace controls {
namespace {

bool MatchesPattern(const QString& name, QString pattern) {
    while (pattern.endsWith(QLatin1Char(' ')))
        pattern.chop(1);
    if (pattern.isEmpty()) return false;
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) return true;
    const QString rx = QRegularExpression::wildcardToRegularExpression(
        pattern, QRegularExpression::UnanchoredWildcardConversion);
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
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

} // namespace

bool MatchesMask(const QString& fileName, const QString& mask) {
    const QStringList patterns = mask.split(QLatin1Char(';'));
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const QString& p) { return MatchesPattern(fileName, p); });
}

// ---- FileList --------------------------------------------------------------------------

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new RowHeight(this, kItemHeight));
}

void FileList::setDirectory(const QString& directory) {
    directory_ = directory;
    refresh();
}

void FileList::setMask(const QString& mask) {
    mask_ = mask;
    refresh();
}

void FileList::refresh() {
    clear();
    if (directory_.isEmpty()) return;
    const QDir dir(directory_);
    QStringList names;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System,
                                                   QDir::Name | QDir::IgnoreCase)) {
        if (MatchesMask(info.fileName(), mask_)) names << info.fileName();
    }
    addItems(names);
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    if (!item || !item->isSelected() || directory_.isEmpty()) return {};
    return QDir(directory_).filePath(item->text());
}

void FileList::takeOver(const FileList& other, const QString& fullPath) {
    directory_ = other.directory_;
    mask_ = other.mask_;
    clear();
    for (int i = 0; i < other.count(); ++i)
        addItem(other.item(i)->text());
    const QString name = QFileInfo(fullPath).fileName();
    const auto found = findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) {
        setCurrentItem(found.first());
    } else { // the file vanished from the listing: keep its path all the same
        directory_ = QFileInfo(fullPath).absolutePath();
        addItem(name);
        setCurrentRow(count() - 1);
    }
}

void FileList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (itemAt(event->position().toPoint())) emit doubleClicked();
}

// ---- DirectoryList -----------------------------------------------------------------------

DirectoryList::DirectoryList(QWidget* parent, QLabel* label, FileList* files)
    : QListWidget(parent), label_(label), files_(files) {
    setUniformItemSizes(true);
    setItemDelegate(new RowHeight(this, kItemHeight));
    directory_ = QDir::currentPath();
    rebuild();
    updateLabel();
    files_->setDirectory(directory_);
}

void DirectoryList::setDirectory(const QString& path) {
    QFileInfo info(QDir(directory_).absoluteFilePath(path));
    if (!info.exists() || !info.isDir())
        throw VclError(QStringLiteral("Cannot open the folder %1: it does not exist").arg(path));
    const QString target = info.canonicalFilePath();
    if (!QDir(target).isReadable() || !QDir::setCurrent(target))
        throw VclError(QStringLiteral("Cannot open the folder %1: access denied").arg(path));
    directory_ = target;
    rebuild();
    updateLabel();
    files_->setDirectory(directory_);
    emit changed();
}

void DirectoryList::rebuild() {
    clear();
    // The chain from the root down to the current folder, then its subfolders.
    QStringList chain;
    QDir dir(directory_);
    chain.prepend(dir.absolutePath());
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    int depth = 0;
    for (const QString& folder : chain) {
        const QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QStringList subs =
        QDir(directory_)
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subs) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, this);
        item->setData(Qt::UserRole, QDir(directory_).filePath(sub));
    }
}

void DirectoryList::updateLabel() {
    if (!label_) return;
    const QFontMetrics fm(label_->font());
    label_->setText(fm.elidedText(directory_, Qt::ElideMiddle, label_->width()));
    label_->setToolTip(directory_);
}

void DirectoryList::enter(const QListWidgetItem* item) {
    const QString path = item->data(Qt::UserRole).toString();
    RunHandler([&] { setDirectory(path); });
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

// ---- DriveCombo -----------------------------------------------------------------------

DriveCombo::DriveCombo(QWidget* parent, DirectoryList* directories)
    : QComboBox(parent), directories_(directories) {
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        if (!volume.device().startsWith("/dev/")) continue; // real file systems only
        if (!roots.contains(volume.rootPath())) roots << volume.rootPath();
    }
    std::sort(roots.begin() + 1, roots.end());
    addItems(roots);
    showDriveOf(directories_->directory());
    connect(directories_, &DirectoryList::changed, this,
            [this] { showDriveOf(directories_->directory()); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString root = itemText(index);
        RunHandler([&] { directories_->setDirectory(root); });
        showDriveOf(directories_->directory());
    });
}

void DriveCombo::showDriveOf(const QString& path) {
    const QString root = QStorageInfo(path).rootPath();
    int index = findText(root);
    if (index < 0) index = 0;
    setCurrentIndex(index);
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
