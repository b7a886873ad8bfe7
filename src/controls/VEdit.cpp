// SPDX-License-Identifier: MIT
#include "VEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <optional>

namespace controls {
namespace {

// An edit by the user turns `before` into `after`, with the cursor at `cursor` afterwards.
// It stands when it leaves at most `limit` characters or only removes characters. Otherwise
// what it put in is cut to the room left beside the characters it kept, so a paste into a
// box that is nearly full still puts in what fits; when nothing fits (a key over a selection
// of a longer loaded text) the edit is refused whole. Returns the text that stands, with
// `cursor` after the insertion.
std::optional<QString> LimitEdit(const QString& before, const QString& after, int& cursor,
                                 int limit) {
    const qsizetype shorter = std::min(before.size(), after.size());
    const qsizetype at = std::clamp<qsizetype>(cursor, 0, after.size());
    // What was kept in front of the change and behind it; the change ends at the cursor.
    qsizetype front = 0;
    while (front < shorter && front < at && before[front] == after[front])
        ++front;
    qsizetype back = 0;
    while (back < shorter - front && back < after.size() - at &&
           before[before.size() - 1 - back] == after[after.size() - 1 - back])
        ++back;
    const qsizetype inserted = after.size() - front - back;
    if (after.size() <= limit || inserted == 0) return after;
    const qsizetype room = limit - front - back;
    if (room <= 0) return std::nullopt;
    cursor = static_cast<int>(front + room);
    return after.left(front + room) + after.right(back);
}

} // namespace

// Holds every edit by the user to the length rule. The program's own texts pass untouched:
// Qt validates them too, and an "Invalid" there would make it let the next wrong edit by.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(VEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int& cursor) const override {
        if (edit_->settingFromProgram()) return Acceptable;
        // Undo and redo bring back a text the box showed since the program last set one.
        if (edit_->shownSinceSet_.contains(input)) return Acceptable;
        const std::optional<QString> kept =
            LimitEdit(edit_->shown_, input, cursor, edit_->maxTyped_);
        if (!kept) return Invalid;
        input = *kept;
        return Acceptable;
    }

private:
    VEdit* edit_;
};

VEdit::VEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TypingLimit(this));
    // Connected first, so the rule knows the text before any change rule runs.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        shown_ = text;
        if (settingFromProgram()) shownSinceSet_.clear();
        if (shownSinceSet_.size() == kShownKept) shownSinceSet_.removeFirst();
        shownSinceSet_.append(text);
        fitText();
        emit changed();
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

int VEdit::textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this) - textMargins();
    // QLineEdit keeps two pixels clear on each side, and the cursor behind the text needs one.
    return contents.width() - 2 * 2 - 1;
}

void VEdit::fitText() {
    QFont narrowed = font();
    const int now = narrowed.stretch() == QFont::AnyStretch ? 100 : narrowed.stretch();
    const int room = textRoom();
    // The box's own font measures its own stretch: a font that only names the stretch it
    // already has would be loaded anew, and nearly every text fits at once.
    auto fits = [&](int stretch) {
        if (stretch == now) return QFontMetrics(font()).horizontalAdvance(text()) <= room;
        narrowed.setStretch(stretch);
        return QFontMetrics(narrowed).horizontalAdvance(text()) <= room;
    };
    int stretch = 100;
    for (; stretch > kNarrowestStretch; stretch -= 2)
        if (fits(stretch)) break;
    if (stretch == now) return;
    narrowed.setStretch(stretch);
    setFont(narrowed);
}

void VEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitText();
}

bool ClearUnlessDigits(VEdit* edit) {
    const QString text = edit->text();
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    edit->setText(QString());
    return true;
}

void VEdit::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace controls
