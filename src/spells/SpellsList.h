// The spell book dialog: one box per spell in two frames.
#pragma once

#include "app/Forms.h"
#include "controls/VForm.h"

class TSpellsList : public controls::VForm {
    Q_OBJECT
public:
    explicit TSpellsList(AppForms& forms);
    ~TSpellsList() override;

private:
    AppForms& forms_;
};
