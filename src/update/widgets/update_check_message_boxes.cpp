#include "update/widgets/update_check_message_boxes.h"

#include "update/widgets/display_text.h"
#include "update/widgets/update_result_dialog.h"

#include <QMessageBox>

void TUpdateCheckMessageBoxes::ShowInformation(WindowHandle owner, const std::string& caption,
                                               const std::string& text)
{
    QMessageBox::information(static_cast<QWidget*>(owner), ToDisplayText(caption), ToDisplayText(text));
}

void TUpdateCheckMessageBoxes::ShowUpdateResult(const UpdateResultTexts& texts)
{
    ShowUpdateResultDialog(texts);
}
