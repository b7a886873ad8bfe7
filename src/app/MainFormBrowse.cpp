// SPDX-License-Identifier: MIT
// Browsing for saves and opening one.
#include "MainForm.h"

#include "controls/ErrorBox.h"
#include "controls/SaveBrowser.h"
#include "controls/SaveMessages.h"
#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "controls/VUpDown.h"
#include "savefile/SaveFile.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

std::string TMainForm::openSavePath() const {
    return Tiedostolista->filePath().toStdString();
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
    SpellBookKey->setEnabled(enabled);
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
    TownsItem->setEnabled(false);
    BackupsItem->setEnabled(false);
    setEditingEnabled(false);
    StatusBar1->setPanelText(1, QString());
    watchOpenSave({});
}

void TMainForm::HakemistotChange() {
    ResetToNoFile();
}

void TMainForm::RealTiedostolistaDblClick() {
    // The name's bytes as listed, so a name that is not UTF-8 still reaches its own file.
    const QByteArray nativePath = RealTiedostolista->filePath();
    const std::string file = nativePath.toStdString();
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
    TownsItem->setEnabled(true);
    BackupsItem->setEnabled(true);
    setEditingEnabled(true);
    Tiedostolista->takeOver(*RealTiedostolista, nativePath);
    setWindowTitle(QStringLiteral(" Heroes II Valmora (%1)").arg(Tiedostolista->fileName()));

    showHeroNames(listing);
    // Counts before codes: the stored creature wins over what a count's rule selected.
    showFields(listing.slot0);
    StatusBar1->setPanelText(1, kNotModified);
    watchOpenSave(nativePath);
}

void TMainForm::showHeroNames(const savefile::SaveListing& listing) {
    QStringList names;
    for (const std::string& name : listing.names)
        names << QString::fromLatin1(name.data(), qsizetype(name.size()));
    Sankari->clear();
    Sankari->addItems(names);
    PiiloSankari->clear();
    PiiloSankari->addItems(names);
    Sankari->setCurrentIndex(0);
    PiiloSankari->setCurrentIndex(0);
}

void TMainForm::reopenSave(int hero) {
    savefile::SaveListing listing;
    if (const savefile::Outcome read = savefile::ReadSaveListing(openSavePath(), listing);
        !read.ok()) {
        ResetToNoFile();
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return;
    }
    showHeroNames(listing);
    if (hero > 0 && hero < savefile::kHeroSlotCount) {
        Sankari->setCurrentIndex(hero);
        PiiloSankari->setCurrentIndex(hero);
        if (LoadHeroFields()) return;
    } else {
        showFields(listing.slot0);
    }
    StatusBar1->setPanelText(1, kNotModified);
    watchOpenSave(Tiedostolista->filePath());
}

void TMainForm::OpenNamedSave(const QByteArray& path) {
    auto cannotOpen = [this](const std::string& reason) {
        ShowMessage(DescribeFailure(savefile::Outcome::Of(savefile::Status::CannotOpen, reason),
                                    SaveAction::Reading));
    };
    struct stat st {};
    if (stat(path.constData(), &st) != 0) { // nothing to browse to; the browser stays
        cannotOpen(std::strerror(errno));
        return;
    }
    // The name's bytes as given, as for a listed name, so it opens that very file.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    // A folder that cannot be entered is reported as a stored one is.
    bool entered = false;
    controls::RunHandler([&] {
        Hakemistot->setNativeDirectory(folder);
        entered = true;
    });
    if (!entered) return;

    // A file the save filter hides is one the user would have double-clicked under
    // "All files".
    bool listed = RealTiedostolista->selectFile(name);
    if (!listed) {
        Tiedostofiltteri->pick(Tiedostofiltteri->findText(QStringLiteral("All files (*.*)")));
        listed = RealTiedostolista->selectFile(name);
    }
    if (!listed) { // not a file the list shows: a folder, a device, a pipe
        cannotOpen(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "it is not a regular file");
        return;
    }
    RealTiedostolistaDblClick();
}
