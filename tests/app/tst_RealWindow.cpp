// SPDX-License-Identifier: MIT
// What only a real X display shows: a window uncovered by another one, and the X selection
// pasted with the middle button. Runs on the xcb platform in an Xvfb of its own.
#include "common/OpenedSave.h"
#include "controls/VEdit.h"
#include "dialogs/ReadmeForm.h"

#include <QAction>
#include <QClipboard>
#include <QTextEdit>
#include <QtTest>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through under_xvfb.sh)");
        Application::InitialiseApplication();
    }

    // On an X11 desktop Qt's standard key for quitting is Ctrl+Q, and it sits beside Alt+Q
    // (app_standard_keys_test presses the keys off screen, where Qt gives none for quitting).
    void ctrlQQuits() {
        testfixture::AppHarness h;
        QCOMPARE(QKeySequence::keyBindings(QKeySequence::Quit).value(0),
                 QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(h.main()->quitItem()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Alt+Q")),
                                      QKeySequence(QStringLiteral("Ctrl+Q"))}));
    }

    // The viewer shows the file as it is on disk once another window stops covering it,
    // though Qt would put back the stored picture of it without painting.
    void theReadmeReloadsWhenUncovered() {
        testfixture::AppHarness h;
        TReadmeForm* viewer = h.forms().ReadmeForm;
        const QString readme = QDir(h.startFolder()).filePath(QStringLiteral("Readme.txt"));
        WriteFile(readme, "the first text");
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTRY_COMPARE(viewer->RichEdit1->toPlainText(), QStringLiteral("the first text"));

        QWidget cover;
        cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        cover.setGeometry(viewer->geometry().adjusted(-10, -10, 10, 10));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTest::qWait(200); // the viewer's own paints, if any, are over while it is covered
        WriteFile(readme, "the second text");
        QTest::qWait(200);
        QCOMPARE(viewer->RichEdit1->toPlainText(), QStringLiteral("the first text"));

        cover.hide();
        QTRY_COMPARE(viewer->RichEdit1->toPlainText(), QStringLiteral("the second text"));
        viewer->hide();
    }

    // "9876" selected in a count box and pasted into Attack with the middle button: the box
    // keeps what fits beside its "5".
    void theMiddleButtonPasteKeepsTheLimit() {
        testfixture::OpenedSave o;
        QVERIFY(QGuiApplication::clipboard()->supportsSelection());
        controls::VEdit* count = o.m->countBox(0);
        QTest::mouseClick(count, Qt::LeftButton);
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("9876"));
        QTest::keyClick(count, Qt::Key_Home, Qt::ShiftModifier); // selects, as a user does
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                     QStringLiteral("9876"));

        controls::VEdit* attack = o.m->attackBox();
        QCOMPARE(attack->text(), QStringLiteral("5"));
        QTest::mouseClick(attack, Qt::MiddleButton, {},
                          QPoint(attack->width() - 3, attack->height() / 2));
        QCOMPARE(attack->text(), QStringLiteral("59"));
        QCOMPARE(o.h.panel(1), QStringLiteral("Modified: Yes"));
    }
};

QTEST_MAIN(RealWindowTest)
#include "tst_RealWindow.moc"
