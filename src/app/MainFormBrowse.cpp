// SPDX-License-Identifier: MIT
// Browsing for saves and opening one.
#include "MainForm.h"
#include "controls/Translate.h"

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
    return openSave_->filePath().toStdString();
}

int TMainForm::pickedHero() const {
    return heroList_->currentIndex();
}

void TMainForm::setEditingEnabled(bool enabled) {
    // The army lists show a name and open only from here on: the first time, their font is
    // fitted to the names.
    if (enabled) fitArmyLists();
    for (auto& s : skills_)
        s.spinner->setEnabled(enabled);
    for (auto& s : army_)
        s.spinner->setEnabled(enabled);
    saveChangesButton_->setEnabled(enabled);
    abandonChangesButton_->setEnabled(enabled);
    for (auto& s : skills_)
        s.edit->setEnabled(enabled);
    for (auto& s : army_)
        s.list->setEnabled(enabled);
    for (auto& s : army_)
        s.count->setEnabled(enabled);
    heroList_->setEnabled(enabled);
    spellsButton_->setEnabled(enabled);
    spellBookKey_->setEnabled(enabled);
}

void TMainForm::resetToNoFile() {
    setWindowTitle(controls::Translated("TMainForm", kNoFileTitle));
    heroList_->clear();
    showingFields_ = true;
    for (auto& s : army_)
        s.count->setText(QStringLiteral("0"));
    for (auto& s : skills_)
        s.edit->setText(QStringLiteral("0"));
    for (auto& s : army_)
        s.list->setCurrentIndex(-1);
    showingFields_ = false;
    history_.clear();
    historyAt_ = 0;
    showHistoryItems();
    saveChangesItem_->setEnabled(false);
    abandonChangesItem_->setEnabled(false);
    detailsItem_->setEnabled(false);
    kingdomsItem_->setEnabled(false);
    townsItem_->setEnabled(false);
    backupsItem_->setEnabled(false);
    worldMapItem_->setEnabled(false);
    setEditingEnabled(false);
    showModified(Modified::NoFile);
    watchOpenSave({});
}

void TMainForm::onFolderChange() {
    resetToNoFile();
}

void TMainForm::onSaveListDoubleClick() {
    // The name's bytes as listed, so a name that is not UTF-8 still reaches its own file.
    const QByteArray nativePath = saveList_->filePath();
    const std::string file = nativePath.toStdString();
    if (!savefile::SaveKindOf(file)) {
        resetToNoFile();
        return;
    }
    // Read everything first, so a save that cannot be read changes nothing but the window's
    // state back to no file.
    savefile::SaveListing listing;
    const savefile::Outcome read = savefile::ReadSaveListing(file, listing);
    if (!read.ok()) {
        resetToNoFile();
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return;
    }

    heroList_->clear();
    saveChangesItem_->setEnabled(true);
    abandonChangesItem_->setEnabled(true);
    detailsItem_->setEnabled(true);
    kingdomsItem_->setEnabled(true);
    townsItem_->setEnabled(true);
    backupsItem_->setEnabled(true);
    worldMapItem_->setEnabled(true);
    setEditingEnabled(true);
    openSave_->takeOver(*saveList_, nativePath);
    setWindowTitle(tr(" Heroes II Valmora (%1)").arg(openSave_->fileName()));

    showHeroNames(listing);
    // Counts before codes: the stored creature wins over what a count's rule selected.
    showFields(listing.slot0);
    showModified(Modified::No);
    watchOpenSave(nativePath);
    rememberOpenSave();
}

void TMainForm::showHeroNames(const savefile::SaveListing& listing) {
    QStringList names;
    for (const std::string& name : listing.names)
        names << QString::fromLatin1(name.data(), qsizetype(name.size()));
    heroList_->clear();
    heroList_->addItems(names);
    shownHeroList_->clear();
    shownHeroList_->addItems(names);
    heroList_->setCurrentIndex(0);
    shownHeroList_->setCurrentIndex(0);
}

void TMainForm::reopenSave(int hero) {
    savefile::SaveListing listing;
    if (const savefile::Outcome read = savefile::ReadSaveListing(openSavePath(), listing);
        !read.ok()) {
        resetToNoFile();
        ShowMessage(DescribeFailure(read, SaveAction::Reading));
        return;
    }
    showHeroNames(listing);
    if (hero > 0 && hero < savefile::kHeroSlotCount) {
        heroList_->setCurrentIndex(hero);
        shownHeroList_->setCurrentIndex(hero);
        if (!loadHeroFields()) return;
    } else {
        showFields(listing.slot0);
    }
    showModified(Modified::No);
    watchOpenSave(openSave_->filePath());
}

void TMainForm::openNamedSave(const QByteArray& path) {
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
        folderList_->setNativeDirectory(folder);
        entered = true;
    });
    if (!entered) return;

    // A file the save filter hides is one the user would have double-clicked under
    // "All files".
    bool listed = saveList_->selectFile(name);
    if (!listed) {
        fileFilter_->pick(fileFilter_->findText(tr("All files (*.*)")));
        listed = saveList_->selectFile(name);
    }
    if (!listed) { // not a file the list shows: a folder, a device, a pipe
        cannotOpen(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "it is not a regular file");
        return;
    }
    onSaveListDoubleClick();
}
