#include "VEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <utility>

namespace controls {

// Refuses an edit by the user that makes the text longer than the limit, unless the text
// was already longer (a loaded "255" can still be shortened). setText is never validated.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(VEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        if (!edit_->byUser_) return Acceptable;
        const auto length = input.size();
        if (length <= edit_->maxTyped_ || length <= edit_->lastLength_) return Acceptable;
        return Invalid;
    }

private:
    VEdit* edit_;
};

namespace {
// Marks an edit by the user for the length of one event; nested program texts set from the
// change rules run inside it too, so the flag is dropped while the rules run.
class ByUser {
public:
    explicit ByUser(bool& flag) : flag_(flag), old_(std::exchange(flag, true)) {}
    ~ByUser() { flag_ = old_; }

private:
    bool& flag_;
    bool old_;
};
} // namespace

VEdit::VEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TypingLimit(this));
    // Connected first, so the limit knows the length before any rule runs.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        lastLength_ = static_cast<int>(text.size());
        const bool byUser = std::exchange(byUser_, false);
        emit changed();
        byUser_ = byUser;
    });
}

void VEdit::setMaxTypedLength(int length) {
    maxTyped_ = length;
}

void VEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: {
        QWidget* next = QApplication::focusWidget();
        if (next && next != this && next->window() == window()) emit exited();
        break;
    }
    default: // popup, menu bar, another window: the box keeps its place
        break;
    }
}

void VEdit::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier) {
        event->ignore();
        return;
    }
    ByUser scope(byUser_);
    QLineEdit::keyPressEvent(event);
}

void VEdit::inputMethodEvent(QInputMethodEvent* event) {
    ByUser scope(byUser_);
    QLineEdit::inputMethodEvent(event);
}

void VEdit::contextMenuEvent(QContextMenuEvent* event) {
    ByUser scope(byUser_);
    QLineEdit::contextMenuEvent(event);
}

void VEdit::dropEvent(QDropEvent* event) {
    ByUser scope(byUser_);
    QLineEdit::dropEvent(event);
}

} // namespace controls
