// SPDX-License-Identifier: MIT
#include "ReadmeForm.h"
#include "controls/Translate.h"

#include "controls/Folders.h"
#include "controls/Fonts.h"
#include "controls/Session.h"
#include "dialogs/RtfReader.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString TReadmeForm::kFileName = QStringLiteral("Readme.txt");
const QString TReadmeForm::kFailedText =
    QString(39, QLatin1Char(' ')) +
    QStringLiteral(QT_TRANSLATE_NOOP("TReadmeForm", "Failed to open file Readme.TXT!!!"));

namespace {

// Readme files come from Windows: UTF-8 when they are valid UTF-8, the Windows code page
// otherwise; CR LF and lone CR line ends become one line break each (the text document
// would make two paragraphs of CR LF).
QString DecodePlainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text.clear();
        text.reserve(bytes.size());
        for (char byte : bytes) {
            const char32_t code = dialogs::Cp1252ToUnicode(static_cast<unsigned char>(byte));
            text += QChar(static_cast<char16_t>(code)); // the code page stays in the BMP
        }
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The whole of a plain file of at most `limit` bytes, or why it cannot be had. The open
// never waits: a FIFO named so would otherwise hold the window until someone writes to it.
std::variant<QByteArray, QString> ReadPlainFile(const QString& name, qint64 limit) {
    const QByteArray path = QFile::encodeName(name);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return QCoreApplication::translate("TReadmeForm", "it is not a plain file");
    const QString tooLarge = QCoreApplication::translate("TReadmeForm", "it is larger than %1 MB")
                                 .arg(limit / (1024 * 1024));
    if (info.st_size > limit) return tooLarge;
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return QString::fromLocal8Bit(std::strerror(errno));
        if (got == 0) break;
        bytes.append(buffer, got);
        if (bytes.size() > limit) return tooLarge; // it grew while we read
    }
    return bytes;
}

} // namespace

TReadmeForm::TReadmeForm(controls::Session& session)
    : VForm(QCoreApplication::translate("TReadmeForm", "README"),
            QSize(kClientWidth, kClientHeight), Border::Dialog),
      session_(session) {
    setObjectName(QStringLiteral("ReadmeForm"));
    setFont(controls::SansSerifFont(11));

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setGeometry(2, 8, 399, 225);
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(true);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setFont(controls::SansSerifFont(12));
    QPalette palette = RichEdit1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        palette.setColor(group, QPalette::Text, QColor(0xFF, 0x00, 0x00));
    }
    RichEdit1->setPalette(palette);
    // Its leading spaces place it; the words are translated.
    RichEdit1->setPlainText(kFailedText.left(39) +
                            controls::Translated("TReadmeForm", kFailedText.mid(39)));
    // Opaque children redraw alone: a focus change or hover on them must not paint the form,
    // whose paint takes the focus back to the edit (a press on "Done" would lose its click).
    RichEdit1->setAutoFillBackground(true);

    Done = new QPushButton(QCoreApplication::translate("TReadmeForm", "Done"), this);
    Done->setGeometry(320, 240, 65, 25);
    Done->setAutoFillBackground(true);
    bindButton(Done, controls::kModalOk);
    setEscapeButton(Done);
    setTabOrder(RichEdit1, Done);
    setFirstField(RichEdit1);
    RichEdit1->setAccessibleName(QCoreApplication::translate("TReadmeForm", "Readme"));
}

void TReadmeForm::paintEvent(QPaintEvent* event) {
    VForm::paintEvent(event);
    // Not through RunHandler: an error box over the viewer would make it paint again, and
    // report again. FormPaint reports its failures itself, on the status bar.
    FormPaint();
}

void TReadmeForm::showEvent(QShowEvent* event) {
    reportedThisShowing_ = false;
    VForm::showEvent(event);
    // Uncovering a window reaches it as an expose of its native window; Qt answers that from
    // its stored image without painting the form, so the expose asks for a paint itself.
    // Installed at every showing: Qt keeps a filter once however often it is installed, and
    // a native window made anew gets it too.
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

bool TReadmeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible()) update();
    return VForm::eventFilter(watched, event);
}

void TReadmeForm::FormPaint() {
    try {
        InStartFolder inStart(session_);

        const auto read = ReadPlainFile(kFileName, kMaxFileSize);
        if (const auto* bytes = std::get_if<QByteArray>(&read))
            showContent(*bytes);
        else
            reportFailure(std::get<QString>(read));
        RichEdit1->setFocus();
        RichEdit1->document()->setModified(false);
    } catch (const std::exception& e) {
        reportFailure(QString::fromLocal8Bit(e.what()));
    }
}

void TReadmeForm::showContent(const QByteArray& bytes) {
    if (hasShown_ && bytes == shownBytes_) return; // the same text is already there
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (dialogs::LooksLikeRtf(view)) {
        RichEdit1->setHtml(QString::fromStdString(dialogs::RtfToHtml(view)));
    } else {
        // setPlainText keeps the character format at the cursor, which after a rich text
        // may be bold or coloured; plain text is always the edit's own red.
        RichEdit1->setCurrentCharFormat(QTextCharFormat());
        RichEdit1->setPlainText(DecodePlainText(bytes));
    }
    shownBytes_ = bytes;
    hasShown_ = true;
}

void TReadmeForm::reportFailure(const QString& reason) {
    if (reportedThisShowing_) return;
    reportedThisShowing_ = true;
    session_.ShowMessage(QCoreApplication::translate("TReadmeForm", "%1 could not be opened: %2.")
                             .arg(kFileName, reason));
}
