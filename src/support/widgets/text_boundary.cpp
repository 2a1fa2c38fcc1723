#include "support/widgets/text_boundary.h"

#include "platform/encoding.h"
#include "support/line_ends.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString AnsiToQString(std::string_view text)
{
    return QString::fromStdU16String(platform::Windows1252ToUtf16(text));
}

std::string QStringToAnsi(const QString& text)
{
    return platform::Utf16ToWindows1252(text.toStdU16String());
}

// One pass straight into the QString: a tree's whole letter goes through here at every refresh.
QString CrlfTextToView(std::string_view text)
{
    QString view(qsizetype(text.size()), Qt::Uninitialized);
    QChar* out = view.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        *out++ = QChar(char16_t(platform::Windows1252CodePoint(static_cast<unsigned char>(text[i]))));
    }
    view.truncate(out - view.constData());
    return view;
}

void TEditorText::SetText(std::string text)
{
    given_ = std::move(text);
    setting_ = true;
    editor_.setPlainText(CrlfTextToView(given_));
    setting_ = false;
    shown_ = Contents();
}

std::string TEditorText::Text() const
{
    if (setting_)
        return given_;
    const QString contents = Contents();
    if (contents == shown_)
        return given_;
    std::string text = QStringToAnsi(contents);
    ZB_LfToCrlf(text);
    return text;
}

// The document's raw text keeps no-break spaces; only its paragraph and line separators become LF.
QString TEditorText::Contents() const
{
    QString text = editor_.document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}
