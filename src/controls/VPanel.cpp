// SPDX-License-Identifier: MIT
#include "VPanel.h"

#include <QPainter>

namespace controls {

// Paints a panel from the outside in: outer bevel, inner bevel, then the caption, in the palette's
// colours. A bevel that is present takes one pixel off each side, and the caption area is worked
// out from the same two settings. A new caption is stored and shows at the next repaint.
VPanel::VPanel(QWidget* parent, Bevel outer, Bevel inner, const QString& caption,
               Qt::Alignment alignment)
    : QWidget(parent), outer_(outer), inner_(inner), caption_(caption), alignment_(alignment) {}

void VPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

namespace {
void DrawBevel(QPainter& p, QRect r, Bevel bevel, const QPalette& pal) {
    if (bevel == Bevel::None) return;
    const QColor light =
        bevel == Bevel::Raised ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
    const QColor dark =
        bevel == Bevel::Raised ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
    // The second pair of lines is drawn over the ends of the first, so its colour owns the
    // bottom-left and top-right corners.
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
} // namespace

QRect VPanel::captionRect() const {
    const int bevels = (outer_ != Bevel::None) + (inner_ != Bevel::None);
    // With one bevel, a 100 x 20 panel gives a caption area of 94 x 18 at (3, 1).
    return rect().adjusted(bevels + 2, bevels, -bevels - 2, -bevels);
}

void VPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    DrawBevel(p, r, outer_, palette());
    if (outer_ != Bevel::None) r.adjust(1, 1, -1, -1);
    DrawBevel(p, r, inner_, palette());
    if (!caption_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(captionRect(), int(alignment_ | Qt::AlignVCenter), caption_);
    }
}

} // namespace controls
