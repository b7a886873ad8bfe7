// SPDX-License-Identifier: MIT
#include "Fonts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace controls {

namespace {

// A megabyte: the reading itself takes under a tenth of that.
constexpr std::size_t kSetupStackBytes = std::size_t{1} << 20;
constexpr std::size_t kGuardBytes = 4096;

void* ReadFontSetup(void*) {
    FcInit();
    // The reading's scratch memory was freed in this thread's own heap, which nothing else
    // would use again: it goes back to the system rather than stay resident.
    malloc_trim(0);
    return nullptr;
}

} // namespace

FontSetupReader::FontSetupReader() {
    stack_ = mmap(nullptr, kSetupStackBytes, PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack_ == MAP_FAILED) {
        // No memory to spare: Qt reads the set-up itself, as it would without this.
        stack_ = nullptr;
        return;
    }
    // The lowest page stays unwritable: a stack that ran over would stop there.
    mprotect(stack_, kGuardBytes, PROT_NONE);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        // The system tends to start a new thread on its maker's core, where it takes the core
        // from the main thread for milliseconds: the reading goes on the other cores. With only
        // one core to run on, it shares that one as before.
        cpu_set_t others;
        const int here = sched_getcpu();
        if (here >= 0 && sched_getaffinity(0, sizeof others, &others) == 0 &&
            CPU_ISSET(here, &others)) {
            CPU_CLR(here, &others);
            if (CPU_COUNT(&others) > 0)
                pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
        }
        running_ = pthread_attr_setstack(&attributes, stack_, kSetupStackBytes) == 0 &&
                   pthread_create(&thread_, &attributes, ReadFontSetup, nullptr) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!running_) wait();
}

FontSetupReader::~FontSetupReader() {
    wait();
}

void FontSetupReader::wait() {
    if (running_) pthread_join(thread_, nullptr);
    running_ = false;
    if (stack_) munmap(stack_, kSetupStackBytes);
    stack_ = nullptr;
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

namespace {

// The room of a list's entries beside the vertical scroll bar a long list shows: the width
// less the frame, the bar, and the margin the style keeps either side of an entry's text.
int ListTextRoom(const QListWidget& list) {
    const QStyle* style = list.style();
    return list.width() - 2 * list.frameWidth() -
           style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list) -
           2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
}

QFont FittedFont(QFont font, int room, const QStringList& texts) {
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

} // namespace

QFont FittedListFont(const QComboBox& list, const QStringList& texts) {
    return FittedFont(list.font(), ListTextRoom(list), texts);
}

QFont FittedListFont(const QListWidget& list, const QStringList& texts) {
    return FittedFont(list.font(), ListTextRoom(list), texts);
}

} // namespace controls
