// SPDX-License-Identifier: MIT
#include "Sentence.h"

namespace savefile {

// Keeps a sentence as a pattern and the parts arg() appends, and says it in English by filling %1
// to %9 in that order, nested sentences by the same call.
std::string Sentence::Part::english() const {
    return kind == Kind::Words && words ? words->english() : text;
}

Sentence Sentence::Verbatim(std::string text, Kind kind) {
    Sentence sentence;
    sentence.parts_.push_back(Part{kind, std::move(text), nullptr});
    return sentence;
}

Sentence& Sentence::arg(std::string text, Kind kind) {
    parts_.push_back(Part{kind, std::move(text), nullptr});
    return *this;
}

Sentence& Sentence::arg(std::int64_t number) {
    return arg(std::to_string(number));
}

Sentence& Sentence::arg(Sentence words) {
    parts_.push_back(Part{Kind::Words, {}, std::make_shared<const Sentence>(std::move(words))});
    return *this;
}

std::string Sentence::english() const {
    // An empty pattern marks a verbatim text, whose first part alone is said; with no part the
    // result is empty.
    if (pattern_.empty()) return parts_.empty() ? std::string() : parts_.front().english();
    return FillPattern(pattern_, parts_.size(), [&](std::size_t i) { return parts_[i].english(); });
}

} // namespace savefile
