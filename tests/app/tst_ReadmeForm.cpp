// SPDX-License-Identifier: MIT
// The readme viewer: "Readme.txt" from the start folder, loaded at every paint of the form,
// plain or rich, red on silver and read-only; the fallback line and the failure report.
#include "common/AppHarness.h"
#include "common/EventSpy.h"
#include "dialogs/ReadmeForm.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <sys/stat.h>

using testfixture::AppHarness;

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kRed(0xFF, 0x00, 0x00);
const QString kFailurePrefix = QStringLiteral("Readme.txt could not be opened: ");

// A rich readme with what the viewer must keep: bold, a colour from the table, a
// Windows code page escape and a Unicode character with its fallback.
const QByteArray kRtf = QByteArrayLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
    "\\b Bold\\b0  and \\cf1 blue\\cf0 , caf\\'e9, \\u8364? sign\\par}");

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The viewer of a whole program whose start folder is a fresh temporary one.
struct Viewer {
    AppHarness h;
    TReadmeForm* r = h.forms().ReadmeForm;
    QString readme = QDir(h.startFolder()).filePath(QStringLiteral("Readme.txt"));

    ~Viewer() { r->hide(); }
    void write(const QByteArray& bytes) { WriteFile(readme, bytes); }
    void show() {
        r->show();
        QVERIFY(QTest::qWaitForWindowExposed(r));
    }
    QString text() const { return r->RichEdit1->toPlainText(); }
};

// How the edit's text looks on screen, pixel by pixel: the silver ground, red text (red
// blended into silver at the glyphs' edges: more red than green, green and blue alike), blue
// text in the same way, or anything else.
struct Colours {
    int silver = 0, red = 0, blue = 0, other = 0;
};
Colours ColoursOf(QWidget* viewport) {
    const QImage image = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Colours c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p == kSilver)
                ++c.silver;
            else if (p.red() > p.green() && std::abs(p.green() - p.blue()) <= 6)
                ++c.red;
            else if (p.blue() > p.red() && std::abs(p.red() - p.green()) <= 6)
                ++c.blue;
            else
                ++c.other;
        }
    return c;
}

// The character format of the first fragment holding `text`.
QTextCharFormat FormatOf(const QTextDocument* document, const QString& text) {
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text)) return it.fragment().charFormat();
    return {};
}

} // namespace

class ReadmeFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Application::InitialiseApplication(); }

    void startsWithTheFallbackLine() {
        AppHarness h;
        QCOMPARE(h.forms().ReadmeForm->RichEdit1->toPlainText(),
                 QString(39, ' ') + "Failed to open file Readme.TXT!!!");
    }

    void shownRedOnSilverAndReadOnly_data() {
        QTest::addColumn<QByteArray>("earlier"); // a file shown before, if any
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain") << QByteArray() << QByteArray("First line\nSecond line")
                               << "First line\nSecond line" << false;
        QTest::newRow("plain, CR LF")
            << QByteArray() << QByteArray("First line\r\nSecond\r\n") << "First line\nSecond\n"
            << false;
        QTest::newRow("plain, Windows code page")
            << QByteArray() << QByteArray("Caf\xe9 \x80") << QString::fromUtf8("Café €") << false;
        QTest::newRow("plain, UTF-8") << QByteArray() << QByteArray("Caf\xc3\xa9 \xe2\x82\xac")
                                      << QString::fromUtf8("Café €") << false;
        QTest::newRow("rtf") << QByteArray() << kRtf
                             << QString::fromUtf8("Bold and blue, café, € sign") << true;
        QTest::newRow("plain after rtf") << kRtf << QByteArray("Just text") << "Just text" << false;
    }

    void shownRedOnSilverAndReadOnly() {
        QFETCH(QByteArray, earlier);
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(bool, rich);
        Viewer v;
        v.show();
        if (!earlier.isEmpty()) {
            v.write(earlier);
            v.r->repaint();
            QVERIFY(v.text() != QString(39, ' ') + "Failed to open file Readme.TXT!!!");
            // the reader clicked into the coloured word
            QTextCursor at = v.r->RichEdit1->textCursor();
            at.setPosition(v.text().indexOf("blue") + 2);
            v.r->RichEdit1->setTextCursor(at);
        }
        v.write(file);
        v.r->repaint();
        QTextEdit* edit = v.r->RichEdit1;
        QCOMPARE(v.text().trimmed(), text.trimmed());
        if (!rich) QCOMPARE(v.text(), text);
        QCOMPARE(edit->palette().color(QPalette::Base), kSilver);
        QCOMPARE(edit->palette().color(QPalette::Text), kRed);
        QCOMPARE(v.r->focusWidget(), edit);
        QVERIFY(!edit->document()->isModified());

        const Colours colours = ColoursOf(edit->viewport());
        QCOMPARE(colours.other, 0);
        QVERIFY(colours.red > 50);
        QCOMPARE(colours.blue > 50, rich);
        if (!rich) {
            // nothing left over from a rich text shown before
            for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextCharFormat f = it.fragment().charFormat();
                    QVERIFY(!f.font().bold());
                    QVERIFY(f.foreground().style() == Qt::NoBrush ||
                            f.foreground().color() == kRed);
                }
        } else {
            QVERIFY(FormatOf(edit->document(), "Bold").font().bold());
            QVERIFY(!FormatOf(edit->document(), " and ").font().bold());
            QCOMPARE(FormatOf(edit->document(), "blue").foreground().color(), QColor(Qt::blue));
        }

        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Delete);
        QVERIFY(edit->isReadOnly());
        QCOMPARE(v.text().trimmed(), text.trimmed());
        QCOMPARE(v.h.errors, QStringList());
    }

    // A repaint with the same file keeps the reader's place.
    void sameFileKeepsTheScrollPosition() {
        Viewer v;
        QByteArray lines;
        for (int i = 0; i < 200; ++i)
            lines += "line " + QByteArray::number(i) + "\n";
        v.write(lines);
        v.show();
        v.r->repaint();
        QScrollBar* bar = v.r->RichEdit1->verticalScrollBar();
        QVERIFY(bar->maximum() > 100);
        bar->setValue(bar->maximum() / 2);
        v.r->repaint();
        QCOMPARE(bar->value(), bar->maximum() / 2);
        v.write(lines + "one more\n");
        v.r->repaint();
        QVERIFY(v.text().endsWith("one more\n"));
    }

    void notLoaded_data() {
        QTest::addColumn<QString>("inStartFolder");
        QTest::newRow("no file in the start folder") << "";
        QTest::newRow("a folder named Readme.txt") << "folder";
        QTest::newRow("a FIFO named Readme.txt") << "fifo";
        QTest::newRow("a link to a FIFO") << "link";
        QTest::newRow("a file above 1 MB") << "large";
    }

    // The browsing folder's "Readme.txt" is not the program's, and what the start folder holds
    // under that name is no readme: the fallback line stays, and nothing waits for a writer.
    void notLoaded() {
        QFETCH(QString, inStartFolder);
        Viewer v;
        const QByteArray fifo = QFile::encodeName(QDir(v.h.startFolder()).filePath("fifo"));
        if (inStartFolder == "folder") QVERIFY(QDir(v.h.startFolder()).mkdir("Readme.txt"));
        if (inStartFolder == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(v.readme).constData(), 0600), 0);
        if (inStartFolder == "link") {
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            QVERIFY(QFile::link(QFile::decodeName(fifo), v.readme));
        }
        if (inStartFolder == "large")
            v.write(QByteArray(TReadmeForm::kMaxFileSize, 'x').append("\n"));
        QTemporaryDir browsing;
        WriteFile(QDir(browsing.path()).filePath("Readme.txt"), "the wrong readme");
        v.h.main()->folderList()->setDirectory(browsing.path());
        const QString browsingFolder = v.h.main()->BrowsingFolder();
        QCOMPARE(browsingFolder, QDir(browsing.path()).canonicalPath());

        v.show();
        v.r->repaint();
        QCOMPARE(v.text(), QString(39, ' ') + "Failed to open file Readme.TXT!!!");
        QVERIFY2(v.h.panel(0).startsWith(kFailurePrefix), qPrintable(v.h.panel(0)));
        QVERIFY(v.h.panel(0).endsWith('.'));
        QCOMPARE(QDir::currentPath(), browsingFolder); // back where the user browses
        QCOMPARE(v.h.errors, QStringList());           // no box
    }

    // The limit itself still loads.
    void aReadmeOfOneMegabyteShows() {
        Viewer v;
        QByteArray line(63, 'y');
        line.append('\n');
        v.write(line.repeated(TReadmeForm::kMaxFileSize / line.size()));
        v.show();
        v.r->repaint();
        QCOMPARE(v.text().size(), TReadmeForm::kMaxFileSize);
    }

    void changedFileShowsAtTheNextRepaint_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("repaint") << false;
        QTest::newRow("update") << true;
    }

    void changedFileShowsAtTheNextRepaint() {
        QFETCH(bool, update);
        Viewer v;
        v.write("the first text");
        v.show();
        v.r->repaint();
        QCOMPARE(v.text(), QStringLiteral("the first text"));
        v.write("the second text");
        if (update) {
            v.r->update();
            QTRY_COMPARE(v.text(), QStringLiteral("the second text"));
        } else {
            v.r->repaint();
            QCOMPARE(v.text(), QStringLiteral("the second text"));
        }
    }

    void failureReportedOncePerShowing() {
        Viewer v;
        v.write("kept text");
        v.show();
        v.r->repaint();
        QVERIFY(QFile::remove(v.readme));
        v.r->repaint();
        QVERIFY(v.h.panel(0).startsWith(kFailurePrefix));
        QCOMPARE(v.text(), QStringLiteral("kept text")); // the last text loaded stays

        v.h.main()->ShowMessage("something else");
        for (int i = 0; i < 3; ++i) {
            v.r->repaint();
            v.r->update();
            QTest::qWait(20);
        }
        QCOMPARE(v.h.panel(0), QStringLiteral("something else"));

        v.r->hide();
        v.show();
        QTRY_VERIFY(v.h.panel(0).startsWith(kFailurePrefix)); // a new showing reports again
        QCOMPARE(v.h.errors, QStringList());
    }

    void paintsSettle_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("rtf") << kRtf;
        QTest::newRow("plain") << QByteArray("plain\ntext\n");
        QTest::newRow("missing") << QByteArray();
    }

    // Loading in the paint must not make the form paint again and again.
    void paintsSettle() {
        QFETCH(QByteArray, file);
        Viewer v;
        if (!file.isEmpty()) v.write(file);
        int paints = 0;
        testfixture::EventSpy counter(v.r, QEvent::Paint, [&paints] { ++paints; });
        v.h.show();
        v.show();
        QTRY_VERIFY(paints > 0);
        QTest::qWait(100);
        paints = 0;
        QTest::qWait(300);
        QCOMPARE(paints, 0);
        v.r->removeEventFilter(&counter);
    }

    // The form's paint gives the edit the focus; the button's own redraws must not, or a
    // press on "Done" would lose its click and Tab could never reach it.
    void doneTakesFocusAndClicks() {
        Viewer v;
        v.write("text");
        v.h.show();
        QWidget* focusedAfterTab = nullptr;
        bool closedByClick = false;
        v.h.onModal([&](controls::VForm* f) {
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            QTest::qWait(50);
            QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
            QTest::qWait(50);
            focusedAfterTab = f->focusWidget();
            v.r->RichEdit1->setFocus(Qt::MouseFocusReason);
            QTest::qWait(50);
            QTest::mousePress(v.r->Done, Qt::LeftButton);
            QTest::qWait(50); // the redraws of the press happen before the release
            QTest::mouseRelease(v.r->Done, Qt::LeftButton);
            closedByClick = !f->isVisible();
            if (f->isVisible()) f->done(99);
        });
        v.h.main()->readmeItem()->trigger();
        QCOMPARE(focusedAfterTab, v.r->Done);
        QVERIFY(closedByClick);
        QCOMPARE(v.r->modalResult(), controls::kModalOk);
    }
};

QTEST_MAIN(ReadmeFormTest)
#include "tst_ReadmeForm.moc"
