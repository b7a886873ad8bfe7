// SPDX-License-Identifier: MIT
// Puts a control at its layout position: left, top, width and height in its parent's
// client coordinates, as the form's layout tables give them.
#pragma once

namespace controls {

// A control's place as a layout table writes it.
struct Bounds {
    int x, y, w, h;
};

template <typename W> W* Place(W* widget, int x, int y, int w, int h) {
    widget->setGeometry(x, y, w, h);
    return widget;
}

template <typename W> W* Place(W* widget, const Bounds& at) {
    return Place(widget, at.x, at.y, at.w, at.h);
}

} // namespace controls
