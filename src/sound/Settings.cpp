#include "Settings.h"

TSettings::TSettings(AppForms& forms)
    : VForm(QStringLiteral("Settings"), QSize(361, 189), Border::DialogNoIcons), forms_(forms) {
    forms_.Settings = this;
    setObjectName(QStringLiteral("Settings"));
}

TSettings::~TSettings() {
    if (forms_.Settings == this) forms_.Settings = nullptr;
}

void TSettings::PlayMusicFile(const QString&, int) {}

bool TSettings::soundsOn() const { return false; }
