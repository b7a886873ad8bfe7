// SPDX-License-Identifier: MIT
#include "Translate.h"

#include "savefile/Sentence.h"

namespace controls {

namespace {

// Puts a save-layer sentence into the player's language: Translated looks up the pattern, and
// PartText supplies the text for each part. A part may itself be a sentence, so the two call each
// other until the nesting ends.
QString PartText(const savefile::Sentence::Part& part) {
    using Kind = savefile::Sentence::Kind;
    switch (part.kind) {
    case Kind::Text:
        return QString::fromStdString(part.text);
    // Latin-1 maps each byte to one character, so no byte from the save fails to decode.
    case Kind::SaveText:
        return QString::fromLatin1(part.text.data(), qsizetype(part.text.size()));
    case Kind::System:
        return QString::fromLocal8Bit(part.text.data(), qsizetype(part.text.size()));
    case Kind::Name:
        return Translated("savefile", std::string_view(part.text));
    case Kind::Words:
        return part.words ? Translated(*part.words) : QString();
    }
    return {};
}

} // namespace

QString Translated(const savefile::Sentence& sentence) {
    const auto& parts = sentence.parts();
    // Without a pattern only the first part is shown; later ones are ignored.
    if (sentence.pattern().empty()) return parts.empty() ? QString() : PartText(parts.front());
    const QString pattern = QCoreApplication::translate(
        sentence.context() ? sentence.context() : "savefile", sentence.pattern().c_str());
    // Filled as the English is, in one pass: a part's own text may hold a "%2".
    return QString::fromStdString(
        savefile::FillPattern(pattern.toStdString(), parts.size(),
                              [&](std::size_t i) { return PartText(parts[i]).toStdString(); }));
}

} // namespace controls
