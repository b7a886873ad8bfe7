// SPDX-License-Identifier: MIT
// A one-line edit with the events and limits the windows' editing rules are written against:
// - changed(): runs synchronously whenever the text changes, also when the program sets it;
// - exited(): runs when the focus moves to another control of the same window (mouse, Tab,
//   Shift+Tab, a mnemonic), not when a menu, a popup or another window takes it;
// - the maximum length binds every edit by the user, whichever way it comes in (keys,
//   pasting, the middle-click paste of the X selection, drag and drop, the input method);
//   texts set by the program (QLineEdit::setText, through whatever pointer) are kept whole,
//   and undo and redo may bring back any text the box showed since then;
// - Alt+letter never types a character;
// - a text wider than the box (a loaded 65534 in a count box) is drawn narrower so it shows
//   whole, instead of scrolled to its last digits.
#pragma once

#include <QLineEdit>
#include <QStringList>

namespace controls {

class VEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit VEdit(QWidget* parent = nullptr);

    void setMaxTypedLength(int length);
    int maxTypedLength() const { return maxTyped_; }

signals:
    void changed();
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TypingLimit;
    int maxTyped_ = 32767;
    QString shown_; // the text before the edit being checked
    static constexpr int kShownKept = 64;
    QStringList shownSinceSet_; // what undo and redo may bring back

    // True while the text being checked or shown was set by the program: QLineEdit::setText
    // starts the box's history afresh, and an edit by the user always adds to it.
    bool settingFromProgram() const { return !isUndoAvailable() && !isModified(); }

    // The width the text may take without scrolling, and the font narrowed to fit it.
    int textRoom() const;
    void fitText();
    static constexpr int kNarrowestStretch = 70;
};

// The rule of every number box of the program: one character that is not a digit clears the
// whole box (which runs its change rule again, on ""). True when it did; the window then says
// kOnlyNumbers where it says such things.
bool ClearUnlessDigits(VEdit* edit);
inline const QString kOnlyNumbers =
    QStringLiteral(QT_TRANSLATE_NOOP("VEdit", "Only numbers allowed!"));

} // namespace controls
