// SPDX-License-Identifier: MIT
// Undo and redo of a window's edits since it was filled: Ctrl+Z and Ctrl+Shift+Z (the
// desktop's keys) step through what its number boxes, lists and tick boxes showed after each
// edit by the player. A step holds each control's value and whether it could be changed, and
// what else the window keeps between its controls (Towns: the other towns' edits and which
// town is shown). The keys work across the window: a box's own undo would leave the lists
// beside it as they were.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <any>
#include <functional>
#include <vector>

class QWidget;

namespace controls {

class EditHistory : public QObject {
    Q_OBJECT
public:
    // Watches the editing controls of `window` (boxes, lists and tick boxes).
    explicit EditHistory(QWidget* window);

    // What the window keeps beside its controls: taken with each step, put back first, and
    // told apart.
    void setExtra(std::function<std::any()> take, std::function<void(const std::any&)> putBack,
                  std::function<bool(const std::any&, const std::any&)> same);
    // Runs after a step is shown, for what the window says of its fields.
    void setShown(std::function<void()> shown) { shown_ = std::move(shown); }

    // The controls as they are now are the first step: after a fill.
    void start();
    // After an edit by the player: once the edit's rules have run, a new step when anything
    // differs from the step shown.
    void note();
    bool undo();
    bool redo();
    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < steps_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        QList<QVariant> values;
        QList<bool> enabled;
        std::any extra;
    };
    Step take() const;
    bool same(const Step& a, const Step& b) const;
    void show(std::size_t step);
    void noteNow();
    void watch(QWidget* control);

    QWidget* window_;
    QList<QPointer<QWidget>> controls_;
    std::function<std::any()> takeExtra_;
    std::function<void(const std::any&)> putBackExtra_;
    std::function<bool(const std::any&, const std::any&)> sameExtra_;
    std::function<void()> shown_;
    std::vector<Step> steps_;
    std::size_t at_ = 0;
    bool showing_ = false;
    bool pending_ = false; // an edit to note once its rules have run
};

} // namespace controls
