#pragma once
// The update check's 8-bit texts as the widgets show them.

#include <QString>
#include <QTextOption>

#include <string>

// Windows-1252 to QString; line breaks are shown at LF, so the CRs of CR LF (and CR CR LF) pairs
// are dropped.
QString ToDisplayText(const std::string& text);

// How a text box is to wrap `text`: at word boundaries, or anywhere when the text holds a run that
// offers no line break over a whole screen's width. Qt lays such a run out in time that grows with
// the square of its length (a what's-new text of one 1 MB word froze the window for most of a
// minute); broken anywhere, it is laid out in one pass.
QTextOption::WrapMode WrapModeFor(const QString& text);
