// SPDX-License-Identifier: MIT
// The quit confirmation, the About dialog and the makers' dialog.
#pragma once

#include "controls/VForm.h"

#include <functional>

class QLabel;
class QPushButton;
namespace controls {
class VPanel;
}

// "Are you sure you want to quit?". "Yes" ends the
// program, "No" (which has the focus, so Enter means "No") and the close box go back to the
// editor.
class TQuitPrompt : public controls::VForm {
    Q_OBJECT
public:
    // `endProgram` asks the application to end its message loop.
    explicit TQuitPrompt(std::function<void()> endProgram);

    static constexpr int kClientWidth = 256;
    static constexpr int kClientHeight = 96;

    // ---- controls, named as the form names them ----
    QLabel* Image1; // the background picture
    controls::VPanel* Panel1;
    QPushButton* Button2; // "Yes"
    QPushButton* Button1; // "No", modal result 2

    // "Yes": asks the application to end. It sets no modal result; ending the message loop
    // closes this dialog too.
    void Button2Click();

private:
    std::function<void()> endProgram_;
};

// The About dialog.
class TAboutEditor : public controls::VForm {
    Q_OBJECT
public:
    TAboutEditor();

    static constexpr int kClientWidth = 362;
    static constexpr int kClientHeight = 245;

    // ---- controls, named as the form names them ----
    controls::VPanel* Panel1;
    QLabel* Label7; // the title line, bold and centred
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label10;
    QLabel* Label9;
    QLabel* Label8;
    QPushButton* Button1; // "OK", modal result 1

private:
};

// "Kaarnikka Software": the makers' dialog.
class TAboutMakers : public controls::VForm {
    Q_OBJECT
public:
    TAboutMakers();

    static constexpr int kClientWidth = 369;
    static constexpr int kClientHeight = 234;

    // ---- controls, named as the form names them ----
    controls::VPanel* Panel2; // first member's portrait
    QLabel* Image2;
    controls::VPanel* Panel3; // "Kaarnikka team"
    controls::VPanel* Panel1; // second member's portrait
    QLabel* Image1;
    controls::VPanel* Panel4; // first member: name and roles
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label5;
    controls::VPanel* Panel5; // second member: name and roles
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label6;
    controls::VPanel* Panel6; // contact line
    QPushButton* Button1;     // "OK", modal result 1

private:
};
