// The program's pictures, drawn as SVG and built into the binary.
#pragma once

#include <QPixmap>
#include <QString>

namespace controls {

// Renders ":/pictures/<name>.svg" at `size`; a null pixmap when it is missing.
QPixmap Picture(const QString& name, QSize size);

} // namespace controls
