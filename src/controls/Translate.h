// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string_view>

namespace savefile {
class Sentence;
}

namespace controls {

// The player's language for a text kept as a constant or in a table (marked where it is written
// with QT_TRANSLATE_NOOP under the same context). With no translation loaded it is the text.
inline QString Translated(const char* context, const QString& source) {
    return QCoreApplication::translate(context, source.toUtf8().constData());
}
inline QString Translated(const char* context, const char* source) {
    return source ? QCoreApplication::translate(context, source) : QString();
}
// The save layer's captions and rules stay English there; the windows show them translated.
inline QString Translated(const char* context, std::string_view source) {
    return Translated(context, QString::fromUtf8(source.data(), qsizetype(source.size())));
}

// A sentence of the save layer in the player's language: its pattern and the table names in it
// translated, the save's and the system's own texts put in as they are.
QString Translated(const savefile::Sentence& sentence);

} // namespace controls
