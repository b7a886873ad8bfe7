// SPDX-License-Identifier: MIT
// The main window: save browser, hero selector, skill and army fields, buttons, menu and
// status bar. The fields themselves are the edited hero; no hero data is kept elsewhere.
#pragma once

#include "controls/Forms.h"
#include "controls/Session.h"
#include "savefile/SaveFile.h"

#include <QDateTime>
#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QComboBox;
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

    // ---- controls, named as the form names them ----
    controls::VPanel* Panel10;
    controls::VPanel* Panel1;
    controls::DriveCombo* Asemanvalitsija;   // "drive chooser"
    QLabel* Hakemisto;                       // "folder": the browsed folder's path
    controls::DirectoryList* Hakemistot;     // "folders": the folder list
    controls::FilterCombo* Tiedostofiltteri; // "file filter"
    controls::FileList* RealTiedostolista;   // "real file list": the one the user sees
    controls::FileList* Tiedostolista;       // "file list", hidden: the open save
    QLabel* Label1;                          // hidden: the start folder
    controls::VPanel* Panel3;
    QLabel* Image2;
    controls::VPanel* Panel2;
    QComboBox* Sankari;      // "hero": the hero list
    QComboBox* PiiloSankari; // "hidden hero", the twin: the hero the fields show
    controls::VPanel* Panel4;
    controls::VPanel* Panel5;
    controls::VPanel* Panel6;
    controls::VPanel* Panel7;
    controls::VEdit* Attack;
    controls::VEdit* Defence;
    controls::VEdit* SpellPower;
    controls::VEdit* Knowledge;
    // The skills' spinners: "attack changer", "defence changer", "spell power changer",
    // "knowledge changer".
    controls::VUpDown* Hymuuttaja;
    controls::VUpDown* Pumuuttaja;
    controls::VUpDown* Tamuuttaja;
    controls::VUpDown* Timuuttaja;
    // The army slots: "army" N is the creature list, "AN variable" the count and "ArN
    // changer" the count's spinner.
    QComboBox* Armeija1;
    QComboBox* Armeija2;
    QComboBox* Armeija3;
    QComboBox* Armeija4;
    QComboBox* Armeija5;
    controls::VEdit* A1muuttuja;
    controls::VEdit* A2muuttuja;
    controls::VEdit* A3muuttuja;
    controls::VEdit* A4muuttuja;
    controls::VEdit* A5muuttuja;
    controls::VUpDown* Ar1muuttaja;
    controls::VUpDown* Ar2muuttaja;
    controls::VUpDown* Ar3muuttaja;
    controls::VUpDown* Ar4muuttaja;
    controls::VUpDown* Ar5muuttaja;
    controls::VPanel* KRNKtaustapalkki; // "KRNK background bar", under the logo
    QLabel* Image1;
    controls::VPanel* Panel9;
    QPushButton* Spells;
    controls::VPanel* Panel8;
    QPushButton* Hylkaa;  // "reject": Abandon changes
    QPushButton* Hyvaksy; // "accept": Save changes
    controls::VStatusBar* StatusBar1;

    QMenu* Yleista;                // "general": the File menu
    QAction* Asetukset;            // "settings"
    QAction* Tallenna2;            // "save"
    QAction* Hylkaa2;              // "reject"
    QAction* DetailsItem;          // "Hero &details..."
    QAction* KingdomsItem;         // "&Kingdoms..."
    QAction* TownsItem;            // "T&owns..."
    QAction* BackupsItem;          // "&Backups...": the copies of the open save
    QAction* Lopetus;              // "ending": Exit
    QMenu* Tietoja;                // "information": the About menu
    QAction* Editorista;           // "about the editor"
    QAction* KaarnikkaSoftwaresta; // "about Kaarnikka Software"
    QAction* Readme;
    QAction* SpellBookKey; // Alt+B: "Add / Remove spells" from the keyboard, in no menu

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
    std::array<Skill, 4> skills;
    std::array<ArmySlot, 5> army;

    // ---- start-up, menu and mouse-over ----
    // Each handler is named after its control and event: AsetuksetClick is the Settings
    // entry's click, HakemistotChange a change of the folder list.
    void FormCreate();
    void AsetuksetClick();
    void LopetusClick();
    void EditoristaClick();
    void KaarnikkaSoftwarestaClick();
    void ReadmeClick();
    void RealTiedostolistaMouseMove();
    void HakemistotMouseMove();
    void FormMouseMove();

    // ---- browsing and opening ----
    void ResetToNoFile();
    void HakemistotChange();
    void RealTiedostolistaDblClick();
    // A save named at start: the browser enters its folder and the save opens through
    // RealTiedostolistaDblClick, as a double-click on it would open it.
    void OpenNamedSave(const QByteArray& path);

    // ---- hero field transfer ----
    // The shared routines carry the program's failure flag: true means it failed (and
    // panel 0 says why).
    bool LoadHeroFields();
    bool HeroFieldsDiffer(); // true when a field differs from the file
    void HyvaksyClick();
    void HylkaaClick();
    bool SaveHeroFields(); // the save itself; true when nothing could be written

    // ---- editing rules ----
    void ShowModifiedState();
    void DigitTest(controls::VEdit* edit);
    void SkillChange(int skill);
    void SkillExit(int skill);
    void CountChange(int slot);
    void CountExit(int slot);
    void CreatureChange(int slot);

    // ---- hero switch ----
    void SankariChange(); // another hero picked in the hero list

    // ---- spell book ----
    void SpellsClick();

    // ---- hero details and kingdoms ----
    void DetailsItemClick();
    void KingdomsItemClick();
    void TownsItemClick();
    void BackupsItemClick();
    // Before a window that may change the shown hero's stored skills: unsaved edits are
    // saved or dropped as the user answers. False when a save was wanted and failed.
    bool SettleEdits();

    // ---- the open save on disk ----
    // The open save changed on disk: said on panel 0 when another program changed it.
    void SaveFileChanged();

    // ---- click ----
    void HymuuttajaClick(); // every spinner's click, named after the attack spinner's

    // Writes a message to panel 0.
    void ShowMessage(const QString& text) override;
    // The open save's full path as the file system spells it (empty while none was opened).
    std::string openSavePath() const override;
    int pickedHero() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void bindHandlers();
    void setEditingEnabled(bool enabled);
    void showFields(const savefile::HeroFields& fields);
    void watchOpenSave(const QByteArray& nativePath);
    void showHeroNames(const savefile::SaveListing& listing);
    // Reads the open save again, as after it was replaced whole, showing `hero`.
    void reopenSave(int hero);

    AppForms& forms_;
    QByteArray startFolder_; // Label1 shows it readably
    FormEntry<TMainForm> entry_;
    QWidget* client_;
    // The shown hero's fields as they were read: a save refuses to go over other values.
    std::optional<savefile::HeroFields> loadedFields_;
    QFileSystemWatcher* saveWatcher_;
    std::optional<savefile::FileStamp> knownStamp_; // the open save as last seen
    QDateTime lastMessageAt_;                        // when panel 0 last got a message
};
