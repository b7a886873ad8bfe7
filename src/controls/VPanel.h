// SPDX-License-Identifier: MIT
// Panels and bevels drawn by hand, alike under every style, as the windows' layouts frame
// their groups: an outer and an inner one-pixel bevel, each raised, lowered or absent, and an
// optional caption.
#pragma once

#include <QWidget>

namespace controls {

enum class Bevel { None, Raised, Lowered };

class VPanel : public QWidget {
    Q_OBJECT
public:
    VPanel(QWidget* parent, Bevel outer = Bevel::Raised, Bevel inner = Bevel::None,
           const QString& caption = QString(), Qt::Alignment alignment = Qt::AlignCenter);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    Bevel outerBevel() const { return outer_; }
    Bevel innerBevel() const { return inner_; }
    // Where the caption is drawn: inside the bevels, two pixels clear of the sides.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_;
    Bevel inner_;
    QString caption_;
    Qt::Alignment alignment_;
};

// A frame with no content: a box whose edges look raised or lowered.
class VBevel : public VPanel {
    Q_OBJECT
public:
    VBevel(QWidget* parent, Bevel style) : VPanel(parent, style) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

} // namespace controls
