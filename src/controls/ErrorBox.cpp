// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <new>

namespace controls {
namespace {

// Turns exceptions into messages for the player: RunHandler catches what a handler throws,
// ExceptionText picks the wording, and ShowError adds the full stop and calls the current
// reporter. That reporter is one shared object, the modal box here unless SetErrorReporter has
// replaced it. StrToInt feeds the same path by throwing VclError.
void ShowBox(const QString& text) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical,
                    QCoreApplication::translate("ErrorBox", "Heroes II Valmora"), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

ErrorReporter& Reporter() {
    static ErrorReporter reporter = ShowBox;
    return reporter;
}

} // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = std::move(Reporter());
    // An empty reporter brings the box back, since calling an empty std::function in ShowError
    // would throw.
    Reporter() = reporter ? std::move(reporter) : ErrorReporter(ShowBox);
    return previous;
}

void ShowError(const QString& text) {
    Reporter()(text + QLatin1Char('.'));
}

QString ExceptionText(const std::exception& e) {
    if (const auto* own = dynamic_cast<const VclError*>(&e)) return own->text();
    // The library's own texts ("std::bad_alloc") say nothing to a player.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QCoreApplication::translate("ErrorBox", "There was not enough memory for this");
    return QCoreApplication::translate("ErrorBox", "This stopped on an internal error (%1)")
        .arg(QString::fromLocal8Bit(e.what()));
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowError(ExceptionText(e));
    }
}

int StrToInt(const QString& text) {
    bool ok = false;
    // toInt skips blanks around the digits, so " 12" gives 12 with ok true; the test of both ends
    // is what rejects it.
    const int value = text.toInt(&ok, 10);
    // A sign and digits only: a blank around them makes the text no number.
    const bool clean = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
    if (!ok || !clean)
        throw VclError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace controls
