// SPDX-License-Identifier: MIT
#include "VUpDown.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace controls {

// An arrow click, repeated while the button is held, reads the buddy's text, works out the next
// number and writes it back before clicked() goes out. The current number lives only in that text.
VUpDown::VUpDown(QWidget* parent, QLineEdit* buddy, int minimum, int maximum)
    : QWidget(parent), buddy_(buddy), min_(minimum), max_(maximum), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setIconSize(QSize(7, 5));
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { step(true); });
    connect(down_, &QToolButton::clicked, this, [this] { step(false); });
}

int VUpDown::stepped(const QString& text, bool up, int minimum, int maximum) {
    bool ok = false;
    const qlonglong parsed = text.toLongLong(&ok);
    // Text that does not parse counts as the minimum: with 0 to 99, an empty box goes to 1 up and
    // stays at 0 down.
    qlonglong value = ok ? parsed : minimum;
    if (value < minimum) return minimum;
    // With a maximum of 99, 150 goes to 99 up and 98 down; when both bounds are equal the result
    // is that bound.
    if (value > maximum) return up ? maximum : maximum - 1 < minimum ? minimum : maximum - 1;
    value += up ? 1 : -1;
    return static_cast<int>(std::clamp<qlonglong>(value, minimum, maximum));
}

void VUpDown::step(bool up) {
    buddy_->setText(QString::number(stepped(buddy_->text(), up, min_, max_)));
    emit clicked(up);
}

void VUpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace controls
