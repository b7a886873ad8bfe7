// SPDX-License-Identifier: MIT
// What a number box takes, as its tooltip says it: the field's caption, its range and the
// rule that comes with it, from the table of fields ("Experience, 0 to 2 000 000 000; the
// level follows").
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace controls {

// A number in groups of three digits: 2 000 000 000.
QString GroupedNumber(std::int64_t value);
QString FieldTip(const QString& caption, std::int64_t low, std::int64_t high,
                 std::string_view rule = {});

} // namespace controls
