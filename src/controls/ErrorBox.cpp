// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace controls {
namespace {

void ShowBox(const QString& text) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Heroes II Valmora"), text,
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
    Reporter() = reporter ? std::move(reporter) : ErrorReporter(ShowBox);
    return previous;
}

void ShowError(const QString& text) {
    Reporter()(text + QLatin1Char('.'));
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const VclError& e) {
        ShowError(e.text());
    } catch (const std::exception& e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

int StrToInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // The old conversion took an optional sign and digits only, no blanks.
    const bool clean = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
    if (!ok || !clean)
        throw VclError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace controls
