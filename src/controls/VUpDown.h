// SPDX-License-Identifier: MIT
// Up-down arrows bound to an edit: each click steps the edit's number by one within
// [minimum, maximum] without wrapping, writes plain digits into the edit's text (so its
// change rule runs), then reports the click. The arrows never take the focus.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace controls {

class VUpDown : public QWidget {
    Q_OBJECT
public:
    VUpDown(QWidget* parent, QLineEdit* buddy, int minimum, int maximum);

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // The value one step up or down from `text`; an empty, non-numeric or out-of-range
    // text steps from the nearest bound.
    static int stepped(const QString& text, bool up, int minimum, int maximum);

signals:
    void clicked(bool up);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(bool up);

    QLineEdit* buddy_;
    int min_;
    int max_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace controls
