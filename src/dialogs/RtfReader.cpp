// SPDX-License-Identifier: MIT
#include "dialogs/RtfReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace dialogs {

namespace {

// Groups nested deeper than this share the state of the deepest kept level, so a file of
// nothing but "{" costs no memory per brace.
constexpr std::size_t kMaxGroupDepth = 256;

// RTF font sizes are half-points; Word's own limit is 1638 pt.
constexpr int kMaxHalfPoints = 3276;

constexpr std::int64_t kMaxParam = 2147483647;

// Bytes 0x80-0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

// Block style: RTF paragraphs have no gap between them unless the file asks for one, and
// spaces and tabs in RTF text are all significant.
constexpr std::string_view kParagraphOpen = "<p style=\"margin:0; white-space:pre-wrap\">";
// Qt drops an empty <p>; this is the form its own HTML export uses for one.
constexpr std::string_view kEmptyParagraph =
    "<p style=\"-qt-paragraph-type:empty; margin:0; white-space:pre-wrap\"><br></p>";

// The character formatting a piece of text is shown with.
struct RunFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the viewer's own size
    int rgb = -1;       // -1: the viewer's own colour
    bool operator==(const RunFormat&) const = default;
};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Builds the HTML. Formatting tags are opened lazily before the next visible thing, so runs of
// equal formatting share one set of tags and nothing is emitted for format changes that no
// text follows.
class HtmlWriter {
public:
    void character(char32_t cp, const RunFormat& format) {
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            flushHighSurrogate(format);
            highSurrogate_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (highSurrogate_ == 0) {
                cp = kReplacement;
            } else {
                cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
                highSurrogate_ = 0;
            }
        }
        flushHighSurrogate(format);
        // Control characters have no place in shown text.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFE || cp == 0xFFFF) return;
        enterRun(format);
        switch (cp) {
        case '<':
            out_ += "&lt;";
            break;
        case '>':
            out_ += "&gt;";
            break;
        case '&':
            out_ += "&amp;";
            break;
        case '"':
            out_ += "&quot;";
            break;
        case 0xA0:
            out_ += "&nbsp;";
            break;
        default:
            AppendUtf8(out_, cp);
        }
    }

    void tab(const RunFormat& format) {
        flushHighSurrogate(format);
        enterRun(format);
        out_ += "&#9;";
    }

    void lineBreak(const RunFormat& format) {
        flushHighSurrogate(format);
        enterRun(format);
        out_ += "<br>";
    }

    void paragraphEnd(const RunFormat& format) {
        flushHighSurrogate(format);
        if (!paragraphOpen_) {
            startBlock();
            out_ += kEmptyParagraph;
            return;
        }
        leaveRun();
        out_ += "</p>";
        paragraphOpen_ = false;
    }

    std::string finish() {
        flushHighSurrogate(run_);
        if (paragraphOpen_) {
            leaveRun();
            out_ += "</p>";
            paragraphOpen_ = false;
        }
        return std::move(out_);
    }

private:
    void flushHighSurrogate(const RunFormat& format) {
        if (highSurrogate_ == 0) return;
        highSurrogate_ = 0;
        character(kReplacement, format);
    }

    // One block a line keeps the HTML readable. The line end goes before a block, never after
    // the last one: Qt would show a trailing one as a space.
    void startBlock() {
        if (!out_.empty()) out_ += '\n';
    }

    void enterRun(const RunFormat& format) {
        if (!paragraphOpen_) {
            startBlock();
            out_ += kParagraphOpen;
            paragraphOpen_ = true;
        }
        if (runOpen_ && run_ == format) return;
        leaveRun();
        run_ = format;
        runOpen_ = true;
        if (format.halfPoints > 0 || format.rgb >= 0) {
            out_ += "<span style=\"";
            if (format.halfPoints > 0) {
                out_ += "font-size:";
                out_ += std::to_string(format.halfPoints / 2);
                if (format.halfPoints % 2 != 0) out_ += ".5";
                out_ += "pt";
                if (format.rgb >= 0) out_ += "; ";
            }
            if (format.rgb >= 0) {
                static constexpr char kHex[] = "0123456789abcdef";
                out_ += "color:#";
                for (int shift = 20; shift >= 0; shift -= 4)
                    out_ += kHex[(format.rgb >> shift) & 0xF];
            }
            out_ += "\">";
        }
        if (format.bold) out_ += "<b>";
        if (format.italic) out_ += "<i>";
        if (format.underline) out_ += "<u>";
    }

    void leaveRun() {
        if (!runOpen_) return;
        runOpen_ = false;
        if (run_.underline) out_ += "</u>";
        if (run_.italic) out_ += "</i>";
        if (run_.bold) out_ += "</b>";
        if (run_.halfPoints > 0 || run_.rgb >= 0) out_ += "</span>";
    }

    std::string out_;
    bool paragraphOpen_ = false;
    bool runOpen_ = false;
    RunFormat run_;
    char32_t highSurrogate_ = 0;
};

// The part of the reader's state that a group saves and restores.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;
    int colorIndex = 0;
    bool hidden = false; // \v: text for other programs, not for the reader
    int unicodeSkip = 1; // \ucN: how many fallback characters follow each \uN
};

// Destinations whose text is not part of the document. Any {\*...} group is skipped too.
constexpr std::string_view kSkippedDestinations[] = {
    // clang-format off
    "annotation", "atnauthor", "atnid", "author", "bkmkend", "bkmkstart", "buptim",
    "colorschememapping", "comment", "creatim", "datastore", "doccomm", "falt", "filetbl",
    "fldinst", "fonttbl", "footer", "footerf", "footerl", "footerr", "footnote", "generator",
    "header", "headerf", "headerl", "headerr", "info", "keywords", "latentstyles",
    "listoverridetable", "listtable", "nonshppict", "object", "objdata", "operator", "pict",
    "printim", "private", "revtbl", "revtim", "rsidtbl", "rxe", "stylesheet", "subject", "tc",
    "template", "themedata", "title", "txe", "xe", "xmlnstbl",
    // clang-format on
};

bool IsSkippedDestination(std::string_view word) {
    return std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
           std::end(kSkippedDestinations);
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class RtfReader {
public:
    explicit RtfReader(std::string_view in) : in_(in) {}

    std::string read() {
        while (pos_ < in_.size()) {
            const auto c = static_cast<unsigned char>(in_[pos_++]);
            switch (c) {
            case '{':
                fallbackLeft_ = 0;
                openGroup();
                break;
            case '}':
                fallbackLeft_ = 0;
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
            case '\0':
                break;
            default:
                textByte(c);
            }
        }
        return out_.finish();
    }

private:
    void openGroup() {
        ++depth_;
        if (stack_.size() < kMaxGroupDepth) {
            stack_.push_back(state_);
        } else {
            ++flatDepth_;
        }
    }

    void closeGroup() {
        if (depth_ == 0) return; // a stray closing brace
        if (flatDepth_ > 0) {
            --flatDepth_;
        } else {
            state_ = stack_.back();
            stack_.pop_back();
        }
        --depth_;
        if (depth_ < skipDepth_) skipDepth_ = 0;
        if (depth_ < colorTableDepth_) colorTableDepth_ = 0;
    }

    bool skipping() const { return skipDepth_ != 0; }
    bool inColorTable() const { return colorTableDepth_ != 0; }

    // Hides the rest of the current group. Outside any group there is nothing to end it.
    void skipGroup() {
        if (!skipping() && depth_ > 0) skipDepth_ = depth_;
    }

    // A fallback character after \uN is dropped; returns true when `this` one was.
    bool consumeFallback() {
        if (fallbackLeft_ == 0) return false;
        --fallbackLeft_;
        return true;
    }

    RunFormat format() const {
        RunFormat f;
        f.bold = state_.bold;
        f.italic = state_.italic;
        f.underline = state_.underline;
        f.halfPoints = state_.halfPoints;
        if (state_.colorIndex > 0 && static_cast<std::size_t>(state_.colorIndex) < colors_.size())
            f.rgb = colors_[state_.colorIndex];
        return f;
    }

    bool showing() const { return !skipping() && !inColorTable() && !state_.hidden; }

    void character(char32_t cp) {
        if (showing()) out_.character(cp, format());
    }

    void tab() {
        if (showing()) out_.tab(format());
    }

    void textByte(unsigned char c) {
        if (consumeFallback() || skipping()) return;
        if (inColorTable()) {
            if (c == ';') {
                colors_.push_back(colorHasRgb_ ? (red_ << 16) | (green_ << 8) | blue_ : -1);
                red_ = green_ = blue_ = 0;
                colorHasRgb_ = false;
            }
            return;
        }
        if (c == '\t') {
            tab();
        } else {
            character(Cp1252ToUnicode(c));
        }
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return; // a backslash at the very end
        const auto c = static_cast<unsigned char>(in_[pos_]);
        if (IsAsciiLetter(c)) {
            controlWord();
        } else {
            ++pos_;
            controlSymbol(c);
        }
    }

    void controlSymbol(unsigned char c) {
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < in_.size()) {
                const int h = HexValue(static_cast<unsigned char>(in_[pos_]));
                if (h < 0) break;
                value = value * 16 + h;
                ++digits;
                ++pos_;
            }
            if (consumeFallback() || digits < 2) return;
            character(Cp1252ToUnicode(static_cast<unsigned char>(value)));
            return;
        }
        if (consumeFallback()) return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(c);
            break;
        case '~':
            character(0xA0);
            break;
        case '_':
            character('-');
            break;
        case '*':
            skipGroup();
            break;
        case '\r':
        case '\n':
            if (!skipping() && !inColorTable()) out_.paragraphEnd(format());
            break;
        default:
            break; // \- optional hyphen, \| and \: index marks, anything unknown
        }
    }

    void controlWord() {
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsAsciiLetter(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);

        bool hasParam = false;
        std::int64_t param = 0;
        bool negative = false;
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' &&
            IsDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        // Every digit belongs to the word, but the value saturates instead of overflowing.
        while (pos_ < in_.size() && IsDigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParam = true;
            param = std::min(param * 10 + (in_[pos_] - '0'), kMaxParam);
            ++pos_;
        }
        if (negative) param = -param;
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;

        if (word == "bin") {
            // Raw bytes follow; they may contain braces and backslashes, so step over them.
            const auto count = static_cast<std::size_t>(std::max<std::int64_t>(param, 0));
            pos_ += std::min(count, in_.size() - pos_);
            consumeFallback();
            return;
        }
        if (consumeFallback() || skipping()) return;
        const int value = static_cast<int>(param);
        if (inColorTable()) {
            const int component = std::clamp(value, 0, 255);
            if (word == "red") {
                red_ = component;
                colorHasRgb_ = true;
            } else if (word == "green") {
                green_ = component;
                colorHasRgb_ = true;
            } else if (word == "blue") {
                blue_ = component;
                colorHasRgb_ = true;
            }
            return;
        }
        applyWord(word, hasParam, value);
    }

    void applyWord(std::string_view word, bool hasParam, int value) {
        const bool on = !hasParam || value != 0;
        if (word == "par" || word == "sect" || word == "page" || word == "row") {
            out_.paragraphEnd(format());
        } else if (word == "line") {
            if (!state_.hidden) out_.lineBreak(format());
        } else if (word == "tab" || word == "cell") {
            tab();
        } else if (word == "b") {
            state_.bold = on;
        } else if (word == "i") {
            state_.italic = on;
        } else if (word == "v") {
            state_.hidden = on;
        } else if (word == "ulnone") {
            state_.underline = false;
        } else if (word.starts_with("ul") && word != "ulc") {
            // \ul and its dotted, double, wave... variants; \ulc only sets the line's colour.
            state_.underline = on;
        } else if (word == "plain") {
            state_.bold = state_.italic = state_.underline = state_.hidden = false;
            state_.halfPoints = 0;
            state_.colorIndex = 0;
        } else if (word == "fs") {
            state_.halfPoints = hasParam && value > 0 ? std::min(value, kMaxHalfPoints) : 0;
        } else if (word == "cf") {
            state_.colorIndex = std::max(value, 0);
        } else if (word == "uc") {
            state_.unicodeSkip = std::max(value, 0);
        } else if (word == "u") {
            if (!hasParam) return;
            int cp = value < 0 ? value + 65536 : value;
            character(cp >= 0 && cp <= 0xFFFF ? static_cast<char32_t>(cp) : kReplacement);
            fallbackLeft_ = state_.unicodeSkip;
        } else if (word == "colortbl") {
            if (depth_ == 0) return;
            colorTableDepth_ = depth_;
            colors_.clear();
            red_ = green_ = blue_ = 0;
            colorHasRgb_ = false;
        } else if (IsSkippedDestination(word)) {
            skipGroup();
        } else if (word == "emdash") {
            character(0x2014);
        } else if (word == "endash") {
            character(0x2013);
        } else if (word == "bullet") {
            character(0x2022);
        } else if (word == "lquote") {
            character(0x2018);
        } else if (word == "rquote") {
            character(0x2019);
        } else if (word == "ldblquote") {
            character(0x201C);
        } else if (word == "rdblquote") {
            character(0x201D);
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            character(' ');
        }
        // Anything else is formatting this viewer does not show.
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    HtmlWriter out_;

    GroupState state_;
    std::vector<GroupState> stack_;
    std::size_t depth_ = 0;     // groups open, kept or not
    std::size_t flatDepth_ = 0; // groups open beyond kMaxGroupDepth
    std::size_t skipDepth_ = 0; // depth of the group being hidden, 0 when none
    std::size_t colorTableDepth_ = 0;
    int fallbackLeft_ = 0;

    std::vector<int> colors_; // -1 for an entry without colour ("auto")
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorHasRgb_ = false;
};

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
    return byte;
}

bool LooksLikeRtf(std::string_view text) {
    return text.starts_with("{\\rtf");
}

std::string RtfToHtml(std::string_view rtf) {
    return RtfReader(rtf).read();
}

} // namespace dialogs
