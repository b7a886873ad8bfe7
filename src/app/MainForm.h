// SPDX-License-Identifier: MIT
// The main window: save browser, hero selector, skill and army fields, buttons, menu and
// status bar. The fields themselves are the edited hero; no hero data is kept elsewhere.
#pragma once

#include "AppForms.h"
#include "controls/Session.h"
#include "savefile/SaveFile.h"

#include <QDateTime>
#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QPushButton;

namespace controls {
class DirectoryList;
class DriveCombo;
class FileList;
class FilterCombo;
class VEdit;
class VPanel;
class VStatusBar;
class VUpDown;
} // namespace controls

class TMainForm : public QMainWindow, public controls::Session {
    Q_OBJECT
public:
    explicit TMainForm(AppForms& forms);
    ~TMainForm() override;

    static constexpr int kClientWidth = 592;
    static constexpr int kClientHeight = 407;

    QWidget* client() const { return client_; }
    AppForms& forms() const { return forms_; }

    // The two folders every routine that opens the program's own files switches between, as
    // the file system spells them; the browsing folder also readable, as its label shows it.
    QString BrowsingFolder() const;
    QByteArray NativeStartFolder() const override;
    QByteArray NativeBrowsingFolder() const override;

    // The texts of the status bar.
    static const QString kNoFileTitle;
    static const QString kModified;
    static const QString kNotModified;
    static const QString kDefaultHint;
    static const QString kFileHint;
    static const QString kDirectoryHint;

    // The controls tests and the benchmarks drive; everything else of the window is its own.
    controls::DirectoryList* folderList() const { return folderList_; }
    QLabel* folderLabel() const { return folderLabel_; }
    controls::DriveCombo* driveList() const { return driveList_; }
    controls::FilterCombo* fileFilter() const { return fileFilter_; }
    controls::FileList* saveList() const { return saveList_; }
    controls::FileList* openSave() const { return openSave_; }     // hidden: the open save
    QLabel* startFolderLabel() const { return startFolderLabel_; } // hidden
    QLabel* logo() const { return logo_; }
    QComboBox* heroList() const { return heroList_; }
    // Hidden twin of the hero list: the hero the fields show while the list names another.
    QComboBox* shownHeroList() const { return shownHeroList_; }
    controls::VPanel* logoPanel() const { return logoPanel_; }
    QPushButton* spellsButton() const { return spellsButton_; }
    QPushButton* abandonChangesButton() const { return abandonChangesButton_; }
    QPushButton* saveChangesButton() const { return saveChangesButton_; }
    controls::VStatusBar* statusLine() const { return statusLine_; }
    QMenu* fileMenu() const { return fileMenu_; }
    QAction* openItem() const { return openItem_; }
    QMenu* recentMenu() const { return recentMenu_; } // filled as it opens
    QAction* settingsItem() const { return settingsItem_; }
    QAction* saveChangesItem() const { return saveChangesItem_; }
    QAction* abandonChangesItem() const { return abandonChangesItem_; }
    QAction* detailsItem() const { return detailsItem_; }
    QAction* kingdomsItem() const { return kingdomsItem_; }
    QAction* townsItem() const { return townsItem_; }
    QAction* backupsItem() const { return backupsItem_; }
    QAction* worldMapItem() const { return worldMapItem_; }
    QAction* quitItem() const { return quitItem_; }
    QMenu* editMenu() const { return editMenu_; }
    QAction* undoItem() const { return undoItem_; }
    QAction* redoItem() const { return redoItem_; }
    QMenu* informationMenu() const { return informationMenu_; }
    QAction* aboutEditorItem() const { return aboutEditorItem_; }
    QAction* aboutMakersItem() const { return aboutMakersItem_; }
    QAction* readmeItem() const { return readmeItem_; }
    QAction* spellBookKey() const { return spellBookKey_; } // Alt+B, in no menu

    // The families: one rule serves each, bound to its members by index.
    struct Skill {
        controls::VEdit* edit;
        controls::VUpDown* spinner;
    };
    struct ArmySlot {
        QComboBox* list;
        controls::VEdit* count;
        controls::VUpDown* spinner;
    };
    const std::array<Skill, 4>& skills() const { return skills_; }
    const std::array<ArmySlot, 5>& army() const { return army_; }
    controls::VEdit* skillBox(int skill) const { return skills_[std::size_t(skill)].edit; }
    controls::VUpDown* skillSpinner(int skill) const { return skills_[std::size_t(skill)].spinner; }
    controls::VEdit* attackBox() const { return skillBox(0); }
    controls::VEdit* defenceBox() const { return skillBox(1); }
    controls::VEdit* spellPowerBox() const { return skillBox(2); }
    controls::VEdit* knowledgeBox() const { return skillBox(3); }
    QComboBox* creatureList(int slot) const { return army_[std::size_t(slot)].list; }
    controls::VEdit* countBox(int slot) const { return army_[std::size_t(slot)].count; }
    controls::VUpDown* countSpinner(int slot) const { return army_[std::size_t(slot)].spinner; }

    // A save named at start: the browser enters its folder and the save opens as a
    // double-click on it would open it.
    void openNamedSave(const QByteArray& path);
    // True when a field differs from the save (or the save cannot be read to tell).
    bool heroFieldsDiffer();

    // Writes a message to panel 0.
    void ShowMessage(const QString& text) override;
    // The open save's full path as the file system spells it (empty while none was opened).
    std::string openSavePath() const override;
    int pickedHero() const override;
    bool openTown(int index) override;
    bool pickHero(int slot) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend struct MainFormLayout; // the layout tables name the members they fill
    void buildControls();
    void buildMenu();
    // The army lists' font fitted to the creatures' names, once, when they first show one.
    void fitArmyLists();
    void bindHandlers();
    void setEditingEnabled(bool enabled);
    void showFields(const savefile::HeroFields& fields);
    void watchOpenSave(const QByteArray& nativePath);
    void showHeroNames(const savefile::SaveListing& listing);
    // Reads the open save again, as after it was replaced whole, showing `hero`.
    void reopenSave(int hero);

    // ---- handlers: on<Control><Event>, one per control event ----
    void onCreate(); // the start folder, the backup folder and the stored browsing folder
    void onOpen();   // "Open...": the desktop's file dialog
    void onRecentMenuShow();
    void onRecentSave(const QByteArray& path);
    void onDrop(const QByteArray& path); // a save dropped on the window
    void onUndo();
    void onRedo();
    void onSettings();
    void onQuit();
    void onAboutEditor();
    void onAboutMakers();
    void onReadme();
    void onSaveListHover();
    void onFolderListHover();
    void onFormHover();
    void onFolderChange();
    void onSaveListDoubleClick();
    void onSaveChanges();
    void onAbandonChanges();
    void onSkillChange(int skill);
    void onSkillExit(int skill);
    void onCountChange(int slot);
    void onCountExit(int slot);
    void onCreatureChange(int slot);
    void onHeroChange(); // another hero picked in the hero list
    void onSpells();
    void onDetails();
    void onKingdoms();
    void onTowns();
    void onBackups();
    void onWorldMap();
    void onSaveFileChanged(); // the open save changed on disk
    void onSpinnerClick();    // every spinner's click

    // ---- hero field transfer; each says whether it did what its name says ----
    void resetToNoFile();
    // Reads the picked hero into the fields; false when it could not (panel 0 says why).
    [[nodiscard]] bool loadHeroFields();
    // Puts the fields into the save; true when the save holds them afterwards (written, or
    // nothing differed), false when nothing could be written (panel 0 says why).
    [[nodiscard]] bool saveHeroFields();
    // Before a window that may change the shown hero's stored skills: unsaved edits are
    // saved or dropped as the user answers. True when no edit is left unsettled.
    [[nodiscard]] bool settleEdits();
    // Panel 1 of the status bar, written here only: whether the fields differ from the save.
    enum class Modified { NoFile, No, Yes };
    void showModified(Modified state);
    void showModifiedState(); // compares the fields with the save and shows the answer
    void digitTest(controls::VEdit* edit);

    // ---- undo and redo of the fields, since the hero was loaded or last saved ----
    struct ShownFields {
        std::array<QString, 4> skills;
        std::array<QString, 5> counts;
        std::array<int, 5> rows;
        bool operator==(const ShownFields&) const = default;
    };
    ShownFields shownFields() const;
    void startHistory(); // the fields as they are now are the first step
    void noteEdit();     // after a rule the user's edit ran: a step if the fields changed
    void showStep(std::size_t step);
    void showHistoryItems();
    // The rules run nested; the outermost notes the edit once all of them are done.
    struct RuleRun {
        explicit RuleRun(TMainForm& form) : form_(form) { ++form_.ruleDepth_; }
        ~RuleRun() {
            if (--form_.ruleDepth_ == 0) form_.noteEdit();
        }
        RuleRun(const RuleRun&) = delete;
        RuleRun& operator=(const RuleRun&) = delete;
        TMainForm& form_;
    };
    std::vector<ShownFields> history_;
    std::size_t historyAt_ = 0;
    bool showingFields_ = false; // the program fills the fields: no edit to note
    int ruleDepth_ = 0;

    // Puts the save just opened first in the recent saves' file.
    void rememberOpenSave();

    controls::VPanel* menuRule_;
    controls::VPanel* browserPanel_;
    QLabel* folderLabel_; // the browsed folder's path
    controls::DirectoryList* folderList_;
    controls::DriveCombo* driveList_;
    controls::FilterCombo* fileFilter_;
    controls::FileList* saveList_;
    controls::FileList* openSave_;
    QLabel* startFolderLabel_;
    controls::VPanel* bannerPanel_;
    QLabel* banner_;
    controls::VPanel* heroPanel_;
    QComboBox* heroList_;
    QComboBox* shownHeroList_;
    std::array<Skill, 4> skills_;
    std::array<ArmySlot, 5> army_;
    controls::VPanel* logoPanel_;
    QLabel* logo_;
    controls::VPanel* spellsPanel_;
    QPushButton* spellsButton_;
    controls::VPanel* changesPanel_;
    QPushButton* abandonChangesButton_;
    QPushButton* saveChangesButton_;
    controls::VStatusBar* statusLine_;
    bool armyFitted_ = false;

    QMenu* fileMenu_;
    QAction* openItem_;
    QMenu* recentMenu_;
    QAction* settingsItem_;
    QAction* saveChangesItem_;
    QAction* abandonChangesItem_;
    QAction* detailsItem_;
    QAction* kingdomsItem_;
    QAction* townsItem_;
    QAction* backupsItem_;
    QAction* worldMapItem_;
    QAction* quitItem_;
    QMenu* editMenu_;
    QAction* undoItem_;
    QAction* redoItem_;
    QMenu* informationMenu_;
    QAction* aboutEditorItem_;
    QAction* aboutMakersItem_;
    QAction* readmeItem_;
    QAction* spellBookKey_;

    AppForms& forms_;
    QByteArray startFolder_; // startFolderLabel_ shows it readably
    QWidget* client_;
    // The shown hero's fields as they were read: a save refuses to go over other values.
    std::optional<savefile::HeroFields> loadedFields_;
    QFileSystemWatcher* saveWatcher_;
    std::optional<savefile::FileStamp> knownStamp_; // the open save as last seen
    QDateTime lastMessageAt_;                       // when panel 0 last got a message
};
