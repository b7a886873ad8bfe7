// SPDX-License-Identifier: MIT
#include "Fonts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace controls {

FontSetupReader::FontSetupReader() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the set-up itself, as it would without this.
    }
}

FontSetupReader::~FontSetupReader() {
    wait();
}

void FontSetupReader::wait() {
    if (thread_.joinable()) thread_.join();
}

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"),
                                           QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont SansSerifFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont SerifFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int ListTextRoom(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    return list.style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
               .width() -
           2;
}

QFont FittedListFont(const QComboBox& list, const QStringList& texts) {
    const int room = ListTextRoom(list);
    QFont font = list.font();
    std::vector<int> widths;
    widths.reserve(std::size_t(texts.size()));
    {
        const QFontMetrics metrics(font);
        for (const QString& text : texts)
            widths.push_back(metrics.horizontalAdvance(text));
    }
    const int most = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    if (most <= room) return font;
    // Letter spacing in per cent scales every text alike, so only the texts that are nearly
    // the widest at full spacing can be the widest at a tighter one: those few are measured
    // again, not the whole list.
    QStringList candidates;
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (widths[i] + 4 >= most) candidates << texts[qsizetype(i)];
    auto fits = [&](int spacing) {
        QFont tighter = font;
        tighter.setLetterSpacing(QFont::PercentageSpacing, spacing);
        const QFontMetrics metrics(tighter);
        return std::all_of(candidates.begin(), candidates.end(), [&](const QString& text) {
            return metrics.horizontalAdvance(text) <= room;
        });
    };
    // A tighter spacing never widens a text, so the widest spacing that fits is found by
    // halving. The answer lies in [low, high]: low fits or is the floor, nothing above high fits.
    constexpr int kFloor = 88;
    int low = kFloor, high = 99;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    font.setLetterSpacing(QFont::PercentageSpacing, low);
    return font;
}

} // namespace controls
