#include "ReadmeForm.h"

#include "controls/Folders.h"
#include "controls/Fonts.h"
#include "controls/Session.h"
#include "dialogs/RtfReader.h"

#include <QFile>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>

#include <exception>
#include <string_view>

const QString TReadmeForm::kFileName = QStringLiteral("Readme.txt");
const QString TReadmeForm::kFailedText =
    QString(39, QLatin1Char(' ')) + QStringLiteral("Failed to open file Readme.TXT!!!");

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

} // namespace

TReadmeForm::TReadmeForm(AppForms& forms, controls::Session& session)
    : VForm(QStringLiteral("README"), QSize(kClientWidth, kClientHeight), Border::Dialog),
      session_(session), entry_(forms.ReadmeForm, this) {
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
    RichEdit1->setPlainText(kFailedText);
    // Opaque children redraw alone: a focus change or hover on them must not paint the form,
    // whose paint takes the focus back to the edit (a press on "Done" would lose its click).
    RichEdit1->setAutoFillBackground(true);

    Done = new QPushButton(QStringLiteral("Done"), this);
    Done->setGeometry(320, 240, 65, 25);
    Done->setAutoFillBackground(true);
    bindButton(Done, controls::kModalOk);
    setEscapeButton(Done);
    setTabOrder(RichEdit1, Done);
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
}

void TReadmeForm::FormPaint() {
    try {
        InStartFolder inStart(session_.StartFolder(), session_.BrowsingFolder());

        QFile file(kFileName);
        if (!file.open(QIODevice::ReadOnly)) {
            reportFailure(file.errorString());
        } else {
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                reportFailure(file.errorString());
            else
                showContent(bytes);
        }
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
    session_.ShowMessage(QStringLiteral("%1 could not be opened: %2.").arg(kFileName, reason));
}
