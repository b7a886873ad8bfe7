// SPDX-License-Identifier: MIT
// A status bar of fixed-width panels that takes no input; the last panel reaches to the
// bar's right end, so its text has all the width the others leave.
#pragma once

#include <QWidget>

#include <vector>

class QLabel;

namespace controls {

class VStatusBar : public QWidget {
    Q_OBJECT
public:
    VStatusBar(QWidget* parent, const std::vector<int>& panelWidths);

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    QLabel* panel(int index) const { return panels_.at(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QLabel*> panels_;
};

} // namespace controls
