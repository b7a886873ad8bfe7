// SPDX-License-Identifier: MIT
// The main window's start-up, its handlers' bindings and mouse-over texts; its layout and
// menu are the tables of MainFormLayout.cpp.
#include "MainForm.h"

#include "controls/ErrorBox.h"
#include "controls/FolderEntries.h"
#include "controls/Folders.h"
#include "controls/Fonts.h"
#include "controls/MouseMove.h"
#include "controls/SaveBrowser.h"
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
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

using controls::RunHandler;

const QString TMainForm::kNoFileTitle = QStringLiteral(" Heroes II Valmora (No File)");
const QString TMainForm::kModified = QStringLiteral("Modified: Yes");
const QString TMainForm::kNotModified = QStringLiteral("Modified: No");
const QString TMainForm::kDefaultHint = QStringLiteral(
    "Heroes of Might and Magic II Valmora from Kaarnikka Software. This program goes for free!");
const QString TMainForm::kFileHint = QStringLiteral("Choose the file you wish to modify");
const QString TMainForm::kDirectoryHint = QStringLiteral(
    "Choose the directory which contains your saves. (For example C:\\GAMES\\HEROES2\\GAMES)");

TMainForm::TMainForm(AppForms& forms)
    : QMainWindow(nullptr), forms_(forms), saveWatcher_(new QFileSystemWatcher(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(controls::SansSerifFont(11));
    buildMenu();
    buildControls();
    bindHandlers();
    connect(saveWatcher_, &QFileSystemWatcher::fileChanged, this, &TMainForm::onSaveFileChanged);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    qApp->installEventFilter(this);
    onCreate();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
}

QString TMainForm::BrowsingFolder() const {
    return folderList_->directory();
}

QByteArray TMainForm::NativeStartFolder() const {
    return startFolder_;
}

QByteArray TMainForm::NativeBrowsingFolder() const {
    return folderList_->nativeDirectory();
}

void TMainForm::bindHandlers() {
    auto handle = [](auto fn) { return [fn] { RunHandler(fn); }; };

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
    connect(heroList_, &QComboBox::activated, this, handle([this] { onHeroChange(); }));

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
    for (QWidget* w : std::initializer_list<QWidget*>{client_, browserPanel_, heroPanel_,
                                                      bannerPanel_, banner_, logoPanel_, logo_})
        controls::OnMouseMove(w, [this] { onFormHover(); });
}

void TMainForm::onCreate() {
    startFolder_ = folderList_->nativeDirectory();
    startFolderLabel_->setText(folderList_->directory());
    // Held as an absolute path: the working folder follows the browsing folder from now on.
    // Made from the folder's bytes, not its readable name, which need not lead back to it.
    savefile::SetBackupFolder(
        controls::JoinPath(startFolder_, savefile::kBackupFolderName).toStdString());
    setWindowTitle(kNoFileTitle);

    const std::string folder = sound::setupfile::ReadSaveFolder(sound::setupfile::kFileName);
    if (folder.empty()) return;
    // A folder that cannot be entered is reported; start-up goes on where the browser is.
    // The stored bytes name the folder as they are, whether or not they are UTF-8.
    RunHandler([&] { folderList_->setNativeDirectory(QByteArray::fromStdString(folder)); });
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
    statusLine_->setPanelText(0, kFileHint);
}

void TMainForm::onFolderListHover() {
    statusLine_->setPanelText(0, kDirectoryHint);
}

void TMainForm::onFormHover() {
    statusLine_->setPanelText(0, kDefaultHint);
}

void TMainForm::ShowMessage(const QString& text) {
    lastMessageAt_ = QDateTime::currentDateTimeUtc();
    statusLine_->setPanelText(0, text);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // An Alt+letter that no enabled menu entry took does nothing; it must not type.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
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
    if (forms_.endProgram) forms_.endProgram();
}
