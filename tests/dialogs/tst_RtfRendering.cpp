// SPDX-License-Identifier: MIT
// The reader's HTML as Qt reads it: the formatting and layout that the readme viewer shows
// must survive QTextDocument::setHtml.
#include "dialogs/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// The HTML is UTF-8 and is decoded before setHtml, which replaces whatever the document held.
void Load(QTextDocument& doc, const QByteArray& rtf) {
    const std::string html =
        dialogs::RtfToHtml(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
    doc.setHtml(QString::fromStdString(html));
}

// Entry 0 is the empty one before the first ";", so \cf1 is red, \cf2 is green and \cf3 lies
// outside the table.
const QByteArray kColours = "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}";

} // namespace

class RtfRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void formatting_data();
    void formatting();
    void layout();
};

void RtfRenderingTest::formatting_data() {
    // The test finds the marker's first occurrence, so it must not appear earlier in the row's
    // text. Neighbouring text uses other letters, mostly lower case.
    QTest::addColumn<QByteArray>("rtf");
    // The one character of the text whose format is checked.
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<double>("pointSize"); // 0: the viewer's own
    QTest::addColumn<QString>("colour");   // empty: the viewer's own

    // The reference return type lets the caller's << fill the new row itself. The colour table
    // ends in a brace, so the body's first letters cannot run into \ansi.
    const auto row = [](const char* name, const QByteArray& body) -> QTestData& {
        return QTest::newRow(name) << "{\\rtf1\\ansi" + kColours + body + "}";
    };
    row("plain", "x") << "x" << false << false << false << 0.0 << "";
    row("bold", "\\b B\\b0 n") << "B" << true << false << false << 0.0 << "";
    row("b0 ends bold", "\\b B\\b0 n") << "n" << false << false << false << 0.0 << "";
    row("b1 is bold", "\\b1 B") << "B" << true << false << false << 0.0 << "";
    row("group ends bold", "{\\b B}n") << "n" << false << false << false << 0.0 << "";
    // This row and the next check both sides of one inner group: X has the outer bold plus its own
    // italic, and Y after the brace keeps only the bold.
    row("group inherits bold", "\\b{\\i X}Y") << "X" << true << true << false << 0.0 << "";
    row("after inner group", "\\b{\\i X}Y") << "Y" << true << false << false << 0.0 << "";
    row("italic", "\\i I\\i0 n") << "I" << false << true << false << 0.0 << "";
    row("i0 ends italic", "\\i I\\i0 n") << "n" << false << false << false << 0.0 << "";
    row("underline", "\\ul U\\ulnone n") << "U" << false << false << true << 0.0 << "";
    row("ulnone", "\\ul U\\ulnone n") << "n" << false << false << false << 0.0 << "";
    row("ul0", "\\ul U\\ul0 n") << "n" << false << false << false << 0.0 << "";
    row("double underline", "\\uldb U") << "U" << false << false << true << 0.0 << "";
    row("underline ends in group", "{\\ul\\b U}{n}") << "n" << false << false << false << 0.0 << "";
    row("plain resets", "\\b\\i\\ul\\fs40\\cf1 a\\plain P")
        << "P" << false << false << false << 0.0 << "";
    // \fs counts half points, so 24 is 12 pt and an odd 25 is 12.5 pt.
    row("fs24 is 12pt", "\\fs24 S") << "S" << false << false << false << 12.0 << "";
    row("fs25 is 12.5pt", "\\fs25 S") << "S" << false << false << false << 12.5 << "";
    row("fs in group", "{\\fs48 S}n") << "n" << false << false << false << 0.0 << "";
    row("huge fs capped", "\\fs99999999999 S") << "S" << false << false << false << 1638.0 << "";
    row("cf1 red", "\\cf1 R") << "R" << false << false << false << 0.0 << "#ff0000";
    row("cf2 green", "\\cf2 G") << "G" << false << false << false << 0.0 << "#008000";
    row("cf0 auto", "\\cf1 r\\cf0 A") << "A" << false << false << false << 0.0 << "";
    row("cf out of table", "\\cf3 A") << "A" << false << false << false << 0.0 << "";
    row("colour ends in group", "{\\cf1 r}A") << "A" << false << false << false << 0.0 << "";
    row("bold red 14pt", "\\b\\cf1\\fs28 R") << "R" << true << false << false << 14.0 << "#ff0000";
    // Groups nested past the reader's depth limit share one state, yet still close in step.
    row("bold survives deep groups",
        "{\\b " + QByteArray("{").repeated(300) + QByteArray("}").repeated(300) + "B}n")
        << "B" << true << false << false << 0.0 << "";
    // B comes after the closing brace and is still bold, as the group past the limit saved no
    // state of its own. One brace closes before B and 299 after it, matching the 300 opened.
    row("past the depth limit groups are flat",
        QByteArray("{").repeated(300) + "\\b x}B" + QByteArray("}").repeated(299))
        << "B" << true << false << false << 0.0 << "";
    // With 200 braces the group still restores its state and N is plain. Together with the row
    // above this places the limit between the two depths, so changing it may mean changing these
    // counts.
    row("below the depth limit groups restore",
        QByteArray("{").repeated(200) + "\\b x}N" + QByteArray("}").repeated(199))
        << "N" << false << false << false << 0.0 << "";
    // Built without the helper because it brings its own table: entry 0 is 9,9,9, entry 1 is empty
    // and entry 2 is blue. An empty entry must still take up a number, or \cf2 would miss blue.
    QTest::newRow("empty colour entry is auto")
        << QByteArray("{\\rtf1{\\colortbl\\red9\\green9\\blue9;;\\red0\\green0\\blue255;}\\cf1 A"
                      "\\cf2 B}")
        << "A" << false << false << false << 0.0 << "";
    QTest::newRow("entry after empty one")
        << QByteArray("{\\rtf1{\\colortbl\\red9\\green9\\blue9;;\\red0\\green0\\blue255;}\\cf1 A"
                      "\\cf2 B}")
        << "B" << false << false << false << 0.0 << "#0000ff";
}

void RtfRenderingTest::formatting() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, marker);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(double, pointSize);
    QFETCH(QString, colour);

    QTextDocument doc;
    Load(doc, rtf);
    const int at = doc.toPlainText().indexOf(marker);
    // A missing marker gives -1, which would put the cursor at 0 and check the wrong format.
    QVERIFY2(at >= 0, qPrintable(doc.toPlainText()));
    QTextCursor cursor(&doc);
    cursor.setPosition(at + 1); // the format of the character before the cursor
    const QTextCharFormat format = cursor.charFormat();
    QCOMPARE(format.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    // A format without a size of its own reports 0, which is what the rows with 0.0 expect.
    QCOMPARE(format.fontPointSize(), pointSize);
    if (colour.isEmpty()) {
        // The property is asked for directly because foreground() returns a default brush when
        // none is set, and its black would look like a chosen colour.
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    } else {
        QCOMPARE(format.foreground().color().name(), colour);
    }
}

// Paragraphs become blocks without gaps, empty ones included, and spaces, tabs, escaped
// markup and non-ASCII text reach the document unchanged.
void RtfRenderingTest::layout() {
    QTextDocument doc;
    Load(doc, "{\\rtf1 a  b\\tab c\\par\\par d\\line e\\par <&> \\'80\\u233?}");
    // The count is checked first, so the loop below has a valid block for each expected string.
    QCOMPARE(doc.blockCount(), 4);
    const QStringList expected = {"a  b\tc", "", QStringLiteral("d\u2028e"),
                                  QStringLiteral("<&> \u20AC\u00E9")};
    QTextBlock block = doc.begin();
    for (const QString& text : expected) {
        QCOMPARE(block.text(), text);
        // Qt gives HTML paragraphs a margin of their own unless told otherwise, which would add
        // gaps between lines that the RTF does not have.
        QCOMPARE(block.blockFormat().topMargin(), 0.0);
        QCOMPARE(block.blockFormat().bottomMargin(), 0.0);
        block = block.next();
    }
}

// Unlike the reader's own test, this one needs an application object, because QTextDocument works
// with fonts.
QTEST_MAIN(RtfRenderingTest)
#include "tst_RtfRendering.moc"
