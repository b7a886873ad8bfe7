// The readme viewer: shows "Readme.txt" from the start folder, loaded afresh at every paint.
#pragma once

#include "app/Forms.h"
#include "controls/VForm.h"

class TReadmeForm : public controls::VForm {
    Q_OBJECT
public:
    explicit TReadmeForm(AppForms& forms);
    ~TReadmeForm() override;

private:
    AppForms& forms_;
};
