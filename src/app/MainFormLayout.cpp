// SPDX-License-Identifier: MIT
// The main window's layout as data: the menu, and one row per control naming the member it
// fills, where it lies, what it says, how far it goes and what a screen reader calls it. The
// window is built by walking the rows in their order, which is also the order the controls
// lie in: a later one lies over an earlier one. The four skills and the five army slots are
// tables of their own; the skills' limits come from the save file's field table.
#include "MainForm.h"

#include "controls/Accessible.h"
#include "controls/FieldTip.h"
#include "controls/Fonts.h"
#include "controls/Pictures.h"
#include "controls/Place.h"
#include "controls/SaveBrowser.h"
#include "controls/Translate.h"
#include "controls/VEdit.h"
#include "controls/VPanel.h"
#include "controls/VStatusBar.h"
#include "controls/VUpDown.h"
#include "savefile/Creatures.h"
#include "savefile/Fields.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using controls::Bevel;
using controls::Bounds;
using controls::Place;

struct MainFormLayout {
    using Form = TMainForm;

    enum class Start { Enabled, Disabled, Hidden };

    struct Control;
    // Makes the row's control, puts it in its place and into the member it fills.
    using Make = void (*)(Form&, const Control&);

    struct Control {
        Make make;
        Bounds at = {};
        const char* caption = nullptr;
        Start start = Start::Enabled;
        controls::VPanel* Form::*parent = nullptr; // the panel it lies on; none: the client
        Bevel bevel = Bevel::None;                 // a panel's outer bevel
        const char* picture = nullptr;             // a picture's name and the size it is drawn at
        QSize pictureSize = {};
        int fontPixels = 0; // 0: the window's font
        const char* accessibleName = nullptr;
        const char* accessibleDescription = nullptr;
    };

    // A primary skill: its field in the save file's table gives its range and its name for a
    // screen reader; the window's caption is its own.
    struct Skill {
        std::string_view key;
        const char* caption;
        Bounds captionAt, editAt, spinnerAt;
    };

    struct ArmySlot {
        Bounds listAt, countAt, spinnerAt;
    };

    struct MenuItem {
        QAction* Form::*item; // nullptr: a separator, or the submenu below
        const char* caption;
        Qt::Key key; // with Alt; Qt::Key_unknown: none
        bool enabled;
        // The desktop's own keys for it (Ctrl+O, F1, ...), beside the Alt key.
        QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
        QMenu* Form::*submenu = nullptr;
    };

    struct Menu {
        QMenu* Form::*menu;
        const char* caption;
        std::span<const MenuItem> items;
    };

    // A creature count's limit is the army row's: its two bytes would hold more, a player
    // types four digits.
    static int MaxCount() { return savefile::FindSlotField("army")->amount.typed; }
    // The status bar's panels but the last, which takes the rest.
    static inline const std::vector<int> kStatusPanels{500, 70};
    static inline const QList<controls::FilterCombo::Filter> kFilters{
        {QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", "All Heroes 2 save files")),
         QStringLiteral("*.gm?;*.gx? ")},
        {QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", "All files (*.*)")), QStringLiteral("*.*")},
        {QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", "Original saves (*.gm*)")),
         QStringLiteral("*.gm?")},
        {QStringLiteral(QT_TRANSLATE_NOOP("TMainForm", "Expans. saves (*.gx*)")),
         QStringLiteral("*.gx?")}};

    static const std::array<MenuItem, 13> kFileItems;
    static const std::array<MenuItem, 2> kEditItems;
    static const std::array<MenuItem, 3> kInformationItems;
    static const std::array<Menu, 3> kMenus;
    static const std::array<Skill, savefile::kSkillCount> kSkills;
    static const std::array<ArmySlot, savefile::kArmySlotCount> kArmy;
    static const std::array<Control, 24> kControls;

    static QString Text(const char* text) { return QString::fromUtf8(text); }
    // A caption or name of the tables below, in the player's language.
    static QString Tr(const char* text) { return controls::Translated("TMainForm", text); }

    static QWidget* ParentOf(Form& form, const Control& row) {
        return row.parent ? static_cast<QWidget*>(form.*row.parent) : form.client_;
    }

    // What a screen reader says for a control: the captions are painted, so nothing else
    // ties them to their boxes.
    static void Name(QWidget* widget, const QString& name, const QString& description = {}) {
        widget->setAccessibleName(name);
        if (!description.isEmpty()) widget->setAccessibleDescription(description);
    }

    // A spinner's three parts are named after the box it steps.
    static void NameSpinner(controls::VUpDown* spinner, const QString& box) {
        Name(spinner, QCoreApplication::translate("TMainForm", "%1 arrows").arg(box));
        Name(spinner->upButton(), QCoreApplication::translate("TMainForm", "%1 up").arg(box));
        Name(spinner->downButton(), QCoreApplication::translate("TMainForm", "%1 down").arg(box));
    }

    static QComboBox* MakeList(QWidget* parent) {
        auto* list = new controls::VList(parent);
        list->setEditable(false);
        list->setMaxVisibleItems(16);
        return list;
    }

    // A number box takes as many digits as its highest value has.
    static controls::VEdit* MakeNumberEdit(QWidget* parent, std::int64_t high) {
        auto* edit = new controls::VEdit(parent);
        edit->setMaxTypedLength(int(std::to_string(high).size()));
        edit->setText(QStringLiteral("0"));
        edit->setEnabled(false);
        return edit;
    }

    // A push button that shows its underlined letter but leaves the shortcut to the menu,
    // since two owners of one Alt key would make Qt run neither. Enter presses it when it has
    // the focus, as Space does (outside a dialog that is all Qt's auto-default does).
    static QPushButton* MakeButton(QWidget* parent, const QString& caption) {
        auto* button = new QPushButton(caption, parent);
        button->setShortcut(QKeySequence());
        button->setAutoDefault(true);
        return button;
    }

    // A caption panel grows to its caption, up to the control beside it.
    static void FitCaption(controls::VPanel* panel, int right) {
        const int margins = panel->width() - panel->captionRect().width();
        const int needed =
            QFontMetrics(panel->font()).horizontalAdvance(panel->caption()) + margins;
        panel->resize(std::clamp(needed, panel->width(), right - panel->x()), panel->height());
    }

    // The control of a member's type, as its row describes it, in its place.
    template <typename W> static W* Create(Form& form, const Control& row) {
        QWidget* parent = ParentOf(form, row);
        W* widget = nullptr;
        if constexpr (std::is_same_v<W, controls::VPanel>) {
            widget = new controls::VPanel(parent, row.bevel);
        } else if constexpr (std::is_same_v<W, QLabel>) {
            widget = new QLabel(parent);
        } else if constexpr (std::is_same_v<W, QComboBox>) {
            widget = MakeList(parent);
        } else if constexpr (std::is_same_v<W, QPushButton>) {
            widget = MakeButton(parent, Tr(row.caption));
        } else if constexpr (std::is_same_v<W, controls::FileList>) {
            widget = new controls::FileList(parent);
        } else if constexpr (std::is_same_v<W, controls::FilterCombo>) {
            QList<controls::FilterCombo::Filter> filters = kFilters;
            for (auto& filter : filters)
                filter.label = controls::Translated("TMainForm", filter.label);
            widget = new controls::FilterCombo(parent, form.saveList_, filters);
        } else if constexpr (std::is_same_v<W, controls::DirectoryList>) {
            // It reads the start folder once, into both lists, after the filter's mask is set.
            widget = new controls::DirectoryList(parent, form.folderLabel_, form.saveList_);
        } else if constexpr (std::is_same_v<W, controls::DriveCombo>) {
            widget = new controls::DriveCombo(parent, form.folderList_);
        } else if constexpr (std::is_same_v<W, controls::VStatusBar>) {
            widget = new controls::VStatusBar(parent, kStatusPanels);
        } else {
            static_assert(!sizeof(W), "no row makes a control of this type");
        }
        Place(widget, row.at);
        if constexpr (std::is_same_v<W, QLabel>) {
            if (row.picture) {
                widget->setPixmap(controls::Picture(Text(row.picture), row.pictureSize));
                widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
        } else if constexpr (std::is_same_v<W, controls::FilterCombo>) {
            // Its texts show at start, so its font is fitted now; the army lists' waits.
            QStringList labels;
            for (int i = 0; i < widget->count(); ++i)
                labels << widget->itemText(i);
            widget->setFont(controls::FittedListFont(*widget, labels));
        } else if constexpr (std::is_same_v<W, controls::VStatusBar>) {
            widget->setPanelText(0, controls::Translated("TMainForm", Form::kDefaultHint));
        }
        return widget;
    }

    template <auto member> static void Into(Form& form, const Control& row) {
        using W = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
        W* widget = Create<W>(form, row);
        form.*member = widget;
        if (row.fontPixels) widget->setFont(controls::SansSerifFont(row.fontPixels));
        if (row.start == Start::Disabled) widget->setEnabled(false);
        if (row.start == Start::Hidden) widget->setVisible(false);
        if (row.accessibleName) Name(widget, Tr(row.accessibleName), Tr(row.accessibleDescription));
    }

    static const savefile::HeroNumberField& FieldOf(const Skill& skill) {
        const auto* field = savefile::FindNumberField(savefile::HeroNumberFields(), skill.key);
        if (!field) throw std::logic_error("no hero field " + std::string(skill.key));
        return *field;
    }

    static void Skills(Form& form, const Control&) {
        QWidget* c = form.client_;
        for (std::size_t i = 0; i < kSkills.size(); ++i) {
            const Skill& row = kSkills[i];
            const savefile::HeroNumberField& field = FieldOf(row);
            auto* caption = Place(
                new controls::VPanel(c, Bevel::None, Bevel::None, Tr(row.caption), Qt::AlignLeft),
                row.captionAt);
            auto* edit = Place(MakeNumberEdit(c, field.high), row.editAt);
            FitCaption(caption, edit->x());
            auto* spinner = Place(new controls::VUpDown(c, edit, int(field.low), int(field.high)),
                                  row.spinnerAt);
            spinner->setEnabled(false);
            form.skills_[i] = {edit, spinner};
            const QString name = controls::Translated("savefile", field.caption);
            Name(edit, name,
                 QCoreApplication::translate("TMainForm", "%1 to %2")
                     .arg(field.low)
                     .arg(field.high));
            edit->setToolTip(controls::FieldTip(name, field.low, field.high, field.rule));
            NameSpinner(spinner, name);
        }
    }

    // The lists are filled here; their font is fitted to the creatures' names when they are
    // first enabled (fitArmyLists), as until then they show none.
    static void Army(Form& form, const Control&) {
        QWidget* c = form.client_;
        const int maxCount = MaxCount();
        QStringList creatures;
        for (const auto& creature : savefile::kCreatures)
            creatures << controls::Translated("savefile", creature.name);
        for (std::size_t i = 0; i < kArmy.size(); ++i) {
            const ArmySlot& row = kArmy[i];
            auto* list = Place(MakeList(c), row.listAt);
            list->addItems(creatures);
            list->setCurrentIndex(-1);
            list->setEnabled(false);
            auto* count = Place(MakeNumberEdit(c, maxCount), row.countAt);
            auto* spinner = Place(new controls::VUpDown(c, count, 0, maxCount), row.spinnerAt);
            spinner->setEnabled(false);
            form.army_[i] = {list, count, spinner};
            const QString countName =
                QCoreApplication::translate("TMainForm", "Army slot %1 count").arg(i + 1);
            Name(list,
                 QCoreApplication::translate("TMainForm", "Army slot %1 creature").arg(i + 1));
            Name(count, countName,
                 QCoreApplication::translate("TMainForm", "%1 to %2").arg(0).arg(maxCount));
            count->setToolTip(controls::FieldTip(countName, 0, maxCount));
            NameSpinner(spinner, countName);
        }
    }
};

using L = MainFormLayout;
using Form = TMainForm;

// clang-format off
// The Alt keys are the window's own; the desktop's keys sit beside them. Open and Recent
// take no Alt key: every free letter would be one more to collide with.
const std::array<L::MenuItem, 13> L::kFileItems{{
    {&Form::openItem_,           QT_TRANSLATE_NOOP("TMainForm", "O&pen..."),          Qt::Key_unknown, true, QKeySequence::Open},
    {nullptr,                    QT_TRANSLATE_NOOP("TMainForm", "&Recent saves"),     Qt::Key_unknown, true, QKeySequence::UnknownKey,
     &Form::recentMenu_},
    {nullptr,                    nullptr,             Qt::Key_unknown, false},
    {&Form::settingsItem_,       QT_TRANSLATE_NOOP("TMainForm", "Se&ttings"),         Qt::Key_T, true},
    {&Form::saveChangesItem_,    QT_TRANSLATE_NOOP("TMainForm", "&Save changes"),     Qt::Key_S, false, QKeySequence::Save},
    {&Form::abandonChangesItem_, QT_TRANSLATE_NOOP("TMainForm", "&Abandon changes"),  Qt::Key_A, false},
    {&Form::detailsItem_,        QT_TRANSLATE_NOOP("TMainForm", "Hero &details..."),  Qt::Key_D, false},
    {&Form::kingdomsItem_,       QT_TRANSLATE_NOOP("TMainForm", "&Kingdoms..."),      Qt::Key_K, false},
    {&Form::townsItem_,          QT_TRANSLATE_NOOP("TMainForm", "T&owns..."),         Qt::Key_O, false},
    {&Form::backupsItem_,        QT_TRANSLATE_NOOP("TMainForm", "&Backups..."),       Qt::Key_C, false}, // B is the spell book's
    {&Form::worldMapItem_,       QT_TRANSLATE_NOOP("TMainForm", "&World map..."),     Qt::Key_W, false},
    {nullptr,                    nullptr,             Qt::Key_unknown, false},
    {&Form::quitItem_,           QT_TRANSLATE_NOOP("TMainForm", "&Quit"),             Qt::Key_Q, true, QKeySequence::Quit},
}};

const std::array<L::MenuItem, 2> L::kEditItems{{
    {&Form::undoItem_, QT_TRANSLATE_NOOP("TMainForm", "&Undo"), Qt::Key_unknown, false, QKeySequence::Undo},
    {&Form::redoItem_, QT_TRANSLATE_NOOP("TMainForm", "&Redo"), Qt::Key_unknown, false, QKeySequence::Redo},
}};

const std::array<L::MenuItem, 3> L::kInformationItems{{
    {&Form::aboutEditorItem_, QT_TRANSLATE_NOOP("TMainForm", "About &Editor"),       Qt::Key_E, true},
    {&Form::aboutMakersItem_, QT_TRANSLATE_NOOP("TMainForm", "&Kaarnikka Software"), Qt::Key_M, true},
    {&Form::readmeItem_,      QT_TRANSLATE_NOOP("TMainForm", "&View Readme.txt"),    Qt::Key_V, true, QKeySequence::HelpContents},
}};

// "Edit" has no underlined letter: E, D, I and T are Alt keys of entries already, and a
// menu's letter beside an entry's would make Qt run neither.
const std::array<L::Menu, 3> L::kMenus{{
    {&Form::fileMenu_,        QT_TRANSLATE_NOOP("TMainForm", "&File"),        kFileItems},
    {&Form::editMenu_,        QT_TRANSLATE_NOOP("TMainForm", "Edit"),         kEditItems},
    {&Form::informationMenu_, QT_TRANSLATE_NOOP("TMainForm", "&Information"), kInformationItems},
}};

// The captions are placed at the width the layout gives them and grow where their own text
// needs more in the font shown.
const std::array<L::Skill, savefile::kSkillCount> L::kSkills{{
    //  field         caption         caption             edit               spinner
    {"attack",     QT_TRANSLATE_NOOP("TMainForm", "Attack:"),      {16, 218, 65, 17}, {96, 217, 25, 21}, {121, 217, 15, 21}},
    {"defence",    QT_TRANSLATE_NOOP("TMainForm", "Defence:"),     {16, 249, 65, 17}, {96, 248, 25, 21}, {121, 248, 15, 21}},
    {"spellPower", QT_TRANSLATE_NOOP("TMainForm", "Spell Power:"), {16, 280, 65, 17}, {96, 280, 25, 21}, {121, 280, 15, 21}},
    {"knowledge",  QT_TRANSLATE_NOOP("TMainForm", "Knowledge:"),   {16, 314, 65, 17}, {96, 312, 25, 21}, {121, 312, 15, 21}},
}};

const std::array<L::ArmySlot, savefile::kArmySlotCount> L::kArmy{{
    //  creature list        count               spinner
    {{160, 187, 121, 21}, {291, 187, 33, 21}, {324, 187, 15, 21}},
    {{160, 217, 121, 21}, {290, 217, 34, 21}, {324, 217, 15, 21}},
    {{160, 248, 121, 21}, {290, 248, 33, 21}, {323, 248, 15, 21}},
    {{160, 280, 121, 21}, {290, 280, 33, 21}, {323, 280, 15, 21}},
    {{160, 312, 121, 21}, {290, 312, 33, 21}, {323, 312, 15, 21}},
}};

const std::array<L::Control, 24> L::kControls{{
    {.make = Into<&Form::menuRule_>, .at = {0, 0, 593, 2}, .bevel = Bevel::Lowered},

    {.make = Into<&Form::browserPanel_>, .at = {8, 8, 337, 153}, .bevel = Bevel::Raised},
    {.make = Into<&Form::folderLabel_>, .at = {8, 32, 175, 13}, .parent = &Form::browserPanel_},
    {.make = Into<&Form::saveList_>, .at = {209, 42, 130, 115},
     .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Saves"),
     .accessibleDescription = QT_TRANSLATE_NOOP("TMainForm", "The saves of the folder; Enter or a double-click opens one")},
    {.make = Into<&Form::fileFilter_>, .at = {210, 16, 129, 21}, .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "File type")},
    {.make = Into<&Form::folderList_>, .at = {16, 56, 177, 97},
     .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Folders"), .accessibleDescription = QT_TRANSLATE_NOOP("TMainForm", "The folders to browse for saves")},
    {.make = Into<&Form::driveList_>, .at = {16, 16, 177, 22}, .fontPixels = 13,
     .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Drive")},
    {.make = Into<&Form::openSave_>, .at = {280, 8, 145, 33}, .start = Start::Hidden,
     .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Open save")},
    {.make = Into<&Form::startFolderLabel_>, .at = {8, 160, 577, 17}, .start = Start::Hidden},

    {.make = Into<&Form::bannerPanel_>, .at = {352, 8, 233, 153}, .bevel = Bevel::Raised},
    {.make = Into<&Form::banner_>, .at = {7, 7, 218, 139}, .parent = &Form::bannerPanel_,
     .picture = "banner2", .pictureSize = {218, 150}, .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Heroes II Valmora banner")},

    {.make = Into<&Form::heroPanel_>, .at = {6, 178, 339, 167}, .bevel = Bevel::Raised},
    {.make = Into<&Form::heroList_>, .at = {16, 187, 121, 21}, .start = Start::Disabled,
     .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Hero")},
    // The hero the fields show while the list names another.
    {.make = Into<&Form::shownHeroList_>, .at = {16, 187, 121, 21}, .start = Start::Hidden,
     .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Hero shown")},
    {.make = Skills},
    {.make = Army},

    {.make = Into<&Form::logoPanel_>, .at = {352, 178, 233, 167}, .bevel = Bevel::Raised},
    {.make = Into<&Form::logo_>, .at = {7, 7, 218, 153}, .parent = &Form::logoPanel_,
     .picture = "banner1", .pictureSize = {218, 156}, .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Kaarnikka Software logo")},

    {.make = Into<&Form::spellsPanel_>, .at = {6, 350, 139, 33}, .bevel = Bevel::Lowered},
    {.make = Into<&Form::spellsButton_>, .at = {13, 354, 124, 25},
     .caption = QT_TRANSLATE_NOOP("TMainForm", "Add / Remove spells"), .start = Start::Disabled,
     .accessibleName = QT_TRANSLATE_NOOP("TMainForm", "Add / Remove spells"),
     .accessibleDescription = QT_TRANSLATE_NOOP("TMainForm", "Opens the spell book (Alt+B)")},
    {.make = Into<&Form::changesPanel_>, .at = {304, 350, 281, 33}, .bevel = Bevel::Lowered},
    {.make = Into<&Form::abandonChangesButton_>, .at = {312, 354, 121, 25},
     .caption = QT_TRANSLATE_NOOP("TMainForm", "&Abandon changes"), .start = Start::Disabled},
    {.make = Into<&Form::saveChangesButton_>, .at = {456, 354, 121, 25},
     .caption = QT_TRANSLATE_NOOP("TMainForm", "&Save changes"), .start = Start::Disabled},

    {.make = Into<&Form::statusLine_>, .at = {0, 388, 592, 19}},
}};
// clang-format on

void TMainForm::buildMenu() {
    for (const L::Menu& row : L::kMenus) {
        QMenu* menu = this->*row.menu = menuBar()->addMenu(L::Tr(row.caption));
        for (const L::MenuItem& entry : row.items) {
            if (entry.submenu) {
                this->*entry.submenu = menu->addMenu(L::Tr(entry.caption));
                continue;
            }
            if (!entry.item) {
                menu->addSeparator();
                continue;
            }
            QAction* item = this->*entry.item = menu->addAction(L::Tr(entry.caption));
            QList<QKeySequence> keys;
            if (entry.key != Qt::Key_unknown) keys << QKeySequence(Qt::ALT | entry.key);
            if (entry.standard != QKeySequence::UnknownKey)
                keys << QKeySequence::keyBindings(entry.standard);
            item->setShortcuts(keys);
            if (!entry.enabled) item->setEnabled(false);
        }
    }

    // The button's caption has no letter to spare: the spell book's key lives here.
    spellBookKey_ = new QAction(tr("Spell book"), this);
    spellBookKey_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
    spellBookKey_->setEnabled(false);

    // The shortcuts belong to the window, not to an open menu: they work while the menus are
    // closed.
    for (const L::Menu& row : L::kMenus)
        for (const L::MenuItem& entry : row.items)
            if (entry.item) {
                (this->*entry.item)->setShortcutContext(Qt::WindowShortcut);
                addAction(this->*entry.item);
            }
    spellBookKey_->setShortcutContext(Qt::WindowShortcut);
    addAction(spellBookKey_);
}

void TMainForm::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    for (const L::Control& row : L::kControls)
        row.make(*this, row);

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

void TMainForm::fitArmyLists() {
    if (armyFitted_) return;
    armyFitted_ = true;
    QStringList creatures;
    for (const auto& creature : savefile::kCreatures)
        creatures << controls::Translated("savefile", creature.name);
    // The five lists hold the same names in the same width: one measuring serves them all.
    const QFont font = controls::FittedListFont(*army_[0].list, creatures);
    for (auto& slot : army_)
        slot.list->setFont(font);
}
