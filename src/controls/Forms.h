// SPDX-License-Identifier: MIT
// The application's windows, reachable from one another as the old program's
// global form variables were. Filled in creation order; cleared as they are destroyed.
#pragma once

#include <functional>

class TMainForm;
class TQuitPrompt;
class TAboutEditor;
class TAboutMakers;
class TSettings;
class TSpellsList;
class TSaveChangesPrompt;
class TReadmeForm;
class THeroDetails;
class TKingdoms;
class TBackupCopies;

struct AppForms {
    TMainForm* MainForm = nullptr;
    TQuitPrompt* QuitPrompt = nullptr;   // "do you want to quit?"
    TAboutEditor* AboutEditor = nullptr; // "about the editor"
    TAboutMakers* AboutMakers = nullptr;       // "about KRNK": the makers
    TSettings* Settings = nullptr;
    TSpellsList* SpellsList = nullptr;
    TSaveChangesPrompt* SaveChangesPrompt = nullptr; // "confirmation": Save changes?
    TReadmeForm* ReadmeForm = nullptr;
    THeroDetails* HeroDetails = nullptr;
    TKingdoms* Kingdoms = nullptr;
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
