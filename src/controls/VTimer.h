// SPDX-License-Identifier: MIT
// A periodic timer whose period 0 means stopped; giving it a period (re)starts its count.
#pragma once

#include <QTimer>

namespace controls {

class VTimer : public QObject {
    Q_OBJECT
public:
    explicit VTimer(QObject* parent = nullptr);
    void setPeriod(int milliseconds);
    int period() const { return period_; }
    bool isRunning() const { return timer_.isActive(); }
    // Fires the timer's event now, as if its period had passed (tests drive time with it).
    void fire() { emit timeout(); }

signals:
    void timeout();

private:
    QTimer timer_;
    int period_ = 0;
};

} // namespace controls
