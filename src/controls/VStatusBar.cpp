// SPDX-License-Identifier: MIT
#include "VStatusBar.h"

#include <QLabel>

#include <algorithm>

namespace controls {

// Lays out one sunken label per given width, left to right, and reaches them by index from 0; an
// index out of range makes at() throw.
VStatusBar::VStatusBar(QWidget* parent, const std::vector<int>& panelWidths) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    int x = 0;
    for (int width : panelWidths) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        label->setIndent(2);
        // A width of 100 gives a 98-pixel label, which leaves two pixels before the next one.
        label->setGeometry(x, 2, width - 2, 17);
        x += width;
        panels_.push_back(label);
    }
}

void VStatusBar::resizeEvent(QResizeEvent*) {
    if (panels_.empty()) return;
    QLabel* last = panels_.back();
    // The max() keeps a narrow bar from shrinking the label.
    last->resize(std::max(last->width(), width() - last->x()), last->height());
}

QString VStatusBar::panelText(int index) const {
    return panels_.at(index)->text();
}

void VStatusBar::setPanelText(int index, const QString& text) {
    panels_.at(index)->setText(text);
}

} // namespace controls
