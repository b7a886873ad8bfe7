// A one-line edit that behaves like the old form library's edit:
// - changed(): runs synchronously whenever the text changes, also when the program sets it;
// - exited(): runs when the focus moves to another control of the same window (mouse, Tab,
//   Shift+Tab, a mnemonic), not when a menu, a popup or another window takes it;
// - the maximum length limits typing and pasting only; texts set by the program are kept whole;
// - Alt+letter never types a character.
#pragma once

#include <QLineEdit>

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
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class TypingLimit;
    int maxTyped_ = 32767;
    int lastLength_ = 0;
    bool byUser_ = false; // the limit applies only while the user edits
};

} // namespace controls
