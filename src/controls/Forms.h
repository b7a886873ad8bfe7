// SPDX-License-Identifier: MIT
// The application's windows, reachable from one another as the old program's
// global form variables were. Filled in creation order; cleared as they are destroyed.
#pragma once

#include <functional>

class TMainForm;
class THaluatkoLopettaa;
class TTietojaEditorista;
class TTietojaKRNKsta;
class TSettings;
class TSpellsList;
class TVarmisForm;
class TReadmeForm;
class THeroDetails;
class TKingdoms;
class TTowns;
class TBackupCopies;

struct AppForms {
    TMainForm* MainForm = nullptr;
    THaluatkoLopettaa* HaluatkoLopettaa = nullptr;   // "do you want to quit?"
    TTietojaEditorista* TietojaEditorista = nullptr; // "about the editor"
    TTietojaKRNKsta* TietojaKRNKsta = nullptr;       // "about KRNK": the makers
    TSettings* Settings = nullptr;
    TSpellsList* SpellsList = nullptr;
    TVarmisForm* VarmisForm = nullptr; // "confirmation": Save changes?
    TReadmeForm* ReadmeForm = nullptr;
    THeroDetails* HeroDetails = nullptr;
    TKingdoms* Kingdoms = nullptr;
    TTowns* Towns = nullptr;
    TBackupCopies* BackupCopies = nullptr;

    // Asks the application to end its message loop. Tests replace it to observe the request.
    std::function<void()> endProgram;
};

// A window's entry in AppForms: set while the window lives, cleared when it goes.
template <typename Form> class FormEntry {
public:
    FormEntry(Form*& entry, Form* form) : entry_(entry), form_(form) { entry_ = form_; }
    ~FormEntry() {
        if (entry_ == form_) entry_ = nullptr;
    }
    FormEntry(const FormEntry&) = delete;
    FormEntry& operator=(const FormEntry&) = delete;

private:
    Form*& entry_;
    Form* form_;
};
