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
#include <QFileSystemWatcher>
#include <QFile>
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
    : QMainWindow(nullptr), forms_(forms), entry_(forms.MainForm, this),
      saveWatcher_(new QFileSystemWatcher(this)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(controls::WindowIcon());
    setFont(controls::SansSerifFont(11));
    buildMenu();
    buildControls();
    bindHandlers();
    connect(saveWatcher_, &QFileSystemWatcher::fileChanged, this, &TMainForm::SaveFileChanged);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    qApp->installEventFilter(this);
    FormCreate();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
}

QString TMainForm::BrowsingFolder() const {
    return Hakemistot->directory();
}

QByteArray TMainForm::NativeStartFolder() const {
    return startFolder_;
}

QByteArray TMainForm::NativeBrowsingFolder() const {
    return Hakemistot->nativeDirectory();
}

void TMainForm::buildMenu() {
    Yleista = menuBar()->addMenu(QStringLiteral("&File"));
    Asetukset = Yleista->addAction(QStringLiteral("Se&ttings"));
    Asetukset->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    Tallenna2 = Yleista->addAction(QStringLiteral("&Save changes"));
    Tallenna2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    Tallenna2->setEnabled(false);
    Hylkaa2 = Yleista->addAction(QStringLiteral("&Abandon changes"));
    Hylkaa2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    Hylkaa2->setEnabled(false);
    DetailsItem = Yleista->addAction(QStringLiteral("Hero &details..."));
    DetailsItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    DetailsItem->setEnabled(false);
    KingdomsItem = Yleista->addAction(QStringLiteral("&Kingdoms..."));
    KingdomsItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    KingdomsItem->setEnabled(false);
    TownsItem = Yleista->addAction(QStringLiteral("T&owns..."));
    TownsItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
    TownsItem->setEnabled(false);
    BackupsItem = Yleista->addAction(QStringLiteral("&Backups..."));
    BackupsItem->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C)); // B is the spell book's
    BackupsItem->setEnabled(false);
    Yleista->addSeparator();
    Lopetus = Yleista->addAction(QStringLiteral("&Quit"));
    Lopetus->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));

    Tietoja = menuBar()->addMenu(QStringLiteral("&Information"));
    Editorista = Tietoja->addAction(QStringLiteral("About &Editor"));
    Editorista->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
    KaarnikkaSoftwaresta = Tietoja->addAction(QStringLiteral("&Kaarnikka Software"));
    KaarnikkaSoftwaresta->setShortcut(QKeySequence(Qt::ALT | Qt::Key_M));
    Readme = Tietoja->addAction(QStringLiteral("&View Readme.txt"));
    Readme->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));

    // The button's caption has no letter to spare: the spell book's key lives here.
    SpellBookKey = new QAction(QStringLiteral("Spell book"), this);
    SpellBookKey->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    SpellBookKey->setEnabled(false);

    // The shortcuts work while the menus are closed, as the old menu's did.
    for (QAction* a : {Asetukset, Tallenna2, Hylkaa2, DetailsItem, KingdomsItem, TownsItem,
                       BackupsItem, Lopetus, Editorista, KaarnikkaSoftwaresta, Readme, SpellBookKey}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
}

void TMainForm::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    QWidget* c = client_;

    Panel10 = Place(new controls::VPanel(c, Bevel::Lowered), 0, 0, 593, 2);

    Panel1 = Place(new controls::VPanel(c, Bevel::Raised), 8, 8, 337, 153);
    Hakemisto = Place(new QLabel(Panel1), 16 - 8, 40 - 8, 175, 13);
    RealTiedostolista = new controls::FileList(c);
    Tiedostofiltteri =
        Place(new controls::FilterCombo(
                  c, RealTiedostolista,
                  {{QStringLiteral("All Heroes 2 save files"), QStringLiteral("*.gm?;*.gx? ")},
                   {QStringLiteral("All files (*.*)"), QStringLiteral("*.*")},
                   {QStringLiteral("Original saves (*.gm*)"), QStringLiteral("*.gm?")},
                   {QStringLiteral("Expans. saves (*.gx*)"), QStringLiteral("*.gx?")}}),
              210, 16, 129, 21);
    TightenToFit(Tiedostofiltteri);
    // The directory list reads the start folder once, into both lists, after the filter's
    // mask is set.
    Hakemistot = new controls::DirectoryList(c, Hakemisto, RealTiedostolista);
    Asemanvalitsija = Place(new controls::DriveCombo(c, Hakemistot), 16, 16, 177, 22);
    Asemanvalitsija->setFont(controls::SansSerifFont(13));
    Place(Hakemistot, 16, 56, 177, 97);
    Place(RealTiedostolista, 209, 42, 130, 115);
    Tiedostolista = Place(new controls::FileList(c), 280, 8, 145, 33);
    Tiedostolista->setVisible(false);
    Label1 = Place(new QLabel(c), 8, 160, 577, 17);
    Label1->setVisible(false);

    Panel3 = Place(new controls::VPanel(c, Bevel::Raised), 352, 8, 233, 153);
    Image2 = Place(new QLabel(Panel3), 7, 7, 218, 139);
    Image2->setPixmap(controls::Picture(QStringLiteral("banner2"), QSize(218, 150)));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Panel2 = Place(new controls::VPanel(c, Bevel::Raised), 6, 178, 339, 167);
    Sankari = Place(MakeList(c), 16, 187, 121, 21);
    Sankari->setEnabled(false);
    PiiloSankari = Place(MakeList(c), 16, 187, 121, 21);
    PiiloSankari->setVisible(false);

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
        skills[i] = {edit, spinner};
    }
    Panel4 = captions[0];
    Panel5 = captions[1];
    Panel6 = captions[2];
    Panel7 = captions[3];
    Attack = skills[0].edit;
    Defence = skills[1].edit;
    SpellPower = skills[2].edit;
    Knowledge = skills[3].edit;
    Hymuuttaja = skills[0].spinner;
    Pumuuttaja = skills[1].spinner;
    Tamuuttaja = skills[2].spinner;
    Timuuttaja = skills[3].spinner;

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
        army[i] = {list, count, spinner};
    }
    Armeija1 = army[0].list;
    Armeija2 = army[1].list;
    Armeija3 = army[2].list;
    Armeija4 = army[3].list;
    Armeija5 = army[4].list;
    A1muuttuja = army[0].count;
    A2muuttuja = army[1].count;
    A3muuttuja = army[2].count;
    A4muuttuja = army[3].count;
    A5muuttuja = army[4].count;
    Ar1muuttaja = army[0].spinner;
    Ar2muuttaja = army[1].spinner;
    Ar3muuttaja = army[2].spinner;
    Ar4muuttaja = army[3].spinner;
    Ar5muuttaja = army[4].spinner;

    KRNKtaustapalkki = Place(new controls::VPanel(c, Bevel::Raised), 352, 178, 233, 167);
    Image1 = Place(new QLabel(KRNKtaustapalkki), 7, 7, 218, 153);
    Image1->setPixmap(controls::Picture(QStringLiteral("banner1"), QSize(218, 156)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Panel9 = Place(new controls::VPanel(c, Bevel::Lowered), 6, 350, 139, 33);
    Spells = Place(MakeButton(c, QStringLiteral("Add / Remove spells")), 13, 354, 124, 25);
    Spells->setEnabled(false);
    Panel8 = Place(new controls::VPanel(c, Bevel::Lowered), 304, 350, 281, 33);
    Hylkaa = Place(MakeButton(c, QStringLiteral("&Abandon changes")), 312, 354, 121, 25);
    Hylkaa->setEnabled(false);
    Hyvaksy = Place(MakeButton(c, QStringLiteral("&Save changes")), 456, 354, 121, 25);
    Hyvaksy->setEnabled(false);

    StatusBar1 = Place(new controls::VStatusBar(c, {500, 70}), 0, 388, 592, 19);
    StatusBar1->setPanelText(0, kDefaultHint);

    // What a screen reader says for each control: the captions are painted, so nothing else
    // ties them to their boxes.
    auto name = [](QWidget* w, const QString& text, const QString& description = {}) {
        w->setAccessibleName(text);
        if (!description.isEmpty()) w->setAccessibleDescription(description);
    };
    name(Asemanvalitsija, QStringLiteral("Drive"));
    name(Hakemistot, QStringLiteral("Folders"), QStringLiteral("The folders to browse for saves"));
    name(Tiedostofiltteri, QStringLiteral("File type"));
    name(RealTiedostolista, QStringLiteral("Saves"),
         QStringLiteral("The saves of the folder; Enter or a double-click opens one"));
    name(Tiedostolista, QStringLiteral("Open save"));
    name(Sankari, QStringLiteral("Hero"));
    name(PiiloSankari, QStringLiteral("Hero shown"));
    const std::array<QString, 4> skillNames{QStringLiteral("Attack"), QStringLiteral("Defence"),
                                            QStringLiteral("Spell power"),
                                            QStringLiteral("Knowledge")};
    for (int i = 0; i < 4; ++i) {
        name(skills[i].edit, skillNames[i], QStringLiteral("0 to 99"));
        name(skills[i].spinner, skillNames[i] + QStringLiteral(" arrows"));
        name(skills[i].spinner->upButton(), skillNames[i] + QStringLiteral(" up"));
        name(skills[i].spinner->downButton(), skillNames[i] + QStringLiteral(" down"));
    }
    for (int i = 0; i < 5; ++i) {
        const QString slot = QStringLiteral("Army slot %1").arg(i + 1);
        name(army[i].list, slot + QStringLiteral(" creature"));
        name(army[i].count, slot + QStringLiteral(" count"), QStringLiteral("0 to 9999"));
        name(army[i].spinner, slot + QStringLiteral(" count arrows"));
        name(army[i].spinner->upButton(), slot + QStringLiteral(" count up"));
        name(army[i].spinner->downButton(), slot + QStringLiteral(" count down"));
    }
    name(Spells, Spells->text(), QStringLiteral("Opens the spell book (Alt+B)"));

    // Tab order: the file list, the hero and its fields, the buttons, then the browser.
    QList<QWidget*> order{RealTiedostolista, Sankari, Attack, Defence, SpellPower, Knowledge};
    for (auto& slot : army)
        order << slot.list;
    for (auto& slot : army)
        order << slot.count;
    order << Spells << Hylkaa << Hyvaksy << Asemanvalitsija << Hakemistot << Tiedostofiltteri;
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The panels lie under the controls drawn over them.
    for (controls::VPanel* p : {Panel1, Panel2, Panel3, KRNKtaustapalkki, Panel8, Panel9})
        p->lower();
}

void TMainForm::bindHandlers() {
    auto handle = [](auto fn) { return [fn] { RunHandler(fn); }; };

    connect(Asetukset, &QAction::triggered, this, handle([this] { AsetuksetClick(); }));
    connect(Tallenna2, &QAction::triggered, this, handle([this] { HyvaksyClick(); }));
    connect(Hylkaa2, &QAction::triggered, this, handle([this] { HylkaaClick(); }));
    connect(DetailsItem, &QAction::triggered, this, handle([this] { DetailsItemClick(); }));
    connect(KingdomsItem, &QAction::triggered, this, handle([this] { KingdomsItemClick(); }));
    connect(TownsItem, &QAction::triggered, this, handle([this] { TownsItemClick(); }));
    connect(BackupsItem, &QAction::triggered, this, handle([this] { BackupsItemClick(); }));
    connect(Lopetus, &QAction::triggered, this, handle([this] { LopetusClick(); }));
    connect(Editorista, &QAction::triggered, this, handle([this] { EditoristaClick(); }));
    connect(KaarnikkaSoftwaresta, &QAction::triggered, this,
            handle([this] { KaarnikkaSoftwarestaClick(); }));
    connect(Readme, &QAction::triggered, this, handle([this] { ReadmeClick(); }));
    connect(Hyvaksy, &QPushButton::clicked, this, handle([this] { HyvaksyClick(); }));
    connect(Hylkaa, &QPushButton::clicked, this, handle([this] { HylkaaClick(); }));
    connect(Spells, &QPushButton::clicked, this, handle([this] { SpellsClick(); }));
    connect(SpellBookKey, &QAction::triggered, this, handle([this] { SpellsClick(); }));

    connect(Hakemistot, &controls::DirectoryList::changed, this,
            handle([this] { HakemistotChange(); }));
    connect(RealTiedostolista, &controls::FileList::doubleClicked, this,
            handle([this] { RealTiedostolistaDblClick(); }));
    connect(Sankari, &QComboBox::activated, this, handle([this] { SankariChange(); }));

    for (int i = 0; i < 4; ++i) {
        connect(skills[i].edit, &controls::VEdit::changed, this,
                handle([this, i] { SkillChange(i); }));
        connect(skills[i].edit, &controls::VEdit::exited, this,
                handle([this, i] { SkillExit(i); }));
        connect(skills[i].spinner, &controls::VUpDown::clicked, this,
                handle([this] { HymuuttajaClick(); }));
    }
    for (int i = 0; i < 5; ++i) {
        connect(army[i].count, &controls::VEdit::changed, this,
                handle([this, i] { CountChange(i); }));
        connect(army[i].count, &controls::VEdit::exited, this, handle([this, i] { CountExit(i); }));
        connect(army[i].list, &QComboBox::activated, this,
                handle([this, i] { CreatureChange(i); }));
        connect(army[i].spinner, &controls::VUpDown::clicked, this,
                handle([this] { HymuuttajaClick(); }));
    }

    controls::OnMouseMove(RealTiedostolista, [this] { RealTiedostolistaMouseMove(); });
    controls::OnMouseMove(Hakemistot, [this] { HakemistotMouseMove(); });
    for (QWidget* w : std::initializer_list<QWidget*>{client_, Panel1, Panel2, Panel3, Image2,
                                                      KRNKtaustapalkki, Image1})
        controls::OnMouseMove(w, [this] { FormMouseMove(); });
}

void TMainForm::FormCreate() {
    startFolder_ = Hakemistot->nativeDirectory();
    Label1->setText(Hakemistot->directory());
    // Held as an absolute path: the working folder follows the browsing folder from now on.
    // Made from the folder's bytes, not its readable name, which need not lead back to it.
    savefile::SetBackupFolder(
        controls::JoinPath(startFolder_, savefile::kBackupFolderName).toStdString());
    setWindowTitle(kNoFileTitle);

    const std::string folder = sound::setupfile::ReadSaveFolder(sound::setupfile::kFileName);
    if (folder.empty()) return;
    // A folder that cannot be entered is reported; start-up goes on where the browser is.
    // The stored bytes name the folder as they are, whether or not they are UTF-8.
    RunHandler([&] { Hakemistot->setNativeDirectory(QByteArray::fromStdString(folder)); });
}

void TMainForm::AsetuksetClick() {
    forms_.Settings->showModal();
}

void TMainForm::LopetusClick() {
    forms_.HaluatkoLopettaa->showModal();
}

void TMainForm::EditoristaClick() {
    forms_.TietojaEditorista->showModal();
}

void TMainForm::KaarnikkaSoftwarestaClick() {
    forms_.TietojaKRNKsta->showModal();
}

void TMainForm::ReadmeClick() {
    forms_.ReadmeForm->showModal();
}

void TMainForm::RealTiedostolistaMouseMove() {
    StatusBar1->setPanelText(0, kFileHint);
}

void TMainForm::HakemistotMouseMove() {
    StatusBar1->setPanelText(0, kDirectoryHint);
}

void TMainForm::FormMouseMove() {
    StatusBar1->setPanelText(0, kDefaultHint);
}

void TMainForm::ShowMessage(const QString& text) {
    lastMessageAt_ = QDateTime::currentDateTimeUtc();
    StatusBar1->setPanelText(0, text);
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
