// SPDX-License-Identifier: MIT
#include "VTimer.h"

namespace controls {

// Passes on the timeouts of a coarse QTimer; a zero or negative period stops it, yet period()
// still returns that value.
VTimer::VTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &VTimer::timeout);
}

void VTimer::setPeriod(int milliseconds) {
    period_ = milliseconds;
    if (milliseconds <= 0) {
        timer_.stop();
        return;
    }
    timer_.start(milliseconds);
}

} // namespace controls
