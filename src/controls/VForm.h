// SPDX-License-Identifier: MIT
// A dialog window as every window of the editor behaves: a fixed client size (its controls
// are placed in pixels), centred on the screen when shown, shown modally with a modal result
// that stays after it closes until something sets it again, so the caller reads the answer
// once the window is gone; buttons that carry a modal result set it, run their handler, then
// close. Keys: Enter presses the push button that has the focus (the one the player sees
// marked), and only when the focus is elsewhere the dialog's default button, if it has
// one. Escape presses the dialog's escape button, if it has one, and does nothing otherwise.
// Closing by the title bar's close box gives Cancel (2).
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QAbstractButton;
class QPushButton;

namespace controls {

class TDropChangesPrompt;

constexpr int kModalNone = 0;
constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;

class VForm : public QDialog {
    Q_OBJECT
public:
    enum class Border {
        Dialog,        // fixed dialog border with a close box
        DialogNoIcons, // fixed dialog border, no title-bar buttons
        ToolNoIcons,   // tool-window border, no title-bar buttons
    };

    VForm(const QString& caption, QSize clientSize, Border border);
    ~VForm() override;

    // Shows the window modally; returns the modal result it closed with.
    int showModal();
    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }

    // A button with a modal result: a click sets the result, runs `handler` (errors are
    // reported), and then ends the modal showing. With result kModalNone it only runs handler.
    // Every button of the dialog is bound so; Qt's own moving of the default button to the
    // last focused one is switched off, so Enter never presses a button the user left.
    void bindButton(QAbstractButton* button, int result, std::function<void()> handler = {});

    // The button Enter presses while the focus is on no push button.
    void setDefaultButton(QPushButton* button);
    // The button Escape presses: one that only closes the dialog.
    void setEscapeButton(QAbstractButton* button) { escapeButton_ = button; }
    // Says whether the window holds edits its escape button would drop: then Escape asks
    // "Drop changes?" first. The button itself, clicked, does not ask.
    void setPendingEdits(std::function<bool()> pending) { pendingEdits_ = std::move(pending); }
    // The question, made the first time it is asked.
    TDropChangesPrompt* dropChangesPrompt();

    // The control that has the focus whenever the window opens, whatever had it when the
    // window last closed. Without one, the first control of the tab order that can take it.
    void setFirstField(QWidget* field) { firstField_ = field; }
    QWidget* firstField() const;

    // The hook that tests use to answer a modal window; runs after it is shown.
    static void setShowHook(std::function<void(VForm*)> hook);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    int modalResult_ = kModalNone;
    QAbstractButton* escapeButton_ = nullptr;
    QWidget* firstField_ = nullptr;
    std::function<bool()> pendingEdits_;
    std::unique_ptr<TDropChangesPrompt> dropChangesPrompt_;
};

// A window's big push button ("Save", "Abandon"): 129 x 33 at (x, y) in the bold 16-pixel
// serif font, its text in the palette's colour.
QPushButton* MakeBigButton(QWidget* parent, const QString& caption, int x, int y);

// Centres a window of the given outer size on the primary screen's available area.
QPoint CentredOnScreen(QSize size);

} // namespace controls
