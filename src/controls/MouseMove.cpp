// SPDX-License-Identifier: MIT
#include "MouseMove.h"

#include <QAbstractScrollArea>
#include <QEvent>

namespace controls {
namespace {

// Calls a handler on mouse moves through an event filter, which OnMouseMove makes a child of the
// widget so that both go together.
class MouseMoveFilter : public QObject {
public:
    MouseMoveFilter(QObject* parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) handler_();
        // False lets the event travel on to the widget.
        return false;
    }

private:
    std::function<void()> handler_;
};

} // namespace

void OnMouseMove(QWidget* widget, std::function<void()> handler) {
    auto* filter = new MouseMoveFilter(widget, std::move(handler));
    // Without tracking, Qt sends moves only while a button is held.
    widget->setMouseTracking(true);
    widget->installEventFilter(filter);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(filter);
    }
}

} // namespace controls
