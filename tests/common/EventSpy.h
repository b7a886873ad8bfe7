// SPDX-License-Identifier: MIT
// Runs a function for each event of one type that reaches an object, before it is handled.
#pragma once

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace testfixture {

class EventSpy : public QObject {
public:
    EventSpy(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : type_(type), seen_(std::move(seen)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

} // namespace testfixture
