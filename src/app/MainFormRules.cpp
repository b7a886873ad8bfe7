// SPDX-License-Identifier: MIT
// The rules that run while the number boxes and creature lists are edited.
#include "MainForm.h"
#include "controls/Translate.h"

#include "controls/VEdit.h"
#include "controls/VStatusBar.h"
#include "savefile/Creatures.h"

#include <QComboBox>

namespace {
// Keeps each army count and its creature list consistent while they are edited, and holds the
// steps for undo and redo. The change handlers drop text that is not digits, apply the zero-count
// rules and then compare the fields with the save for the status bar. Snapshots of the fields lie
// in history_, and historyAt_ marks the one shown. startHistory must run first, since noteEdit
// records nothing into an empty history.
bool IsAllZeros(const QString& text) {
    return text == QLatin1String("0") || text == QLatin1String("00") ||
           text == QLatin1String("000") || text == QLatin1String("0000");
}
} // namespace

void TMainForm::showModified(Modified state) {
    statusLine_->setPanelText(1, state == Modified::NoFile ? QString()
                                 : state == Modified::Yes
                                     ? controls::Translated("TMainForm", kModified)
                                     : controls::Translated("TMainForm", kNotModified));
}

void TMainForm::showModifiedState() {
    // The state is compared afresh each time, so typing an old value back shows the save as not
    // modified again.
    showModified(heroFieldsDiffer() ? Modified::Yes : Modified::No);
}

void TMainForm::digitTest(controls::VEdit* edit) {
    if (controls::ClearUnlessDigits(edit))
        ShowMessage(controls::Translated("VEdit", controls::kOnlyNumbers));
}

void TMainForm::onSkillChange(int skill) {
    const RuleRun run(*this);
    digitTest(skills_[skill].edit);
    showModifiedState();
}

// An empty box is allowed while typing and becomes "0" only here, when the box is left.
void TMainForm::onSkillExit(int skill) {
    controls::VEdit* edit = skills_[skill].edit;
    if (edit->text().isEmpty() || edit->text() == QLatin1String("00"))
        edit->setText(QStringLiteral("0"));
}

// Each step reads the text afresh: the nested runs of the earlier steps may have changed it.
void TMainForm::onCountChange(int slot) {
    const RuleRun run(*this);
    controls::VEdit* count = army_[slot].count;
    QComboBox* list = army_[slot].list;
    digitTest(count);
    if (count->text() == QLatin1String("0")) list->setCurrentIndex(savefile::kNoCreatureRow);
    if (count->text() == QLatin1String("65535")) count->setText(QStringLiteral("0"));
    const QString text = count->text();
    // A count of "12" with no creature chosen picks the archer row; an empty text or "00" leaves
    // the list alone, as the number may still be half typed.
    if (!text.isEmpty() && !IsAllZeros(text) && list->currentIndex() == savefile::kNoCreatureRow)
        list->setCurrentIndex(savefile::kArcherRow);
    showModifiedState();
}

void TMainForm::onCountExit(int slot) {
    controls::VEdit* count = army_[slot].count;
    if (count->text().isEmpty() || IsAllZeros(count->text())) count->setText(QStringLiteral("0"));
}

void TMainForm::onCreatureChange(int slot) {
    const RuleRun run(*this);
    controls::VEdit* count = army_[slot].count;
    if (army_[slot].list->currentIndex() == savefile::kNoCreatureRow)
        count->setText(QStringLiteral("0"));
    else if (count->text() == QLatin1String("0"))
        count->setText(QStringLiteral("1"));
    showModifiedState();
}

// Counts and skills are kept as text, so an empty box and "0" are different steps.
TMainForm::ShownFields TMainForm::shownFields() const {
    ShownFields shown;
    for (std::size_t i = 0; i < skills_.size(); ++i)
        shown.skills[i] = skills_[i].edit->text();
    for (std::size_t i = 0; i < army_.size(); ++i) {
        shown.counts[i] = army_[i].count->text();
        shown.rows[i] = army_[i].list->currentIndex();
    }
    return shown;
}

void TMainForm::startHistory() {
    // Step 0 is the state at the start, so undo cannot go behind it.
    history_.assign(1, shownFields());
    historyAt_ = 0;
    showHistoryItems();
}

void TMainForm::noteEdit() {
    // While showStep sets the fields they are a mix of two steps, which must not be recorded.
    if (showingFields_ || history_.empty()) return;
    const ShownFields now = shownFields();
    if (now == history_[historyAt_]) return;
    // With five steps and historyAt_ at 2, steps 0 to 2 stay and the new one becomes step 3.
    history_.resize(historyAt_ + 1); // a new edit ends what could be redone
    history_.push_back(now);
    ++historyAt_;
    showHistoryItems();
}

// The fields of a step, set as a load sets them: counts, then the creatures over what the
// counts' rule chose, then the skills; then "Modified" says how they stand against the save.
void TMainForm::showStep(std::size_t step) {
    // This reference points into history_, so history_ must not change size until the last field
    // is set; showingFields_ makes noteEdit return before it could.
    const ShownFields& shown = history_[step];
    showingFields_ = true;
    for (std::size_t i = 0; i < army_.size(); ++i)
        army_[i].count->setText(shown.counts[i]);
    for (std::size_t i = 0; i < army_.size(); ++i)
        army_[i].list->setCurrentIndex(shown.rows[i]);
    for (std::size_t i = 0; i < skills_.size(); ++i)
        skills_[i].edit->setText(shown.skills[i]);
    showingFields_ = false;
    historyAt_ = step;
    showModifiedState();
    showHistoryItems();
}

void TMainForm::showHistoryItems() {
    undoItem_->setEnabled(!history_.empty() && historyAt_ > 0);
    // Adding 1 on the left keeps an empty history right: 1 < 0 is false, where size() - 1 would
    // wrap around.
    redoItem_->setEnabled(historyAt_ + 1 < history_.size());
}

void TMainForm::onUndo() {
    if (historyAt_ > 0 && historyAt_ < history_.size()) showStep(historyAt_ - 1);
}

void TMainForm::onRedo() {
    if (historyAt_ + 1 < history_.size()) showStep(historyAt_ + 1);
}
