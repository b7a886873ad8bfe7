// SPDX-License-Identifier: MIT
// A sentence told to a player, kept as its English pattern and the parts that fill it, so the
// command line can say it in English and a window in the player's language: the window looks
// the pattern up in the translation under the sentence's context and fills it in the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

class Sentence {
public:
    // How a part is shown in a window.
    enum class Kind {
        Text,     // UTF-8 said as it is: numbers, positions, codes
        SaveText, // the save's own bytes (a hero's or a town's name): Latin-1
        System,   // a path or the system's own text, in the system's 8-bit encoding
        Name,     // a text of the save layer's tables ("Archer", "Blue"), translated as they are
        Words,    // a sentence of its own
    };
    struct Part {
        Kind kind = Kind::Text;
        std::string text;                      // all but Words
        std::shared_ptr<const Sentence> words; // Words
        std::string english() const;
    };

    Sentence() = default;
    // `pattern` holds %1 to %9 where the parts go, in the order they are added.
    Sentence(const char* context, const char* pattern) : context_(context), pattern_(pattern) {}
    // A text with no pattern of its own, said as it is (a system's message, a parser's words).
    static Sentence Verbatim(std::string text, Kind kind = Kind::Text);

    Sentence& arg(std::string text, Kind kind = Kind::Text);
    Sentence& arg(const char* text) { return arg(std::string(text)); }
    Sentence& arg(std::int64_t number);
    Sentence& arg(int number) { return arg(static_cast<std::int64_t>(number)); }
    Sentence& arg(Sentence words);
    Sentence& name(std::string_view tableText) { return arg(std::string(tableText), Kind::Name); }
    Sentence& saveText(std::string bytes) { return arg(std::move(bytes), Kind::SaveText); }
    Sentence& system(std::string text) { return arg(std::move(text), Kind::System); }

    bool empty() const { return pattern_.empty() && parts_.empty(); }
    const char* context() const { return context_; }
    const std::string& pattern() const { return pattern_; } // empty for a verbatim text
    const std::vector<Part>& parts() const { return parts_; }
    std::string english() const;

private:
    const char* context_ = nullptr;
    std::string pattern_;
    std::vector<Part> parts_;
};

// A sentence of the save layer, its pattern marked for the translation: lupdate reads
// Say("savefile", "...") as QT_TRANSLATE_NOOP, and the windows translate it under that context.
inline Sentence Say(const char* context, const char* pattern) {
    return Sentence(context, pattern);
}

// `pattern` with each %1 to %9 replaced by what `fill` gives for part 0 to 8, in one pass (a
// part's own text may hold a "%2"); a % before anything else stays.
template <typename Fill>
std::string FillPattern(std::string_view pattern, std::size_t parts, Fill&& fill) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            static_cast<std::size_t>(pattern[i + 1] - '1') < parts) {
            out += fill(static_cast<std::size_t>(pattern[i + 1] - '1'));
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace savefile
