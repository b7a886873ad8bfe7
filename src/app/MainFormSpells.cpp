// Opening the spell book of the shown hero.
#include "MainForm.h"

void TMainForm::SpellsClick() {}
