// SPDX-License-Identifier: MIT
// The application's standard error report: an error raised inside an event handler ends
// that handler and is shown as its text plus a full stop, with the application's title
// as caption and an error icon; the program goes on.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace controls {

// The program's own exception family.
class VclError : public std::runtime_error {
public:
    explicit VclError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Shows (or, in tests, records) one error text. The full stop is appended by ShowError.
using ErrorReporter = std::function<void(const QString& textWithFullStop)>;

// Replaces the reporter; returns the previous one. The default shows a message box.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Reports `text` + "." through the current reporter.
void ShowError(const QString& text);

// What a player is told of an exception: the program's own text, else a sentence (without
// the full stop) rather than the library's bare name for it.
QString ExceptionText(const std::exception& e);

// Runs a handler; an error that escapes it is shown and swallowed.
void RunHandler(const std::function<void()>& handler);

// Converts a decimal text, strictly: an optional sign and digits, no blanks around them.
// Throws "'%s' is not a valid integer value", the sentence the player is shown.
int StrToInt(const QString& text);

} // namespace controls
