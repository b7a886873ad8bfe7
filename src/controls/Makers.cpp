// SPDX-License-Identifier: MIT
#include "Makers.h"

#include "Accessible.h"

#include <QLabel>

namespace controls {

// Turns UTF-8 text into QString and makes labels and drop-down lists at fixed places, owned by the
// parent given.
QString Text(std::string_view text) {
    // The size goes along because a view need not end in a null.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

QComboBox* MakeList(QWidget* parent, int x, int y, int w) {
    auto* list = new VList(parent);
    list->setGeometry(x, y, w, 21);
    list->setMaxVisibleItems(16);
    return list;
}

} // namespace controls
