// SPDX-License-Identifier: MIT
#include "EditHistory.h"

#include "VEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

namespace controls {

EditHistory::EditHistory(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

void EditHistory::setExtra(std::function<std::any()> take,
                           std::function<void(const std::any&)> putBack,
                           std::function<bool(const std::any&, const std::any&)> same) {
    takeExtra_ = std::move(take);
    putBackExtra_ = std::move(putBack);
    sameExtra_ = std::move(same);
}

void EditHistory::watch(QWidget* control) {
    // Only what the player does is an edit; what the program sets follows from one or is a fill.
    if (auto* edit = qobject_cast<VEdit*>(control))
        connect(edit, &QLineEdit::textEdited, this, &EditHistory::note, Qt::UniqueConnection);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        connect(list, &QComboBox::activated, this, &EditHistory::note, Qt::UniqueConnection);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QAbstractButton::clicked, this, &EditHistory::note, Qt::UniqueConnection);
    else if (auto* rows = qobject_cast<QListWidget*>(control))
        connect(rows, &QListWidget::currentRowChanged, this, &EditHistory::note,
                Qt::UniqueConnection);
}

void EditHistory::start() {
    controls_.clear();
    for (QWidget* control : window_->findChildren<QWidget*>()) {
        if (control->window() != window_) continue;
        if (qobject_cast<VEdit*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QCheckBox*>(control))
            controls_ << control;
        watch(control);
    }
    pending_ = false;
    steps_.assign(1, take());
    at_ = 0;
}

EditHistory::Step EditHistory::take() const {
    Step step;
    for (const QPointer<QWidget>& control : controls_) {
        if (!control) {
            step.values << QVariant();
            step.enabled << false;
            continue;
        }
        if (auto* edit = qobject_cast<VEdit*>(control))
            step.values << edit->text();
        else if (auto* list = qobject_cast<QComboBox*>(control))
            step.values << list->currentIndex();
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            step.values << box->isChecked();
        step.enabled << control->isEnabled();
    }
    if (takeExtra_) step.extra = takeExtra_();
    return step;
}

bool EditHistory::same(const Step& a, const Step& b) const {
    if (a.values != b.values || a.enabled != b.enabled) return false;
    return !sameExtra_ || sameExtra_(a.extra, b.extra);
}

void EditHistory::note() {
    if (showing_ || steps_.empty() || pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_) noteNow();
    });
}

void EditHistory::noteNow() {
    pending_ = false;
    if (steps_.empty()) return;
    Step now = take();
    if (same(now, steps_[at_])) return;
    steps_.resize(at_ + 1); // a new edit ends what could be redone
    steps_.push_back(std::move(now));
    ++at_;
}

void EditHistory::show(std::size_t step) {
    showing_ = true;
    const Step& shown = steps_[step];
    if (putBackExtra_) putBackExtra_(shown.extra);
    for (qsizetype i = 0; i < controls_.size(); ++i) {
        QWidget* control = controls_[i];
        if (!control) continue;
        if (auto* edit = qobject_cast<VEdit*>(control))
            edit->setText(shown.values[i].toString());
        else if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex(shown.values[i].toInt());
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(shown.values[i].toBool());
        control->setEnabled(shown.enabled[i]);
    }
    at_ = step;
    showing_ = false;
    pending_ = false;
    if (shown_) shown_();
}

bool EditHistory::undo() {
    if (pending_) noteNow(); // the edit just made is the step to take back
    if (!canUndo()) return false;
    show(at_ - 1);
    return true;
}

bool EditHistory::redo() {
    if (pending_) noteNow();
    if (!canRedo()) return false;
    show(at_ + 1);
    return true;
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_ || steps_.empty())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The window's steps, not a box's own text: taken here, before the box sees the key.
    if (key->matches(QKeySequence::Undo)) {
        undo();
        return true;
    }
    if (key->matches(QKeySequence::Redo)) {
        redo();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace controls
