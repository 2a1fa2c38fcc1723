#pragma once
// The program's error and information boxes. Their texts may join the program's Windows-1252 text
// with file names (UTF-8 bytes here), so every box decodes its text one way that shows both.

#include <QMessageBox>
#include <QString>

#include <exception>
#include <string_view>

class QWidget;

// A message's text as every box shows it, for a box with buttons of its own.
QString MessageText(std::string_view text);

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text);

// The standard error message for an exception: its text (an exception of unknown kind has none).
void ShowException(QWidget* parent, const std::exception_ptr& error);

// Runs an event handler of a control; an exception it raises is shown over `parent`, and the
// control carries on.
template <typename F> void ShowingErrors(QWidget* parent, F&& call)
{
    try {
        call();
    } catch (...) {
        ShowException(parent, std::current_exception());
    }
}
