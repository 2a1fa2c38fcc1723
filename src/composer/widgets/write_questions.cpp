/*
 * Carries out the file rules' checks in the window. ChooseFileToWrite gets the session's save
 * offer, runs the save dialog, and then hands the session's write check for the chosen path to
 * MayWrite, which either shows the refusal or asks each question in turn through AskYesNo.
 */
#include "composer/widgets/write_questions.h"

#include "composer/widgets/save_file_dialog.h"
#include "support/widgets/file_name_boundary.h"
#include "support/widgets/message_box.h"

bool AskYesNo(QWidget* parent, const QString& question, bool noIsDefault)
{
    TMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation Request"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    if (noIsDefault)
        box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool MayWrite(QWidget* parent, const TWriteCheck& check)
{
    if (!check.refusal.empty()) {
        ShowMessageBox(parent, QMessageBox::Warning, check.refusal);
        return false;
    }
    // The first No stops the loop, so any later questions are not asked.
    for (const TFileQuestion& question : check.questions)
        if (!AskYesNo(parent, MessageText(question.text), question.noIsDefault))
            return false;
    return true;
}

std::string ChooseFileToWrite(QWidget* parent, TComposerSession& session, TUserFile file)
{
    const TComposerSession::TSaveOffer offer = session.SaveOffer(file);
    const std::string path = ChooseSaveFile(parent, FileNameToQString(offer.title), offer.folder, offer.name,
                                            QString::fromStdString(offer.filter), QString::fromStdString(offer.suffix));
    // The rules are checked only after a path is chosen; a cancelled dialog gives an empty path
    // and skips them.
    return path.empty() || !MayWrite(parent, session.CheckWrite(file, path)) ? std::string() : path;
}
