// SPDX-License-Identifier: MIT
// The readme viewer: shows "Readme.txt" from the start folder, loaded afresh whenever the
// window is drawn again, also when it is uncovered and Qt would only put back its stored image.
#pragma once

#include "controls/VForm.h"

#include <QByteArray>

class QPushButton;
class QTextEdit;
namespace controls {
class Session;
}

class TReadmeForm : public controls::VForm {
    Q_OBJECT
public:
    TReadmeForm(controls::Session& session);

    static constexpr int kClientWidth = 403;
    static constexpr int kClientHeight = 273;
    static const QString kFileName;   // "Readme.txt"
    static const QString kFailedText; // what the viewer shows until a load succeeds
    static constexpr qint64 kMaxFileSize = 1024 * 1024; // a larger one is refused

    // ---- controls, named as the form names them ----
    QTextEdit* RichEdit1;
    QPushButton* Done; // modal result 1

    // The form's paint event: loads "Readme.txt" from the start folder into RichEdit1 (as
    // rich text when it is RTF), gives the edit the focus and clears its modified flag. A
    // file that cannot be read leaves the content as it was and is reported on the main
    // window's status bar, once per showing. So is a file larger than kMaxFileSize or one
    // that is not a plain file (a FIFO is never waited on).
    void FormPaint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContent(const QByteArray& bytes);
    void reportFailure(const QString& reason);

    controls::Session& session_;
    // The bytes last put into RichEdit1. Loading the same bytes again would only reset the
    // scroll position and make the edit redraw, which would paint the form once more.
    QByteArray shownBytes_;
    bool hasShown_ = false;
    bool reportedThisShowing_ = false;
};
