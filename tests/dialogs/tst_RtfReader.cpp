// SPDX-License-Identifier: MIT
// The RTF reader on its own: which text comes out, and that damaged input always returns
// sane HTML. How Qt shows the formatting is checked in tst_RtfRendering.
#include "dialogs/HtmlChecks.h"
#include "dialogs/RtfReader.h"

#include <QtTest>

#include <iconv.h>

#include <random>
#include <string>

using dialogs::RtfToHtml;

namespace {

// The view borrows the array's memory, so the array must outlive its use. Passing the size keeps
// embedded NUL bytes that a plain C string would cut off.
std::string_view View(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The text a reader of the HTML would see: tags dropped, entities decoded, every paragraph
// ended by "\n" and a line break shown as U+2028, the way QTextDocument keeps it.
QString VisibleText(const std::string& html) {
    std::string text;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            // An unclosed tag or entity ends the walk and drops the rest. This helper reports no
            // broken markup itself, which is why the tests call TagsBalanced first.
            if (end == std::string::npos) break;
            const std::string tag = html.substr(i + 1, end - i - 1);
            if (tag == "/p") text += '\n';
            // A break right before "</p>" shows no extra line, so it adds nothing: "<p><br></p>"
            // gives just "\n", while "<p>a<br>b</p>" gives a, U+2028, b and "\n".
            if (tag == "br" && html.compare(end + 1, 4, "</p>") != 0) text += "\u2028";
            i = end + 1;
        } else if (html[i] == '&') {
            const std::size_t end = html.find(';', i);
            if (end == std::string::npos) break;
            // The entity keeps its '&' and ';'. One that is not listed below leaves a visible
            // marker in the text, so the comparison fails and names it.
            const std::string entity = html.substr(i, end - i + 1);
            if (entity == "&lt;")
                text += '<';
            else if (entity == "&gt;")
                text += '>';
            else if (entity == "&amp;")
                text += '&';
            else if (entity == "&quot;")
                text += '"';
            else if (entity == "&nbsp;")
                text += "\u00A0";
            else if (entity == "&#9;")
                text += '\t';
            else
                text += "[unknown entity " + entity + "]";
            i = end + 1;
        } else if (html[i] == '\n') {
            ++i; // between blocks only
        } else {
            text += html[i++];
        }
    }
    // The loop copies single bytes, so a multi-byte UTF-8 character is whole again only here,
    // where the finished string is decoded.
    return QString::fromStdString(text);
}

// The character glibc's own Windows-1252 table gives for a byte, or -1 where it has none.
int IconvCp1252(unsigned char byte) {
    iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1252");
    // A missing converter gives -2, apart from the -1 for a byte without a mapping: the first
    // skips the whole test, the second concerns one byte.
    if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
    char in[1] = {static_cast<char>(byte)};
    // Naming the byte order in "UTF-32LE" keeps iconv from writing a byte order mark first, so one
    // character fills these four bytes exactly and outLeft ends at 0.
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = 4;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || outLeft != 0) return -1;
    // The lowest byte comes first: 0x80 yields AC 20 00 00, which is put together as 0x20AC.
    return out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24);
}

QByteArray Repeat(const QByteArray& piece, int count) {
    return piece.repeated(count);
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name plus "_data"
// to fill its table, so the two names must change together.
class RtfReaderTest : public QObject {
    Q_OBJECT

private slots:
    void looksLikeRtf_data();
    void looksLikeRtf();
    void text_data();
    void text();
    void escapesMarkup();
    void cp1252MatchesIconv();
    void damagedInput_data();
    void damagedInput();
};

// The rows sit around the edge of the rule: the five characters "{\rtf" are enough, one fewer is
// not, and they must be the very first bytes.
void RtfReaderTest::looksLikeRtf_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("rtf header") << QByteArray("{\\rtf1\\ansi hello}") << true;
    QTest::newRow("bare header") << QByteArray("{\\rtf") << true;
    QTest::newRow("plain text") << QByteArray("Readme for the editor") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("leading space") << QByteArray(" {\\rtf1 x}") << false;
    QTest::newRow("other group") << QByteArray("{\\rtx1 x}") << false;
    QTest::newRow("cut short") << QByteArray("{\\rt") << false;
}

void RtfReaderTest::looksLikeRtf() {
    QFETCH(QByteArray, text);
    QFETCH(bool, rtf);
    QCOMPARE(dialogs::LooksLikeRtf(View(text)), rtf);
}

// Expected strings are in VisibleText's form: the last paragraph ends in "\n" too, even where the
// RTF has no \par after it.
void RtfReaderTest::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    const QString euro = QStringLiteral("\u20AC");
    QTest::newRow("plain words") << QByteArray("{\\rtf1\\ansi Hello world}") << "Hello world\n";
    // One space after a control word belongs to the word and the rest are text. \b with two spaces
    // leaves one before "two", and \b0 with three leaves two before "three".
    QTest::newRow("space ends a control word only once")
        << QByteArray("{\\rtf1 \\b  two\\b0   three}") << " two  three\n";
    QTest::newRow("line ends are not text")
        << QByteArray("{\\rtf1 one\r\ntwo\nthree}") << "onetwothree\n";
    // A \par at the very end closes the paragraph without starting another, so two \par here give
    // two lines and not three.
    QTest::newRow("par") << QByteArray("{\\rtf1 one\\par two\\par}") << "one\ntwo\n";
    QTest::newRow("empty paragraphs kept")
        << QByteArray("{\\rtf1 a\\par\\par\\par b}") << "a\n\n\nb\n";
    QTest::newRow("backslash newline is par") << QByteArray("{\\rtf1 a\\\nb}") << "a\nb\n";
    QTest::newRow("line") << QByteArray("{\\rtf1 one\\line two}") << "one\u2028two\n";
    QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b}") << "a\tb\n";
    // \~ becomes a no-break space, the optional hyphen \- vanishes, and \_ shows as a plain
    // hyphen.
    QTest::newRow("control symbols") << QByteArray("{\\rtf1 \\\\ \\{x\\} a\\~b co\\-op e\\_mail}")
                                     << QString::fromUtf8("\\ {x} a\u00A0b coop e-mail\n");
    QTest::newRow("unknown words ignored")
        << QByteArray("{\\rtf1\\ansi\\deff0\\pard\\sa200\\sl276\\slmult1\\lang9\\f0 x\\zzz12 y}")
        << "xy\n";
    QTest::newRow("negative parameter") << QByteArray("{\\rtf1 \\fi-360\\li720 x}") << "x\n";
    // A minus belongs to the control word only when a digit follows, so \b ends before it and "-x"
    // is text.
    QTest::newRow("minus without digit is text") << QByteArray("{\\rtf1 \\b-x}") << "-x\n";
    QTest::newRow("hex e9") << QByteArray("{\\rtf1 caf\\'e9}") << QString::fromUtf8("caf\u00E9\n");
    QTest::newRow("hex upper case")
        << QByteArray("{\\rtf1 \\'C9t\\'E9}") << QString::fromUtf8("\u00C9t\u00E9\n");
    QTest::newRow("hex 80 is euro") << QByteArray("{\\rtf1 5\\'80}") << "5" + euro + "\n";
    QTest::newRow("hex 93 94 quotes")
        << QByteArray("{\\rtf1 \\'93q\\'94}") << QString::fromUtf8("\u201Cq\u201D\n");
    QTest::newRow("raw high byte is cp1252")
        << QByteArray("{\\rtf1 \x80 \xe9}") << euro + QString::fromUtf8(" \u00E9\n");
    QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1 \\u8364?5}") << euro + "5\n";
    // A whole \'hh escape counts as one fallback character, so the letter does not come out twice.
    QTest::newRow("unicode fallback is hex")
        << QByteArray("{\\rtf1 \\u233\\'e9!}") << QString::fromUtf8("\u00E9!\n");
    // The parameter is a signed 16-bit number: -3913 + 65536 = 61623, which is 0xF0B7.
    QTest::newRow("negative unicode")
        << QByteArray("{\\rtf1 \\u-3913?}") << QString::fromUtf8("\uF0B7\n");
    QTest::newRow("uc0 has no fallback") << QByteArray("{\\rtf1\\uc0 \\u8364 5}") << euro + "5\n";
    QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u8364 EU5}") << euro + "5\n";
    QTest::newRow("uc is group scoped")
        << QByteArray("{\\rtf1 {\\uc0 \\u8364 a}\\u8364 ab}") << euro + "a" + euro + "b\n";
    // Three characters are due to be skipped, but the group holds only "a". The remaining two are
    // forgotten at the brace, or "bc" would be lost.
    QTest::newRow("fallback stops at group end")
        << QByteArray("{\\rtf1 {\\uc3 \\u8364 a}bc}") << euro + "bc\n";
    QTest::newRow("fallback stops at group start")
        << QByteArray("{\\rtf1 \\u8364{x}}") << euro + "x\n";
    // The control word itself uses up the one fallback, so this \par starts no new paragraph.
    QTest::newRow("fallback skips a control word")
        << QByteArray("{\\rtf1 \\u8364\\par x}") << euro + "x\n";
    // The halves are -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00, together U+1F600. The "?"
    // skipped between them must not split the pair.
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("\U0001F600\n");
    QTest::newRow("lone surrogate replaced")
        << QByteArray("{\\rtf1 \\u-10179?x}") << QString::fromUtf8("\uFFFDx\n");
    QTest::newRow("typographic words")
        << QByteArray("{\\rtf1 \\lquote a\\rquote  \\ldblquote b\\rdblquote  c\\emdash d\\endash "
                      "\\bullet}")
        << QString::fromUtf8("\u2018a\u2019 \u201Cb\u201D c\u2014d\u2013\u2022\n");
    // Hidden text ends in three ways here: with its group, at \v0 and at \plain. Tabs and line
    // breaks inside it are hidden as well.
    QTest::newRow("hidden text")
        << QByteArray("{\\rtf1 a{\\v secret\\tab\\line}b\\v c\\v0 d\\v e\\plain f}") << "abdf\n";
    QTest::newRow("font table hidden")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}\\f0 text}")
        << "text\n";
    QTest::newRow("colour table hidden")
        << QByteArray("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}text}") << "text\n";
    QTest::newRow("starred destination hidden")
        << QByteArray("{\\rtf1{\\*\\generator Riched20 10.0;}text}") << "text\n";
    QTest::newRow("unknown starred destination hidden")
        << QByteArray("{\\rtf1 a{\\*\\madeup {nested} words}b}") << "ab\n";
    // Closing the inner group must bring back the outer group's hidden state, not a visible one,
    // or " hidden" would show.
    QTest::newRow("nested starred groups hidden")
        << QByteArray("{\\rtf1 a{\\*\\x {\\*\\y z} hidden}b}") << "ab\n";
    QTest::newRow("info title hidden")
        << QByteArray("{\\rtf1{\\info{\\title Secret title}{\\author Someone}}body}") << "body\n";
    QTest::newRow("stylesheet hidden")
        << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}}x}") << "x\n";
    QTest::newRow("header and footer hidden")
        << QByteArray("{\\rtf1{\\header page top}{\\footer page end}x}") << "x\n";
    // After the one space, \bin4 takes the four bytes "}}{\" as raw data. Only the brace after "x"
    // closes the picture; counting the raw braces would end the group too early.
    QTest::newRow("picture with binary braces hidden")
        << QByteArray("{\\rtf1 a{\\pict\\wmetafile8\\bin4 }}{\\x}b}") << "ab\n";
    QTest::newRow("picture hex hidden")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b}") << "ab\n";
    QTest::newRow("field result shown, instruction hidden")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt site}}}")
        << "site\n";
    QTest::newRow("text after hidden group")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}{\\info{\\title T}}\\pard Hello\\par}")
        << "Hello\n";
    QTest::newRow("typical WordPad file")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0"
                      "\\fnil\\fcharset0 Calibri;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
                      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\sa200"
                      "\\sl276\\slmult1\\cf1\\b\\f0\\fs22\\lang9 Heroes\\cf0\\b0 , version 1.01"
                      "\\par\r\n}\r\n\0")
        << "Heroes, version 1.01\n";
}

void RtfReaderTest::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    const std::string html = RtfToHtml(View(rtf));
    // Balance is checked before the text because VisibleText drops tags without looking at their
    // order.
    QVERIFY2(rtftest::TagsBalanced(html), html.c_str());
    QCOMPARE(VisibleText(html), expected);
}

void RtfReaderTest::escapesMarkup() {
    const std::string html = RtfToHtml("{\\rtf1 <b>&amp; \"x\"</b>}");
    // This looks at the raw HTML, since decoding would hide the point: an "&amp;" typed in the RTF
    // is plain text and must itself be escaped to "&amp;amp;".
    QVERIFY2(html.find("&lt;b&gt;&amp;amp; &quot;x&quot;&lt;/b&gt;") != std::string::npos,
             html.c_str());
    QVERIFY(rtftest::TagsBalanced(html));
}

// Windows-1252 through both the \'hh escape and raw bytes, all 256 values, against glibc.
void RtfReaderTest::cp1252MatchesIconv() {
    if (IconvCp1252('A') == -2) QSKIP("glibc has no WINDOWS-1252 converter here");
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        int expected = IconvCp1252(b);
        // glibc leaves five bytes undefined; Windows passes them through as C1 controls.
        if (expected == -1) expected = byte;
        // Catches the -2 of a converter that fails to open midway, before the value is turned into
        // an unsigned character.
        QVERIFY2(expected >= 0, qPrintable(QString::number(byte, 16)));
        QCOMPARE(int(dialogs::Cp1252ToUnicode(b)), expected);

        // Controls are dropped from the shown text; everything else must come out as itself.
        const bool shown = expected >= 0x20 && (expected < 0x7F || expected > 0x9F);
        const char32_t cp = char32_t(expected);
        // A byte that shows nothing leaves no paragraph either, so the whole text is empty,
        // without even a "\n". 0x81 maps to itself, a control, and is dropped; 0x80 maps to U+20AC
        // and is shown.
        const QString want = shown ? QString::fromUcs4(&cp, 1) + "\n" : QString();
        // The escape needs two digits: byte 5 must be written "05", or the closing brace would
        // stand where the second digit belongs.
        const QByteArray escaped =
            "{\\rtf1 \\'" + QByteArray::number(byte, 16).rightJustified(2, '0') + "}";
        QCOMPARE(VisibleText(RtfToHtml(View(escaped))), want);
        // Braces and backslash are RTF syntax when raw, so only the escaped form covers them.
        if (byte != '{' && byte != '}' && byte != '\\' && byte != '\t') { // a raw tab acts as \tab
            // The space after \rtf1 ends that word. Without it a raw digit would join the
            // parameter, and a raw space would be swallowed as the delimiter.
            const QByteArray raw = "{\\rtf1 " + QByteArray(1, static_cast<char>(b)) + "}";
            const bool lineEnd = byte == '\r' || byte == '\n';
            QCOMPARE(VisibleText(RtfToHtml(View(raw))), lineEnd ? QString() : want);
        }
    }
}

void RtfReaderTest::damagedInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    // The text that must come out; a null string where only survival matters.
    QTest::addColumn<QString>("expected");

    // A "" here becomes an empty string that is not null, so these rows do demand that no text
    // comes out.
    QTest::newRow("open brace") << QByteArray("{") << "";
    QTest::newRow("close brace") << QByteArray("}") << "";
    QTest::newRow("header only") << QByteArray("{\\rtf1") << "";
    QTest::newRow("unclosed group") << QByteArray("{\\rtf1 {\\b x") << "x\n";
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b}") << "ab\n";
    QTest::newRow("backslash at end") << QByteArray("\\") << "";
    QTest::newRow("text then backslash") << QByteArray("{\\rtf1 x\\") << "x\n";
    QTest::newRow("hex escape at end") << QByteArray("\\'") << "";
    QTest::newRow("hex escape with one digit") << QByteArray("\\'4") << "";
    // The broken escape itself is dropped, but the characters that are not hex digits stay as
    // text.
    QTest::newRow("hex escape not hex") << QByteArray("{\\rtf1 \\'zz}") << "zz\n";
    QTest::newRow("control word at end") << QByteArray("{\\rtf1 x\\par") << "x\n";
    QTest::newRow("parameter at end") << QByteArray("{\\rtf1 x\\fs-") << "x-\n";
    QTest::newRow("huge font size") << QByteArray("{\\rtf1\\fs99999999999999999999 x}") << "x\n";
    QTest::newRow("huge negative parameter")
        << QByteArray("{\\rtf1\\li-99999999999999999999999 x}") << "x\n";
    QTest::newRow("huge colour index")
        << QByteArray("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf99999999999 x\\cf-5 y}")
        << "xy\n";
    QTest::newRow("colour without table") << QByteArray("{\\rtf1\\cf3 x}") << "x\n";
    QTest::newRow("colour component out of range")
        << QByteArray("{\\rtf1{\\colortbl;\\red9999\\green-4\\blue3;}\\cf1 x}") << "x\n";
    QTest::newRow("binary longer than file") << QByteArray("\\bin999999999 x") << "";
    QTest::newRow("negative binary") << QByteArray("{\\rtf1 \\bin-5 x}") << "x\n";
    QTest::newRow("unicode far out of range")
        << QByteArray("\\u-99999999999") << QString::fromUtf8("\uFFFD\n");
    // 70000 does not fit in 16 bits, so it becomes U+FFFD; its "?" fallback is still skipped.
    QTest::newRow("unicode above 16 bits")
        << QByteArray("{\\rtf1 \\u70000?x}") << QString::fromUtf8("\uFFFDx\n");
    QTest::newRow("unicode NUL") << QByteArray("{\\rtf1 \\u0?x}") << "x\n";
    QTest::newRow("huge uc") << QByteArray("{\\rtf1 {\\uc99999999999 \\u65 abc}d}") << "Ad\n";
    // The length is given by hand because the constructor would otherwise stop at the first NUL.
    // It must be kept in step with the literal: 14 bytes, both NULs included.
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b\\\0c}", 14) << "abc\n";
    QTest::newRow("starred outside any group") << QByteArray("\\*\\fonttbl x") << "x\n";
    // A reader that called itself for each brace could run out of stack here.
    QTest::newRow("100000 open braces") << Repeat("{", 100000) + "\\b x"
                                        << "x\n";
    QTest::newRow("deep groups still balance")
        << Repeat("{", 100000) + "x" + Repeat("}", 100000) + "y"
        << "xy\n";
    QTest::newRow("hidden group below the depth cap")
        << Repeat("{", 300) + "{\\*\\generator hidden}shown" + Repeat("}", 300) + "z"
        << "shownz\n";
    QTest::newRow("deep state does not leak past the cap")
        << "{\\rtf1 " + Repeat("{", 300) + "\\fonttbl hidden" + Repeat("}", 300) + "seen}"
        << "seen\n";
    // Each two-byte piece makes one empty paragraph, the dearest output per input byte.
    // SizeIsLinear allows 128 bytes for it, plus the fixed part.
    QTest::newRow("many empty paragraphs") << Repeat("\\\n", 50000) << QString(50000, '\n');
    // Each seven-byte copy shows one quote underlined and one not, so the format changes twice
    // while size, colour, bold and italic stay on. The bound leaves 448 bytes of HTML per copy.
    QTest::newRow("many format changes")
        << "{\\rtf1{\\colortbl;\\red255\\green255\\blue255;}\\fs3277\\cf1\\b\\i" +
               Repeat("{\\ul\"}\"", 20000) + "}"
        << QString(40000, '"') + "\n";

    // The fixed seed gives the same rows on every run, so a failure can be repeated by its row
    // name. Adding a draw before or between the loops changes all later rows.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(4096, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        QTest::addRow("random bytes %d", round) << bytes << QString();
        // Random RTF-ish text hits the parser's paths much more often than noise does.
        static const char* const pieces[] = {
            "{",    "}",    "\\",         "\\'", "\\u",   "-",    "9", "\\bin", "\\*",    "\\b",
            "\\fs", "\\cf", "\\colortbl", ";",   "\\par", "\\uc", "x", " ",     "\\pict", "\\red"};
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < 2000; ++i)
            rtf += pieces[random() % std::size(pieces)];
        QTest::addRow("random rtf %d", round) << rtf << QString();
    }
}

void RtfReaderTest::damagedInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    const std::string html = RtfToHtml(View(rtf));
    QVERIFY2(rtftest::SizeIsLinear(rtf.size(), html.size()),
             qPrintable(QStringLiteral("%1 bytes in, %2 out").arg(rtf.size()).arg(html.size())));
    // This must look at the raw bytes, because turning them into a QString would quietly replace
    // bad sequences.
    QVERIFY(rtftest::IsValidUtf8(html));
    QVERIFY2(rtftest::TagsBalanced(html), html.substr(0, 2000).c_str());
    // The test is for null, not empty: random rows carry a null string and skip the comparison,
    // while rows with "" still make it.
    if (!expected.isNull()) QCOMPARE(VisibleText(html), expected);
}

// No application object is created: the reader takes and returns plain strings, and the Qt classes
// used here do not need one.
QTEST_APPLESS_MAIN(RtfReaderTest)
#include "tst_RtfReader.moc"
