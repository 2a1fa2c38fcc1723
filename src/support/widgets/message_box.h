#pragma once
// The program's message boxes and its one way of reporting an error in a box. Their texts may join
// the program's Windows-1252 text with file names (UTF-8 bytes here), so every box decodes its
// text one way that shows both. Whatever a text holds (a file name, a path, a server's text), it
// is shown as plain text: no markup is drawn and no link can be followed.

#include <QMessageBox>
#include <QString>

#include <exception>
#include <string_view>

class QWidget;

// Every message box of the program is one of these.
class TMessageBox : public QMessageBox
{
public:
    TMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons = NoButton,
                QWidget* parent = nullptr);
};

// A message's text as every box shows it, for a box with buttons of its own.
QString MessageText(std::string_view text);

// A box with an OK button, titled "Quillmix" unless a title is given; returns once it is closed.
void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text);
void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// The standard error message for an exception: its text (an exception of unknown kind has none),
// over `parent`, or over the active window when `parent` is null.
void ShowException(QWidget* parent, const std::exception_ptr& error);

// Runs an event handler; an exception it raises is shown as the standard error message right
// there, instead of unwinding through Qt's code, and the program carries on.
template <typename F> void ShowingErrors(QWidget* parent, F&& call)
{
    try {
        call();
    } catch (...) {
        ShowException(parent, std::current_exception());
    }
}
