// SPDX-License-Identifier: MIT
// The main window's layout, start-up, menu and mouse-over texts.
#include "MainForm.h"

#include "controls/Accessible.h"
#include "controls/ErrorBox.h"
#include "controls/FolderEntries.h"
#include "controls/Folders.h"
#include "controls/Fonts.h"
#include "controls/MouseMove.h"
#include "controls/Pictures.h"
#include "controls/Place.h"
#include "controls/SaveBrowser.h"
#include "controls/VEdit.h"
#include "controls/VPanel.h"
#include "controls/VStatusBar.h"
#include "controls/VUpDown.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ReadmeForm.h"
#include "savefile/Backups.h"
#include "savefile/Creatures.h"
#include "sound/Settings.h"
#include "sound/SetupFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>

using controls::Bevel;
using controls::RunHandler;

const QString TMainForm::kNoFileTitle = QStringLiteral(" Heroes II Valmora (No File)");
const QString TMainForm::kModified = QStringLiteral("Modified: Yes");
const QString TMainForm::kNotModified = QStringLiteral("Modified: No");
const QString TMainForm::kDefaultHint = QStringLiteral(
    "Heroes of Might and Magic II Valmora from Kaarnikka Software. This program goes for free!");
const QString TMainForm::kFileHint = QStringLiteral("Choose the file you wish to modify");
const QString TMainForm::kDirectoryHint = QStringLiteral(
    "Choose the directory which contains your saves. (For example C:\\GAMES\\HEROES2\\GAMES)");

using controls::Place;

namespace {

QComboBox* MakeList(QWidget* parent) {
    auto* list = new controls::VList(parent);
    list->setEditable(false);
    list->setMaxVisibleItems(16);
    return list;
}

controls::VEdit* MakeNumberEdit(QWidget* parent, int maxTyped) {
    auto* edit = new controls::VEdit(parent);
    edit->setMaxTypedLength(maxTyped);
    edit->setText(QStringLiteral("0"));
    edit->setEnabled(false);
    return edit;
}

// A push button that shows its underlined letter but leaves the shortcut to the menu,
// since two owners of one Alt key would make Qt run neither. Enter presses it when it has
// the focus, as Space does (outside a dialog that is all Qt's auto-default does).
QPushButton* MakeButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setShortcut(QKeySequence());
    button->setAutoDefault(true);
    return button;
}

// The free font that stands in for the old one is a little wider: a list whose widest item
// would not show whole in its fixed width is set a few per cent tighter. Returns the font set.
QFont TightenToFit(QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    // The shown item is drawn a pixel inside each side of the edit field.
    const int room =
        list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .width() -
        2;
    QFont font = list->font();
    // Letter spacing in per cent scales every text alike, so only the texts that are nearly
    // the widest at full spacing can be the widest at a tighter one: those few are measured
    // again, not the whole list.
    QStringList candidates;
    {
        const QFontMetrics metrics(font);
        std::vector<int> widths;
        for (int i = 0; i < list->count(); ++i)
            widths.push_back(metrics.horizontalAdvance(list->itemText(i)));
        const int most = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        for (int i = 0; i < list->count(); ++i)
            if (widths[std::size_t(i)] + 4 >= most) candidates << list->itemText(i);
    }
    auto widest = [&] {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QString& text : candidates)
            width = std::max(width, metrics.horizontalAdvance(text));
        return width;
    };
    for (int spacing = 99; spacing >= 88 && widest() > room; --spacing)
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    list->setFont(font);
    return font;
}

// A caption panel grows to its caption, up to the control beside it.
void FitCaption(controls::VPanel* panel, int right) {
    const int margins = panel->width() - panel->captionRect().width();
    const int needed = QFontMetrics(panel->font()).horizontalAdvance(panel->caption()) + margins;
    panel->resize(std::clamp(needed, panel->width(), right - panel->x()), panel->height());
}

} // namespace

TMainForm::TMainForm(AppForms& forms)
    : QMainWindow(nullptr), forms_(forms), saveWatcher_(new QFileSystemWatcher(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(controls::WindowIcon());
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

void TMainForm::buildMenu() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    settingsItem_ = fileMenu_->addAction(QStringLiteral("Se&ttings"));
    settingsItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    saveChangesItem_ = fileMenu_->addAction(QStringLiteral("&Save changes"));
    saveChangesItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    saveChangesItem_->setEnabled(false);
    abandonChangesItem_ = fileMenu_->addAction(QStringLiteral("&Abandon changes"));
    abandonChangesItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    abandonChangesItem_->setEnabled(false);
    detailsItem_ = fileMenu_->addAction(QStringLiteral("Hero &details..."));
    detailsItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    detailsItem_->setEnabled(false);
    kingdomsItem_ = fileMenu_->addAction(QStringLiteral("&Kingdoms..."));
    kingdomsItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    kingdomsItem_->setEnabled(false);
    townsItem_ = fileMenu_->addAction(QStringLiteral("T&owns..."));
    townsItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
    townsItem_->setEnabled(false);
    backupsItem_ = fileMenu_->addAction(QStringLiteral("&Backups..."));
    backupsItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C)); // B is the spell book's
    backupsItem_->setEnabled(false);
    fileMenu_->addSeparator();
    quitItem_ = fileMenu_->addAction(QStringLiteral("&Quit"));
    quitItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));

    informationMenu_ = menuBar()->addMenu(QStringLiteral("&Information"));
    aboutEditorItem_ = informationMenu_->addAction(QStringLiteral("About &Editor"));
    aboutEditorItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
    aboutMakersItem_ = informationMenu_->addAction(QStringLiteral("&Kaarnikka Software"));
    aboutMakersItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_M));
    readmeItem_ = informationMenu_->addAction(QStringLiteral("&View Readme.txt"));
    readmeItem_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));

    // The button's caption has no letter to spare: the spell book's key lives here.
    spellBookKey_ = new QAction(QStringLiteral("Spell book"), this);
    spellBookKey_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    spellBookKey_->setEnabled(false);

    // The shortcuts work while the menus are closed, as the old menu's did.
    for (QAction* a : {settingsItem_, saveChangesItem_, abandonChangesItem_, detailsItem_,
                       kingdomsItem_, townsItem_, backupsItem_, quitItem_, aboutEditorItem_,
                       aboutMakersItem_, readmeItem_, spellBookKey_}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
}

void TMainForm::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    QWidget* c = client_;

    menuRule_ = Place(new controls::VPanel(c, Bevel::Lowered), 0, 0, 593, 2);

    browserPanel_ = Place(new controls::VPanel(c, Bevel::Raised), 8, 8, 337, 153);
    folderLabel_ = Place(new QLabel(browserPanel_), 16 - 8, 40 - 8, 175, 13);
    saveList_ = new controls::FileList(c);
    fileFilter_ =
        Place(new controls::FilterCombo(
                  c, saveList_,
                  {{QStringLiteral("All Heroes 2 save files"), QStringLiteral("*.gm?;*.gx? ")},
                   {QStringLiteral("All files (*.*)"), QStringLiteral("*.*")},
                   {QStringLiteral("Original saves (*.gm*)"), QStringLiteral("*.gm?")},
                   {QStringLiteral("Expans. saves (*.gx*)"), QStringLiteral("*.gx?")}}),
              210, 16, 129, 21);
    TightenToFit(fileFilter_);
    // The directory list reads the start folder once, into both lists, after the filter's
    // mask is set.
    folderList_ = new controls::DirectoryList(c, folderLabel_, saveList_);
    driveList_ = Place(new controls::DriveCombo(c, folderList_), 16, 16, 177, 22);
    driveList_->setFont(controls::SansSerifFont(13));
    Place(folderList_, 16, 56, 177, 97);
    Place(saveList_, 209, 42, 130, 115);
    openSave_ = Place(new controls::FileList(c), 280, 8, 145, 33);
    openSave_->setVisible(false);
    startFolderLabel_ = Place(new QLabel(c), 8, 160, 577, 17);
    startFolderLabel_->setVisible(false);

    bannerPanel_ = Place(new controls::VPanel(c, Bevel::Raised), 352, 8, 233, 153);
    banner_ = Place(new QLabel(bannerPanel_), 7, 7, 218, 139);
    banner_->setPixmap(controls::Picture(QStringLiteral("banner2"), QSize(218, 150)));
    banner_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    heroPanel_ = Place(new controls::VPanel(c, Bevel::Raised), 6, 178, 339, 167);
    heroList_ = Place(MakeList(c), 16, 187, 121, 21);
    heroList_->setEnabled(false);
    shownHeroList_ = Place(MakeList(c), 16, 187, 121, 21);
    shownHeroList_->setVisible(false);

    const std::array<QString, 4> skillCaptions{
        QStringLiteral("Attack:"), QStringLiteral("Defence:"), QStringLiteral("Spell Power:"),
        QStringLiteral("Knowledge:")};
    const std::array<int, 4> captionTops{218, 249, 280, 314};
    const std::array<int, 4> skillTops{217, 248, 280, 312};
    std::array<controls::VPanel*, 4> captions{};
    for (int i = 0; i < 4; ++i) {
        captions[i] = Place(
            new controls::VPanel(c, Bevel::None, Bevel::None, skillCaptions[i], Qt::AlignLeft), 16,
            captionTops[i], 65, 17);
        auto* edit = Place(MakeNumberEdit(c, 2), 96, skillTops[i], 25, 21);
        FitCaption(captions[i], edit->x());
        auto* spinner = Place(new controls::VUpDown(c, edit, 0, 99), 121, skillTops[i], 15, 21);
        spinner->setEnabled(false);
        skills_[i] = {edit, spinner};
    }

    const std::array<int, 5> armyTops{187, 217, 248, 280, 312};
    const std::array<int, 5> countLefts{291, 290, 290, 290, 290};
    const std::array<int, 5> countWidths{33, 34, 33, 33, 33};
    const std::array<int, 5> spinnerLefts{324, 324, 323, 323, 323};
    QStringList creatures;
    for (const auto& creature : savefile::kCreatures)
        creatures << QString::fromLatin1(creature.name);
    // The five lists hold the same names in the same width: the first one's fitted font
    // serves them all, measured once.
    QFont armyFont;
    for (int i = 0; i < 5; ++i) {
        auto* list = Place(MakeList(c), 160, armyTops[i], 121, 21);
        list->addItems(creatures);
        list->setCurrentIndex(-1);
        list->setEnabled(false);
        if (i == 0)
            armyFont = TightenToFit(list);
        else
            list->setFont(armyFont);
        auto* count = Place(MakeNumberEdit(c, 4), countLefts[i], armyTops[i], countWidths[i], 21);
        auto* spinner =
            Place(new controls::VUpDown(c, count, 0, 9999), spinnerLefts[i], armyTops[i], 15, 21);
        spinner->setEnabled(false);
        army_[i] = {list, count, spinner};
    }

    logoPanel_ = Place(new controls::VPanel(c, Bevel::Raised), 352, 178, 233, 167);
    logo_ = Place(new QLabel(logoPanel_), 7, 7, 218, 153);
    logo_->setPixmap(controls::Picture(QStringLiteral("banner1"), QSize(218, 156)));
    logo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    spellsPanel_ = Place(new controls::VPanel(c, Bevel::Lowered), 6, 350, 139, 33);
    spellsButton_ = Place(MakeButton(c, QStringLiteral("Add / Remove spells")), 13, 354, 124, 25);
    spellsButton_->setEnabled(false);
    changesPanel_ = Place(new controls::VPanel(c, Bevel::Lowered), 304, 350, 281, 33);
    abandonChangesButton_ =
        Place(MakeButton(c, QStringLiteral("&Abandon changes")), 312, 354, 121, 25);
    abandonChangesButton_->setEnabled(false);
    saveChangesButton_ = Place(MakeButton(c, QStringLiteral("&Save changes")), 456, 354, 121, 25);
    saveChangesButton_->setEnabled(false);

    statusLine_ = Place(new controls::VStatusBar(c, {500, 70}), 0, 388, 592, 19);
    statusLine_->setPanelText(0, kDefaultHint);

    // What a screen reader says for each control: the captions are painted, so nothing else
    // ties them to their boxes.
    auto name = [](QWidget* w, const QString& text, const QString& description = {}) {
        w->setAccessibleName(text);
        if (!description.isEmpty()) w->setAccessibleDescription(description);
    };
    name(driveList_, QStringLiteral("Drive"));
    name(folderList_, QStringLiteral("Folders"), QStringLiteral("The folders to browse for saves"));
    name(fileFilter_, QStringLiteral("File type"));
    name(saveList_, QStringLiteral("Saves"),
         QStringLiteral("The saves of the folder; Enter or a double-click opens one"));
    name(openSave_, QStringLiteral("Open save"));
    name(heroList_, QStringLiteral("Hero"));
    name(shownHeroList_, QStringLiteral("Hero shown"));
    const std::array<QString, 4> skillNames{QStringLiteral("Attack"), QStringLiteral("Defence"),
                                            QStringLiteral("Spell power"),
                                            QStringLiteral("Knowledge")};
    for (int i = 0; i < 4; ++i) {
        name(skills_[i].edit, skillNames[i], QStringLiteral("0 to 99"));
        name(skills_[i].spinner, skillNames[i] + QStringLiteral(" arrows"));
        name(skills_[i].spinner->upButton(), skillNames[i] + QStringLiteral(" up"));
        name(skills_[i].spinner->downButton(), skillNames[i] + QStringLiteral(" down"));
    }
    for (int i = 0; i < 5; ++i) {
        const QString slot = QStringLiteral("Army slot %1").arg(i + 1);
        name(army_[i].list, slot + QStringLiteral(" creature"));
        name(army_[i].count, slot + QStringLiteral(" count"), QStringLiteral("0 to 9999"));
        name(army_[i].spinner, slot + QStringLiteral(" count arrows"));
        name(army_[i].spinner->upButton(), slot + QStringLiteral(" count up"));
        name(army_[i].spinner->downButton(), slot + QStringLiteral(" count down"));
    }
    name(spellsButton_, spellsButton_->text(), QStringLiteral("Opens the spell book (Alt+B)"));

    // Tab order: the file list, the hero and its fields, the buttons, then the browser.
    QList<QWidget*> order{saveList_, heroList_};
    for (auto& skill : skills_)
        order << skill.edit;
    for (auto& slot : army_)
        order << slot.list;
    for (auto& slot : army_)
        order << slot.count;
    order << spellsButton_ << abandonChangesButton_ << saveChangesButton_ << driveList_
          << folderList_ << fileFilter_;
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The panels lie under the controls drawn over them.
    for (controls::VPanel* p :
         {browserPanel_, heroPanel_, bannerPanel_, logoPanel_, changesPanel_, spellsPanel_})
        p->lower();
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
