#pragma once
// Conversion between the program's Windows-1252 text and QString, used only where text enters or
// leaves a widget. Views show LF line breaks; node texts, files and the result keep CR LF.

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

QString AnsiToQString(std::string_view text);
std::string QStringToAnsi(const QString& text);

// CR LF text as a plain-text widget shows it.
QString CrlfTextToView(std::string_view text);

// Program text in an editable plain-text widget. A view cannot hold every byte as it is: a lone
// CR or lone LF becomes a line break like CR LF. So the text read back is compared with what the
// editor was given: while its contents are what they were set to, Text() is the very text that
// was set, and a text the user did not touch is never rewritten. Edited text comes back with CR LF
// line breaks and keeps its no-break spaces (the editor's own plain text turns them into blanks).
class TEditorText
{
public:
    explicit TEditorText(QPlainTextEdit& editor) : editor_(editor) {}

    // Shows the text. The editor's change signal fires meanwhile; Text() already gives it back.
    void SetText(std::string text);
    std::string Text() const;

private:
    QString Contents() const;

    QPlainTextEdit& editor_;
    std::string given_;
    QString shown_;
    bool setting_ = false;
};
