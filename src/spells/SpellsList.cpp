// SPDX-License-Identifier: MIT
#include "SpellsList.h"
#include "controls/Translate.h"

#include "controls/ErrorBox.h"
#include "controls/Fonts.h"
#include "controls/SaveMessages.h"
#include "controls/Session.h"
#include "controls/VPanel.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

#include <algorithm>

namespace {

// One more than spells::kRowStep (24), so a box reaches one pixel into the next row: row 0 covers
// y 16 to 40 and row 1 starts at 40.
constexpr int kBoxHeight = 25;
constexpr int kMinBoxWidth = 41;

QPushButton* MakeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, y, w, h);
    // No button is the dialog's default, and Escape presses none: Enter on a box must not
    // save or tick everything, and Escape leaves the book open.
    return button;
}

} // namespace

// Builds and wires the form but sets no tick; that waits for ShowArea. `session` is kept by
// reference, so it has to outlive the form.
TSpellsList::TSpellsList(controls::Session& session)
    : VForm(QCoreApplication::translate("TSpellsList", "Spell Book"), QSize(586, 484),
            Border::ToolNoIcons),
      session_(session) {
    setObjectName(QStringLiteral("SpellsList"));
    setFont(controls::SansSerifFont(11));

    // The frames are made first so they lie under the boxes.
    Bevel1 = new controls::VBevel(this, controls::Bevel::Raised);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(12, 8, 405, 425);
    Bevel2 = new controls::VBevel(this, controls::Bevel::Raised);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setGeometry(437, 8, 136, 425);
    // Sits inside the left frame, under its shortest column: the 15th box there ends at y 376 and
    // this frame starts at 384.
    Bevel3 = new controls::VBevel(this, controls::Bevel::Lowered);
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    Bevel3->setGeometry(224, 384, 177, 41);

    for (const spells::Spell& spell : spells::kSpells) {
        auto* box = new QCheckBox(controls::Translated("savefile", spell.caption), this);
        // Built from the number, not the caption, so a box can be found by name in any language.
        box->setObjectName(QStringLiteral("B%1").arg(spell.number));
        B[spell.number - 1] = box;
    }
    // Teleport alone has the grayed state; Qt's tristate cycle is unchecked, grayed, checked.
    box(5)->setTristate(true);

    // The boxes were made in spell order but are laid out by caption, so Qt's default tab order,
    // the order of creation, would jump about. The sort uses the table's captions, not the
    // translated ones: "Animate dead", spell 40, is at the top left and takes the first focus in
    // every language.
    QWidget* previous = nullptr;
    for (const spells::Place& place : spells::ColumnOrder()) {
        QCheckBox* b = box(place.spell);
        // The hint depends on the translated caption and the font, so the form's font has to be
        // set before this.
        b->setGeometry(place.left(), place.top(), std::max(kMinBoxWidth, b->sizeHint().width()),
                       kBoxHeight);
        if (previous)
            setTabOrder(previous, b);
        else
            setFirstField(b);
        previous = b;
    }

    All = MakeButton(this, QCoreApplication::translate("TSpellsList", "All"), 240, 392, 57, 25);
    All->setObjectName(QStringLiteral("All"));
    Non = MakeButton(this, QCoreApplication::translate("TSpellsList", "None"), 328, 392, 57, 25);
    Non->setObjectName(QStringLiteral("Non"));
    OKSpell = controls::MakeBigButton(
        this, QCoreApplication::translate("TSpellsList", "Save Spell List"), 16, 440);
    OKSpell->setObjectName(QStringLiteral("OKSpell"));
    Abandon = controls::MakeBigButton(
        this, QCoreApplication::translate("TSpellsList", "Abandon changes"), 176, 440);
    Abandon->setObjectName(QStringLiteral("Abandon"));
    // Continues the chain from the last box of the right frame.
    for (QWidget* w : {static_cast<QWidget*>(All), static_cast<QWidget*>(Non),
                       static_cast<QWidget*>(OKSpell), static_cast<QWidget*>(Abandon)}) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }

    bindButton(All, controls::kModalNone, [this] { AllClick(); });
    bindButton(Non, controls::kModalNone, [this] { NonClick(); });
    bindButton(OKSpell, controls::kModalOk, [this] { OKSpellClick(); });
    // No handler: the save stays as it is, and the next ShowArea replaces any ticks left behind.
    bindButton(Abandon, controls::kModalCancel);
}

void TSpellsList::ShowArea(const std::array<int, savefile::kSpellCount>& area) {
    // Kept exactly as read, -1 and values above 1 included, because OKSpellClick hands it on for
    // comparison with the file.
    loaded_ = area;
    // A byte past the end of the file reads as -1, which is not 0 and so counts as in the book.
    for (const spells::Spell& spell : spells::kSpells)
        box(spell.number)
            ->setCheckState(area[spells::AreaIndex(spell)] != 0 ? Qt::Checked : Qt::Unchecked);
}

void TSpellsList::setEveryBox(bool checked) {
    // Every plain check box the dialog owns, whichever frame it sits in.
    for (QCheckBox* b : findChildren<QCheckBox*>()) {
        // findChildren also returns subclasses of QCheckBox; comparing the meta-object lets only
        // the exact class through.
        if (b->metaObject() != &QCheckBox::staticMetaObject) continue;
        // Teleport, if grayed, becomes plainly checked or unchecked as well.
        b->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TSpellsList::AllClick() {
    setEveryBox(true);
}

void TSpellsList::NonClick() {
    setEveryBox(false);
}

void TSpellsList::OKSpellClick() {
    const std::string path = session_.openSavePath();
    // A path without a save kind ends the click here, with no write and no message.
    if (!savefile::SaveKindOf(path)) return;

    // Each byte becomes exactly 0 or 1, so a 5 read from the save goes back as 1 if its box stays
    // ticked. A grayed Teleport is not Qt::Checked and gives 0 at index 4.
    std::array<std::uint8_t, savefile::kSpellCount> bytes{};
    for (const spells::Spell& spell : spells::kSpells)
        bytes[spells::AreaIndex(spell)] = box(spell.number)->checkState() == Qt::Checked ? 1 : 0;

    // Without an earlier ShowArea there are no bytes to compare with, hence the null pointer.
    const savefile::Outcome written =
        savefile::WriteSpellArea(path, session_.pickedHero(), bytes, loaded_ ? &*loaded_ : nullptr);
    // Tested before the general failure because the user has to reopen the book: loaded_ keeps the
    // old bytes, so another click would compare with them again. After a successful write loaded_
    // takes the new bytes; otherwise a second save would mistake the first for a foreign change.
    if (written.status == savefile::Status::Changed)
        SayChangedByAnother(
            session_,
            tr("The save was changed by another program since the spell book was read: nothing "
               "was written. Open the spell book again to see the save as it is now."));
    else if (!written.ok())
        session_.ShowMessage(DescribeFailure(written, SaveAction::Writing));
    else if (loaded_)
        std::copy(bytes.begin(), bytes.end(), loaded_->begin());
}
