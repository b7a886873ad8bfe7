// SPDX-License-Identifier: MIT
// A small reader for the rich text that readme files of the game come in. It turns RTF into
// an HTML fragment that QTextEdit::setHtml shows: paragraphs, line breaks, tabs, bold, italic,
// underline, font size and colour. Everything else (fonts, pictures, document properties) is
// dropped. Plain C++ with no Qt, so it also builds alone for fuzzing.
//
// Any input is accepted: damaged files give some text and never a crash, and the result is at
// most a constant factor longer than the input.
#pragma once

#include <string>
#include <string_view>

namespace dialogs {

// True when the text starts with "{\rtf", the way every RTF file does.
bool LooksLikeRtf(std::string_view text);

// Converts RTF to a UTF-8 HTML fragment made of <p> blocks.
std::string RtfToHtml(std::string_view rtf);

// The Unicode character for one byte of the Windows-1252 code page. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, as Windows itself does.
char32_t Cp1252ToUnicode(unsigned char byte);

} // namespace dialogs
