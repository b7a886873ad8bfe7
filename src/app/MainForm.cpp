// SPDX-License-Identifier: MIT
// The main window's start-up, its handlers' bindings and mouse-over texts; its layout and
// menu are the tables of MainFormLayout.cpp.
#include "MainForm.h"

#include "RecentSaves.h"
#include "controls/ErrorBox.h"
#include "controls/FolderEntries.h"
#include "controls/Folders.h"
#include "controls/Fonts.h"
#include "controls/MouseMove.h"
#include "controls/SaveBrowser.h"
#include "controls/Translate.h"
#include "controls/VEdit.h"
#include "controls/VPanel.h"
#include "controls/VStatusBar.h"
#include "controls/VUpDown.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "savefile/Backups.h"
#include "sound/Settings.h"
#include "sound/SetupFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using controls::RunHandler;

// QT_TRANSLATE_NOOP only marks a text for the translators; the constant keeps the English words.
// They are translated where they are shown, by Translated() with the same "TMainForm" context, so
// a changed context or text no longer finds its translation.
const QString TMainForm::kNoFileTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", " Heroes II Valmora (No File)"));
const QString TMainForm::kModified =
    QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", "Modified: Yes"));
const QString TMainForm::kNotModified =
    QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", "Modified: No"));
const QString TMainForm::kDefaultHint = QStringLiteral(QT_TRANSLATE_NOOP(
    "TMainForm",
    "Heroes of Might and Magic II Valmora from Kaarnikka Software. This program goes for free!"));
const QString TMainForm::kFileHint =
    QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", "Choose the file you wish to modify"));
const QString TMainForm::kDirectoryHint = QStringLiteral(QT_TRANSLATE_NOOP(
    "TMainForm",
    "Choose the directory which contains your saves. (For example C:\\GAMES\\HEROES2\\GAMES)"));

// The order matters: the menu and controls must exist before bindHandlers connects them, and the
// handlers must be bound before onCreate, whose change of folder may already run onFolderChange
// and so resetToNoFile, which touches nearly every control.
TMainForm::TMainForm(AppForms& forms)
    : QMainWindow(nullptr), forms_(forms), saveWatcher_(new QFileSystemWatcher(this)) {
    setObjectName(QStringLiteral("MainForm"));
    // CustomizeWindowHint drops the default title bar buttons, so only those listed here appear.
    // There is no maximize button, which agrees with the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(controls::SansSerifFont(11));
    buildMenu();
    buildControls();
    bindHandlers();
    connect(saveWatcher_, &QFileSystemWatcher::fileChanged, this, &TMainForm::onSaveFileChanged);
    setCentralWidget(client_);
    setAcceptDrops(true); // a save dropped on the window opens
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Installed on the application, the filter sees the events of every widget, dialogs included.
    // That is why eventFilter tests for this window each time.
    qApp->installEventFilter(this);
    onCreate();
}

TMainForm::~TMainForm() {
    // Taken off before the base class deletes the child widgets, so that none of their last events
    // is filtered through a window already half gone.
    qApp->removeEventFilter(this);
}

QString TMainForm::BrowsingFolder() const {
    return folderList_->directory();
}

// Set once in onCreate and unchanged while the user browses; empty before that.
QByteArray TMainForm::NativeStartFolder() const {
    return startFolder_;
}

QByteArray TMainForm::NativeBrowsingFolder() const {
    return folderList_->nativeDirectory();
}

void TMainForm::bindHandlers() {
    // Wraps a handler in RunHandler and takes no arguments, so that it fits signals which carry
    // some, such as the checked state of triggered.
    auto handle = [](auto fn) { return [fn] { RunHandler(fn); }; };

    connect(openItem_, &QAction::triggered, this, handle([this] { onOpen(); }));
    connect(recentMenu_, &QMenu::aboutToShow, this, handle([this] { onRecentMenuShow(); }));
    connect(undoItem_, &QAction::triggered, this, handle([this] { onUndo(); }));
    connect(redoItem_, &QAction::triggered, this, handle([this] { onRedo(); }));
    connect(settingsItem_, &QAction::triggered, this, handle([this] { onSettings(); }));
    connect(saveChangesItem_, &QAction::triggered, this, handle([this] { onSaveChanges(); }));
    connect(abandonChangesItem_, &QAction::triggered, this, handle([this] { onAbandonChanges(); }));
    connect(detailsItem_, &QAction::triggered, this, handle([this] { onDetails(); }));
    connect(kingdomsItem_, &QAction::triggered, this, handle([this] { onKingdoms(); }));
    connect(townsItem_, &QAction::triggered, this, handle([this] { onTowns(); }));
    connect(backupsItem_, &QAction::triggered, this, handle([this] { onBackups(); }));
    connect(worldMapItem_, &QAction::triggered, this, handle([this] { onWorldMap(); }));
    connect(quitItem_, &QAction::triggered, this, handle([this] { onQuit(); }));
    connect(aboutEditorItem_, &QAction::triggered, this, handle([this] { onAboutEditor(); }));
    connect(aboutMakersItem_, &QAction::triggered, this, handle([this] { onAboutMakers(); }));
    connect(readmeItem_, &QAction::triggered, this, handle([this] { onReadme(); }));
    connect(saveChangesButton_, &QPushButton::clicked, this, handle([this] { onSaveChanges(); }));
    connect(abandonChangesButton_, &QPushButton::clicked, this,
            handle([this] { onAbandonChanges(); }));
    connect(spellsButton_, &QPushButton::clicked, this, handle([this] { onSpells(); }));
    connect(spellBookKey_, &QAction::triggered, this, handle([this] { onSpells(); }));

    connect(folderList_, &controls::DirectoryList::changed, this,
            handle([this] { onFolderChange(); }));
    connect(saveList_, &controls::FileList::doubleClicked, this,
            handle([this] { onSaveListDoubleClick(); }));
    // activated comes only from the user's own choice, not from setCurrentIndex, so filling the
    // list in showHeroNames or reopenSave does not run onHeroChange.
    connect(heroList_, &QComboBox::activated, this, handle([this] { onHeroChange(); }));

    // The index is captured by value, so each connection keeps its own number after the loop has
    // ended. The spinners pass none: all nine share onSpinnerClick.
    for (int i = 0; i < 4; ++i) {
        connect(skills_[i].edit, &controls::VEdit::changed, this,
                handle([this, i] { onSkillChange(i); }));
        connect(skills_[i].edit, &controls::VEdit::exited, this,
                handle([this, i] { onSkillExit(i); }));
        connect(skills_[i].spinner, &controls::VUpDown::clicked, this,
                handle([this] { onSpinnerClick(); }));
    }
    for (int i = 0; i < 5; ++i) {
        connect(army_[i].count, &controls::VEdit::changed, this,
                handle([this, i] { onCountChange(i); }));
        connect(army_[i].count, &controls::VEdit::exited, this,
                handle([this, i] { onCountExit(i); }));
        connect(army_[i].list, &QComboBox::activated, this,
                handle([this, i] { onCreatureChange(i); }));
        connect(army_[i].spinner, &controls::VUpDown::clicked, this,
                handle([this] { onSpinnerClick(); }));
    }

    controls::OnMouseMove(saveList_, [this] { onSaveListHover(); });
    controls::OnMouseMove(folderList_, [this] { onFolderListHover(); });
    // These bring the default hint back. The status bar gets no signal when the mouse leaves a
    // list, so without them the list's hint would stay.
    for (QWidget* w : std::initializer_list<QWidget*>{client_, browserPanel_, heroPanel_,
                                                      bannerPanel_, banner_, logoPanel_, logo_})
        controls::OnMouseMove(w, [this] { onFormHover(); });
}

void TMainForm::onCreate() {
    // Must come before the stored folder is entered below: from then on the list names the browsed
    // folder, and the recent saves and backups would be sought there.
    startFolder_ = folderList_->nativeDirectory();
    startFolderLabel_->setText(folderList_->directory());
    // Held as an absolute path: the working folder follows the browsing folder from now on.
    // Made from the folder's bytes, not its readable name, which need not lead back to it.
    savefile::SetBackupFolder(
        controls::JoinPath(startFolder_, savefile::kBackupFolderName).toStdString());
    setWindowTitle(controls::Translated("TMainForm", kNoFileTitle));

    // Read before the browser moves, since the working folder follows it and a relative name would
    // then lead elsewhere.
    const std::string folder = sound::setupfile::ReadSaveFolder(sound::setupfile::kFileName);
    if (folder.empty()) return;
    // A folder that cannot be entered is reported; start-up goes on where the browser is.
    // The stored bytes name the folder as they are, whether or not they are UTF-8.
    RunHandler([&] { folderList_->setNativeDirectory(QByteArray::fromStdString(folder)); });
}

void TMainForm::onOpen() {
    const QString folder = BrowsingFolder();
    // The desktop's own dialog (through its portal where there is one), on the browsed folder.
    const QString path =
        forms_.pickSave
            ? forms_.pickSave(folder)
            : QFileDialog::getOpenFileName(this, tr("Open a save"), folder,
                                           tr("Heroes II saves (*.gm? *.gx? *.GM? *.GX?);;"
                                              "All files (*)"));
    // An empty path means the dialog was cancelled; the open save and its edits stay as they are.
    if (path.isEmpty()) return;
    // Made absolute, so it no longer depends on the working folder, and given as the file system's
    // bytes. From "/saves/GAME1.GM1" openNamedSave enters "/saves" and selects "GAME1.GM1".
    openNamedSave(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
}

void TMainForm::onRecentMenuShow() {
    // Read as the menu opens, so start-up reads nothing more and another run's saves show.
    recentMenu_->clear();
    const QList<QByteArray> saves =
        recentsaves::Read(controls::JoinPath(startFolder_, recentsaves::kFileName));
    if (saves.isEmpty()) recentMenu_->addAction(tr("No saves opened yet"))->setEnabled(false);
    for (int i = 0; i < saves.size(); ++i) {
        QString text = QFile::decodeName(saves[i]);
        // A single & in a menu text marks the access key: "A&B.GM1" would show as "AB.GM1".
        // Doubled, it shows as itself.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the access key, so the first entry opens with 1. The path is filled in
        // last, so a "%1" within a file's name is left alone.
        QAction* entry = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(text));
        // The path is copied into the handler, because the list it comes from is gone when an
        // entry is chosen. clear() deletes these entries and their connections at the next
        // opening.
        connect(entry, &QAction::triggered, this,
                [this, path = saves[i]] { RunHandler([&] { onRecentSave(path); }); });
    }
}

void TMainForm::onRecentSave(const QByteArray& path) {
    // A save deleted since it was listed fails at the stat in openNamedSave: a message appears and
    // the browser stays where it was.
    openNamedSave(path);
}

void TMainForm::rememberOpenSave() {
    // Called at the end of onSaveListDoubleClick, through which the menu, a drop and the recent
    // list also open a save, so one that could not be read is not listed. The file is read afresh,
    // which keeps entries another run has added.
    const QByteArray file = controls::JoinPath(startFolder_, recentsaves::kFileName);
    // The list is a convenience: a start folder that cannot hold it changes nothing else.
    (void)recentsaves::Write(file,
                             recentsaves::With(recentsaves::Read(file), openSave_->filePath()));
}

// Only a drag of one local file is taken: that is a save to open.
static QByteArray DroppedFile(const QMimeData* data) {
    // The empty result is the refusal the callers test for: no data, no URL, or two files at once.
    // Whether the file exists and is a save is settled later, in openNamedSave and
    // onSaveListDoubleClick.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    return QFile::encodeName(QFileInfo(url.toLocalFile()).absoluteFilePath());
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Refusing the entering drag here also means that Qt offers this window neither its moves nor
    // its drop.
    if (DroppedFile(event->mimeData()).isEmpty()) return event->ignore();
    event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedFile(event->mimeData()).isEmpty()) return event->ignore();
    event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QByteArray path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return event->ignore();
    event->acceptProposedAction();
    // Qt calls this function directly and not through a binding of bindHandlers, so it needs its
    // own RunHandler.
    RunHandler([&] { onDrop(path); });
}

void TMainForm::onDrop(const QByteArray& path) {
    openNamedSave(path);
}

void TMainForm::onSettings() {
    forms_.Settings->showModal();
}

void TMainForm::onQuit() {
    forms_.QuitPrompt->showModal();
}

void TMainForm::onAboutEditor() {
    forms_.AboutEditor->showModal();
}

void TMainForm::onAboutMakers() {
    forms_.AboutMakers->showModal();
}

void TMainForm::onReadme() {
    forms_.ReadmeForm->showModal();
}

void TMainForm::onSaveListHover() {
    // The hints are set without ShowMessage, so that moving the mouse does not renew
    // lastMessageAt_.
    statusLine_->setPanelText(0, controls::Translated("TMainForm", kFileHint));
}

void TMainForm::onFolderListHover() {
    statusLine_->setPanelText(0, controls::Translated("TMainForm", kDirectoryHint));
}

void TMainForm::onFormHover() {
    statusLine_->setPanelText(0, controls::Translated("TMainForm", kDefaultHint));
}

void TMainForm::ShowMessage(const QString& text) {
    lastMessageAt_ = QDateTime::currentDateTimeUtc();
    statusLine_->setPanelText(0, text);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // A save dragged over a box of the window opens as one dropped beside it; the box would
    // take its path as text.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
        event->type() == QEvent::Drop) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The cast holds for all three event types, since Qt derives the drag enter and move
        // events from QDropEvent.
        auto* drop = static_cast<QDropEvent*>(event);
        // The window's own drag events are left out here; they reach dragEnterEvent, dragMoveEvent
        // and dropEvent in the usual way.
        if (widget && widget != this && widget->window() == this &&
            !DroppedFile(drop->mimeData()).isEmpty()) {
            if (event->type() == QEvent::Drop)
                dropEvent(drop);
            else
                drop->acceptProposedAction();
            return true;
        }
    }
    // Undo and redo in a box of this window step the window's edits, not the box's own text:
    // the box must neither claim the keys before the menu nor act on them itself.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget != this && widget->window() == this &&
            (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))) {
            // The key press arrives when no shortcut took the key, for instance while the undo
            // entry is disabled. Stopping it keeps the box from undoing its own text.
            if (event->type() == QEvent::KeyPress) return true;
            // An ignored override lets Qt go on to the shortcuts, where the menu entry takes the
            // key; returning true keeps the box from accepting it first.
            event->ignore();
            return true;
        }
    }
    // An Alt+letter that no enabled menu entry took does nothing; it must not type.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Alt+B while no save is open ends here, because spellBookKey_ is then disabled. Ctrl+Alt
        // passes, since some platforms report AltGr that way and it types characters; Alt+F4
        // passes because F4 is no letter.
        if (widget && widget->window() == this && (key->modifiers() & Qt::AltModifier) &&
            !(key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A &&
            key->key() <= Qt::Key_Z)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, without asking.
    event->accept();
    // The hook may be unset; then the window just closes.
    if (forms_.endProgram) forms_.endProgram();
}
