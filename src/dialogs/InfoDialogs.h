// The quit confirmation, the About dialog and the makers' dialog.
#pragma once

#include "app/Forms.h"
#include "controls/VForm.h"

class THaluatkoLopettaa : public controls::VForm {
    Q_OBJECT
public:
    explicit THaluatkoLopettaa(AppForms& forms);
    ~THaluatkoLopettaa() override;
    void Button2Click();

private:
    AppForms& forms_;
};

class TTietojaEditorista : public controls::VForm {
    Q_OBJECT
public:
    explicit TTietojaEditorista(AppForms& forms);
    ~TTietojaEditorista() override;

private:
    AppForms& forms_;
};

class TTietojaKRNKsta : public controls::VForm {
    Q_OBJECT
public:
    explicit TTietojaKRNKsta(AppForms& forms);
    ~TTietojaKRNKsta() override;

private:
    AppForms& forms_;
};
