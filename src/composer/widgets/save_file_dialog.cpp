/*
 * Runs a modal Qt save dialog and returns the chosen path as a program file name string.
 */
#include "composer/widgets/save_file_dialog.h"

#include "support/widgets/file_name_boundary.h"

#include <QFileDialog>

std::string ChooseSaveFile(QWidget* parent, const QString& title, const std::string& folder,
                           const std::string& fileName, const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, title, FileNameToQString(folder), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The non-native dialog is used, so the same Qt dialog appears whatever the platform offers.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(FileNameToQString(fileName));
    // An accepted dialog with no selected file also counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return "";
    return QStringToFileName(dialog.selectedFiles().constFirst());
}
