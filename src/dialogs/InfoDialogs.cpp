#include "InfoDialogs.h"

THaluatkoLopettaa::THaluatkoLopettaa(AppForms& forms)
    : VForm(QStringLiteral("End Program"), QSize(256, 96), Border::Dialog), forms_(forms) {
    forms_.HaluatkoLopettaa = this;
    setObjectName(QStringLiteral("HaluatkoLopettaa"));
}

THaluatkoLopettaa::~THaluatkoLopettaa() {
    if (forms_.HaluatkoLopettaa == this) forms_.HaluatkoLopettaa = nullptr;
}

void THaluatkoLopettaa::Button2Click() {
    if (forms_.endProgram) forms_.endProgram();
}

TTietojaEditorista::TTietojaEditorista(AppForms& forms)
    : VForm(QStringLiteral("About Editor"), QSize(362, 245), Border::Dialog), forms_(forms) {
    forms_.TietojaEditorista = this;
    setObjectName(QStringLiteral("TietojaEditorista"));
}

TTietojaEditorista::~TTietojaEditorista() {
    if (forms_.TietojaEditorista == this) forms_.TietojaEditorista = nullptr;
}

TTietojaKRNKsta::TTietojaKRNKsta(AppForms& forms)
    : VForm(QStringLiteral("Information about Kaarnikka Software"), QSize(369, 234), Border::Dialog),
      forms_(forms) {
    forms_.TietojaKRNKsta = this;
    setObjectName(QStringLiteral("TietojaKRNKsta"));
}

TTietojaKRNKsta::~TTietojaKRNKsta() {
    if (forms_.TietojaKRNKsta == this) forms_.TietojaKRNKsta = nullptr;
}
