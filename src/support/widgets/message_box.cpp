/*
 * Builds every message box with plain text and shows exceptions in a modal box. The constructor
 * hands QMessageBox an empty text and sets the real text only after switching to plain text. That
 * way the text is never read under the default automatic format.
 */
#include "support/widgets/message_box.h"

#include "platform/encoding.h"

#include <QApplication>

#include <string>

TMessageBox::TMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                         QWidget* parent)
    : QMessageBox(icon, title, QString(), buttons, parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

QString MessageText(std::string_view text)
{
    return QString::fromStdU16String(platform::MessageTextToUtf16(text));
}

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text)
{
    ShowMessageBox(parent, icon, QStringLiteral("Quillmix"), MessageText(text));
}

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    TMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowException(QWidget* parent, const std::exception_ptr& error)
{
    std::string text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        // Unknown kinds carry no text.
    }
    // A null parent falls back to the active window, so the box is placed over whatever window the
    // user is working in.
    ShowMessageBox(parent ? parent : QApplication::activeWindow(), QMessageBox::Critical, text);
}
