// SPDX-License-Identifier: MIT
// Puts a control at its layout position: left, top, width and height in its parent's
// client coordinates, as the form's layout tables give them.
#pragma once

namespace controls {

template <typename W> W* Place(W* widget, int x, int y, int w, int h) {
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace controls
