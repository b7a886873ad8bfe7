#include "ReadmeForm.h"

TReadmeForm::TReadmeForm(AppForms& forms)
    : VForm(QStringLiteral("README"), QSize(403, 273), Border::Dialog), forms_(forms) {
    forms_.ReadmeForm = this;
    setObjectName(QStringLiteral("ReadmeForm"));
}

TReadmeForm::~TReadmeForm() {
    if (forms_.ReadmeForm == this) forms_.ReadmeForm = nullptr;
}
