// SPDX-License-Identifier: MIT
// The program's pictures: drawn as SVG, made into ready pixels at build time at the sizes the
// windows show them, and built into the binary.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;

namespace controls {

// The picture `name` at `size` (in device-independent pixels) for a screen at `ratio`: above 1,
// the pixels drawn at twice the size, marked as such; a null pixmap when it is missing.
QPixmap Picture(const QString& name, QSize size, qreal ratio);

// The same, for the ratio of the application's screens.
QPixmap Picture(const QString& name, QSize size);

// The program's icon, at the sizes a desktop asks for.
QIcon WindowIcon();

// Gives `label` its picture the first time it is shown, so a window that may never be shown
// costs nothing to build; the picture is the one for the label's screen.
void PictureWhenShown(QLabel* label, const QString& name, QSize size);

} // namespace controls
