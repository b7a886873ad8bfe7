// The music timer and the spinners' click.
#include "MainForm.h"

void TMainForm::Playtime1Timer() {}

void TMainForm::HymuuttajaClick() {}
