#pragma once
// Chooses a file or folder in a QFileDialog drawn with Qt's own widgets the way a user does: the
// path goes into the file-name box, then the choice is confirmed.
//
// QFileDialog::selectFile writes the file-name box only while that box does NOT have the keyboard
// focus, and the box takes the focus when the dialog is activated. On a busy machine the
// activation can come before the answer, and then selectFile changes nothing: the dialog keeps
// its proposed name. Writing the box itself takes the same either way.

#include "gui/left_open_guard.h"

#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

#include <source_location>

enum class FileDialogConfirm {
    Accept,   // the dialog's accept(), as its Open/Save button does
    ReturnKey // Enter pressed in the file-name box
};

// Chooses `path` (absolute, or relative to the dialog's folder) and confirms it. Before confirming
// it waits, bounded, until the dialog's selection has been the chosen path for a few event passes,
// choosing again whenever something else replaced it. The dialog is never left open: if the choice
// does not take or the confirmation does not close it, the dialog is rejected and a failure is
// recorded. True when the dialog closed on the confirmation.
inline bool ChooseInFileDialog(QFileDialog& dialog, const QString& path,
                               FileDialogConfirm confirm = FileDialogConfirm::Accept,
                               std::source_location where = std::source_location::current())
{
    const QPointer<QWidget> answered(&dialog);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    const QString wanted = QDir::cleanPath(dialog.directory().absoluteFilePath(path));
    // A save dialog adds its default extension to a name without one.
    const auto shown = [&] { return QDir::cleanPath(dialog.selectedFiles().value(0)).startsWith(wanted); };
    int steadyPasses = 0;
    const bool chosen = name && list && QTest::qWaitFor([&] {
        if (shown())
            return ++steadyPasses >= 3;
        steadyPasses = 0;
        list->selectionModel()->clear(); // a highlighted entry would win over the typed name
        name->setText(path);
        return false;
    }, 5000);
    if (!chosen) {
        QTest::qFail(qPrintable("the file dialog did not take the choice " + path), where.file_name(),
                     static_cast<int>(where.line()));
        dialog.reject();
        return false;
    }
    if (confirm == FileDialogConfirm::ReturnKey)
        QTest::keyClick(name, Qt::Key_Return);
    else
        QMetaObject::invokeMethod(&dialog, "accept"); // protected in QFileDialog, a slot all the same
    return CloseIfLeftOpen(answered, where);
}
