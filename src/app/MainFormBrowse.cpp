// Browsing for saves and opening one.
#include "MainForm.h"

#include "controls/SaveBrowser.h"
#include "controls/SaveMessages.h"
#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "controls/VUpDown.h"
#include "savefile/SaveFile.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

std::string TMainForm::openSavePath() const {
    return QFile::encodeName(Tiedostolista->fileName()).toStdString();
}

int TMainForm::pickedHero() const {
    return Sankari->currentIndex();
}

void TMainForm::setEditingEnabled(bool enabled) {
    for (auto& s : skills)
        s.spinner->setEnabled(enabled);
    for (auto& s : army)
        s.spinner->setEnabled(enabled);
    Hyvaksy->setEnabled(enabled);
    Hylkaa->setEnabled(enabled);
    for (auto& s : skills)
        s.edit->setEnabled(enabled);
    for (auto& s : army)
        s.list->setEnabled(enabled);
    for (auto& s : army)
        s.count->setEnabled(enabled);
    Sankari->setEnabled(enabled);
    Spells->setEnabled(enabled);
}

void TMainForm::ResetToNoFile() {
    setWindowTitle(kNoFileTitle);
    Sankari->clear();
    for (auto& s : army)
        s.count->setText(QStringLiteral("0"));
    for (auto& s : skills)
        s.edit->setText(QStringLiteral("0"));
    for (auto& s : army)
        s.list->setCurrentIndex(-1);
    Tallenna2->setEnabled(false);
    Hylkaa2->setEnabled(false);
    DetailsItem->setEnabled(false);
    KingdomsItem->setEnabled(false);
    setEditingEnabled(false);
    StatusBar1->setPanelText(1, QString());
}

void TMainForm::HakemistotChange() {
    ResetToNoFile();
}

void TMainForm::RealTiedostolistaDblClick() {
    const QString path = RealTiedostolista->fileName();
    const std::string file = QFile::encodeName(path).toStdString();
    savefile::HeroTableLayout layout{};
    if (savefile::GetHeroTableLayout(file, layout)) {
        ResetToNoFile();
        return;
    }
    // Read everything first, so a save that cannot be read changes nothing but the window's
    // state back to no file.
    savefile::SaveListing listing;
    const savefile::Outcome read = savefile::ReadSaveListing(file, listing);
    if (!read.ok()) {
        ResetToNoFile();
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return;
    }

    Sankari->clear();
    Tallenna2->setEnabled(true);
    Hylkaa2->setEnabled(true);
    DetailsItem->setEnabled(true);
    KingdomsItem->setEnabled(true);
    setEditingEnabled(true);
    Tiedostolista->takeOver(*RealTiedostolista, path);
    setWindowTitle(QStringLiteral(" Heroes II Valmora (%1)").arg(path));

    QStringList names;
    for (const std::string& name : listing.names)
        names << QString::fromLatin1(name.data(), qsizetype(name.size()));
    Sankari->addItems(names);
    PiiloSankari->clear();
    PiiloSankari->addItems(names);
    Sankari->setCurrentIndex(0);
    PiiloSankari->setCurrentIndex(0);

    // Counts before codes: the stored creature wins over what a count's rule selected.
    showFields(listing.slot0);
    StatusBar1->setPanelText(1, kNotModified);
}
