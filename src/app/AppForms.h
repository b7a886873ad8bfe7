// SPDX-License-Identifier: MIT
// The application's windows by type, for the main window that opens them and for the tests.
// Application fills it as it creates them and clears each entry as it destroys that window;
// the windows of the lower layers never see it.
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
class TTowns;
class TBackupCopies;

struct AppForms {
    TMainForm* MainForm = nullptr;
    TQuitPrompt* QuitPrompt = nullptr;
    TAboutEditor* AboutEditor = nullptr;
    TAboutMakers* AboutMakers = nullptr;
    TSettings* Settings = nullptr;
    TSpellsList* SpellsList = nullptr;
    TSaveChangesPrompt* SaveChangesPrompt = nullptr;
    TReadmeForm* ReadmeForm = nullptr;
    THeroDetails* HeroDetails = nullptr;
    TKingdoms* Kingdoms = nullptr;
    TTowns* Towns = nullptr;
    TBackupCopies* BackupCopies = nullptr;

    // Asks the application to end its message loop. Tests replace it to observe the request.
    std::function<void()> endProgram;
};
