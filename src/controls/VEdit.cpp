#include "VEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace controls {

// Refuses an edit by the user that makes the text longer than the limit, unless the text
// was already longer (a loaded "255" can still be shortened). setText is never validated.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(VEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        const auto length = input.size();
        if (length <= edit_->maxTyped_ || length <= edit_->lastLength_) return Acceptable;
        return Invalid;
    }

private:
    VEdit* edit_;
};

VEdit::VEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TypingLimit(this));
    // Connected first, so the limit knows the length before any rule runs.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        lastLength_ = static_cast<int>(text.size());
        emit changed();
    });
}

void VEdit::setMaxTypedLength(int length) { maxTyped_ = length; }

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
    QLineEdit::keyPressEvent(event);
}

} // namespace controls
