#include "SpellsList.h"

TSpellsList::TSpellsList(AppForms& forms)
    : VForm(QStringLiteral("Spell Book"), QSize(586, 484), Border::ToolNoIcons), forms_(forms) {
    forms_.SpellsList = this;
    setObjectName(QStringLiteral("SpellsList"));
}

TSpellsList::~TSpellsList() {
    if (forms_.SpellsList == this) forms_.SpellsList = nullptr;
}
