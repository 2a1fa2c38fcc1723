#include "support/widgets/message_box.h"

#include "platform/encoding.h"

#include <string>

QString MessageText(std::string_view text)
{
    return QString::fromStdU16String(platform::MessageTextToUtf16(text));
}

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text)
{
    QMessageBox box(icon, QStringLiteral("Quillmix"), MessageText(text), QMessageBox::Ok, parent);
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
    ShowMessageBox(parent, QMessageBox::Critical, text);
}
