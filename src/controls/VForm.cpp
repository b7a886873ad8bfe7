// SPDX-License-Identifier: MIT
#include "VForm.h"

#include "DropChangesPrompt.h"
#include "ErrorBox.h"
#include "Fonts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace controls {
namespace {
std::function<void(VForm*)>& ShowHook() {
    static std::function<void(VForm*)> hook;
    return hook;
}
} // namespace

QPushButton* MakeBigButton(QWidget* parent, const QString& caption, int x, int y) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, y, 129, 33);
    button->setFont(SerifFont(16, true));
    return button;
}

QPoint CentredOnScreen(QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    const QRect area = screen->availableGeometry();
    // Computed by hand: QRect::center() rounds one pixel short.
    return {area.x() + (area.width() - size.width()) / 2,
            area.y() + (area.height() - size.height()) / 2};
}

VForm::VForm(const QString& caption, QSize clientSize, Border border) : QDialog(nullptr) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (border) {
    case Border::Dialog:
        flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    case Border::DialogNoIcons:
        flags |= Qt::Dialog;
        break;
    case Border::ToolNoIcons:
        flags |= Qt::Tool;
        break;
    }
    setWindowFlags(flags);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
}

VForm::~VForm() = default;

TDropChangesPrompt* VForm::dropChangesPrompt() {
    if (!dropChangesPrompt_) dropChangesPrompt_ = std::make_unique<TDropChangesPrompt>();
    return dropChangesPrompt_.get();
}

void VForm::setShowHook(std::function<void(VForm*)> hook) {
    ShowHook() = std::move(hook);
}

int VForm::showModal() {
    modalResult_ = kModalNone;
    if (ShowHook()) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && ShowHook()) ShowHook()(this);
        });
    }
    exec();
    return modalResult_;
}

void VForm::bindButton(QAbstractButton* button, int result, std::function<void()> handler) {
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    connect(button, &QAbstractButton::clicked, this, [this, result, handler = std::move(handler)] {
        if (result != kModalNone) modalResult_ = result;
        if (handler) RunHandler(handler);
        if (result != kModalNone && isVisible()) done(result);
    });
}

void VForm::setDefaultButton(QPushButton* button) {
    button->setAutoDefault(false);
    button->setDefault(true);
}

void VForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        if (!escapeButton_ || !escapeButton_->isEnabled() || !escapeButton_->isVisible()) return;
        // Edits are dropped only when the player says so.
        if (pendingEdits_ && pendingEdits_() && dropChangesPrompt()->showModal() != kModalOk)
            return;
        escapeButton_->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button that is not the default one passes Enter up to here.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->window() == this && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
        break; // the dialog's default button, if any
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

QWidget* VForm::firstField() const {
    if (firstField_) return firstField_;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
            w->window() == this)
            return w;
    return nullptr;
}

void VForm::showEvent(QShowEvent* event) {
    move(CentredOnScreen(frameGeometry().size().expandedTo(size())));
    // Every showing opens as the first did: a button the mouse pressed last time would
    // otherwise keep the focus, and Enter would answer with it.
    if (QWidget* first = firstField()) first->setFocus(Qt::OtherFocusReason);
    // The focus mark shows from the start, as after a Tab, so a keyboard user sees what Enter
    // presses.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

void VForm::closeEvent(QCloseEvent* event) {
    modalResult_ = kModalCancel;
    QDialog::closeEvent(event);
}

void VForm::reject() {
    modalResult_ = kModalCancel;
    QDialog::done(kModalCancel);
}

} // namespace controls
