// The main window: save browser, hero selector, skill and army fields, buttons, menu and
// status bar. The fields themselves are the edited hero; no hero data is kept elsewhere.
#pragma once

#include "controls/Forms.h"
#include "controls/Session.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>

class QAction;
class QComboBox;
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

namespace savefile {
struct HeroFields;
}

class TMainForm : public QMainWindow, public controls::Session {
    Q_OBJECT
public:
    explicit TMainForm(AppForms& forms);
    ~TMainForm() override;

    static constexpr int kClientWidth = 592;
    static constexpr int kClientHeight = 407;

    QWidget* client() const { return client_; }
    AppForms& forms() const { return forms_; }

    // The two folders every routine that opens the program's own files switches between.
    QString StartFolder() const override;
    QString BrowsingFolder() const override;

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
    controls::DriveCombo* Asemanvalitsija;
    QLabel* Hakemisto;
    controls::DirectoryList* Hakemistot;
    controls::FilterCombo* Tiedostofiltteri;
    controls::FileList* RealTiedostolista;
    controls::FileList* Tiedostolista; // hidden: the open save
    QLabel* Label1;                    // hidden: the start folder
    controls::VPanel* Panel3;
    QLabel* Image2;
    controls::VPanel* Panel2;
    QComboBox* Sankari;
    QComboBox* PiiloSankari; // hidden twin: the hero the fields show
    controls::VPanel* Panel4;
    controls::VPanel* Panel5;
    controls::VPanel* Panel6;
    controls::VPanel* Panel7;
    controls::VEdit* Attack;
    controls::VEdit* Defence;
    controls::VEdit* SpellPower;
    controls::VEdit* Knowledge;
    controls::VUpDown* Hymuuttaja;
    controls::VUpDown* Pumuuttaja;
    controls::VUpDown* Tamuuttaja;
    controls::VUpDown* Timuuttaja;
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
    controls::VPanel* KRNKtaustapalkki;
    QLabel* Image1;
    controls::VPanel* Panel9;
    QPushButton* Spells;
    controls::VPanel* Panel8;
    QPushButton* Hylkaa;
    QPushButton* Hyvaksy;
    controls::VStatusBar* StatusBar1;

    QMenu* Yleista;
    QAction* Asetukset;
    QAction* Tallenna2;
    QAction* Hylkaa2;
    QAction* DetailsItem;  // "Hero &details..."
    QAction* KingdomsItem; // "&Kingdoms..."
    QAction* Lopetus;
    QMenu* Tietoja;
    QAction* Editorista;
    QAction* KaarnikkaSoftwaresta;
    QAction* Readme;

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
    void AttackChange() { SkillChange(0); }
    void DefenceChange() { SkillChange(1); }
    void SpellPowerChange() { SkillChange(2); }
    void KnowledgeChange() { SkillChange(3); }
    void AttackExit() { SkillExit(0); }
    void DefenceExit() { SkillExit(1); }
    void SpellPowerExit() { SkillExit(2); }
    void KnowledgeExit() { SkillExit(3); }
    void A1muuttujaChange() { CountChange(0); }
    void A2muuttujaChange() { CountChange(1); }
    void A3muuttujaChange() { CountChange(2); }
    void A4muuttujaChange() { CountChange(3); }
    void A5muuttujaChange() { CountChange(4); }
    void A1muuttujaExit() { CountExit(0); }
    void A2muuttujaExit() { CountExit(1); }
    void A3muuttujaExit() { CountExit(2); }
    void A4muuttujaExit() { CountExit(3); }
    void A5muuttujaExit() { CountExit(4); }
    void Armeija1Change() { CreatureChange(0); }
    void Armeija2Change() { CreatureChange(1); }
    void Armeija3Change() { CreatureChange(2); }
    void Armeija4Change() { CreatureChange(3); }
    void Armeija5Change() { CreatureChange(4); }

    // ---- hero switch ----
    void SankariChange();

    // ---- spell book ----
    void SpellsClick();

    // ---- hero details and kingdoms ----
    void DetailsItemClick();
    void KingdomsItemClick();
    // Before a window that may change the shown hero's stored skills: unsaved edits are
    // saved or dropped as the user answers. False when a save was wanted and failed.
    bool SettleEdits();

    // ---- click ----
    void HymuuttajaClick();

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

    AppForms& forms_;
    FormEntry<TMainForm> entry_;
    QWidget* client_;
};
