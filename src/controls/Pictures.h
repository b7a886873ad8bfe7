// The program's pictures, drawn as SVG and built into the binary.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;

namespace controls {

// Renders ":/pictures/<name>.svg" at `size`; a null pixmap when it is missing.
QPixmap Picture(const QString& name, QSize size);

// Gives `label` its picture the first time it is shown, so a window that may never be shown
// costs nothing to build.
void PictureWhenShown(QLabel* label, const QString& name, QSize size);

} // namespace controls
