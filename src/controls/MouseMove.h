// SPDX-License-Identifier: MIT
// Runs a handler on every mouse move over a widget (and its viewport, for scroll areas),
// with or without a button held.
#pragma once

#include <QWidget>

#include <functional>

namespace controls {

void OnMouseMove(QWidget* widget, std::function<void()> handler);

} // namespace controls
