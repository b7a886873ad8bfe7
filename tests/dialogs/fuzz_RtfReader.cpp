// SPDX-License-Identifier: MIT
// libFuzzer entry point for the RTF reader: any input must return valid, balanced HTML of
// bounded size. Built with clang by run_fuzz.sh.
#include "dialogs/HtmlChecks.h"
#include "dialogs/RtfReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool rtf = dialogs::LooksLikeRtf(input);
    if (rtf != input.starts_with("{\\rtf")) std::abort();

    const std::string html = dialogs::RtfToHtml(input);
    if (!rtftest::SizeIsLinear(size, html.size())) {
        std::fprintf(stderr, "output too long: %zu bytes for %zu\n", html.size(), size);
        std::abort();
    }
    if (!rtftest::IsValidUtf8(html)) {
        std::fprintf(stderr, "output is not valid UTF-8\n");
        std::abort();
    }
    if (!rtftest::TagsBalanced(html)) {
        std::fprintf(stderr, "unbalanced tags in output\n");
        std::abort();
    }
    return 0;
}
