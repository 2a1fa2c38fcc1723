#pragma once
// Node texts (Windows-1252, CR LF line breaks) as the designer's editors show them (QString, LF),
// and back. Conversion happens only here, where the text enters or leaves a widget.

#include <QString>

#include <string>
#include <string_view>

QString NodeTextToView(std::string_view text);
std::string ViewToNodeText(const QString& text);

// Multi-line texts: CR LF becomes LF for the editor, and every LF becomes CR LF again.
QString NodeLinesToView(std::string text);
std::string ViewToNodeLines(const QString& text);
