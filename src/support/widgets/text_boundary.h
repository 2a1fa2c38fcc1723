#pragma once
// Conversion between the program's Windows-1252 text and QString, used only where text enters or
// leaves a widget. Views show LF line breaks; node texts, files and the result keep CR LF.

#include <QString>

#include <string>
#include <string_view>

QString AnsiToQString(std::string_view text);
std::string QStringToAnsi(const QString& text);

// CR LF text shown in a plain-text widget, and back (every lone LF becomes CR LF again).
QString CrlfTextToView(std::string text);
std::string ViewTextToCrlf(const QString& text);
