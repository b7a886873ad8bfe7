// SPDX-License-Identifier: MIT
#include "FieldTip.h"
#include "Translate.h"

namespace controls {

// Builds a number box's tooltip from its caption, its limits with digits grouped in threes, and a
// translated rule if there is one.
QString GroupedNumber(std::int64_t value) {
    QString digits = QString::number(value < 0 ? -value : value);
    // Working from the right keeps the positions still to come valid: 1234567 is split at 4, then
    // at 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString FieldTip(const QString& caption, std::int64_t low, std::int64_t high,
                 std::string_view rule) {
    QString tip = QCoreApplication::translate("FieldTip", "%1, %2 to %3")
                      .arg(caption, GroupedNumber(low), GroupedNumber(high));
    // The rule comes in English from the table of fields.
    if (!rule.empty()) tip += QStringLiteral("; ") + Translated("savefile", rule);
    return tip;
}

} // namespace controls
