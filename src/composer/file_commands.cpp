/*
 * Carries out the File commands by pairing the session's file operations with questions asked
 * through TUserQuestions. Every write goes through ChooseFileToWrite, which runs the save dialog,
 * then the session's CheckWrite, then MayWrite's questions, and gives "" on any refusal or No.
 * Only tree saves catch write failures and turn them into a warning. Variable-set and export
 * writes let exceptions pass to the caller.
 */
#include "composer/file_commands.h"

#include "composer/composer_session.h"
#include "composer/user_questions.h"

#include <exception>
#include <optional>

namespace {

std::string TreeSaveFailureText(const std::string& error)
{
    return "The configuration tree was not saved.\n\n" + error;
}

} // namespace

TFileCommands::TFileCommands(TComposerSession& session, TUserQuestions& ask)
    : session_(session)
    , ask_(ask)
{
}

bool TFileCommands::ConfirmSaveConfigTree(bool exiting)
{
    if (!session_.TreeChanged())
        return true;
    switch (ask_.YesNoCancel("Your current configuration tree has changed since you last saved it.  Do you want to "
                             "save changes?")) {
    case TAnswer::No:
        return true;
    case TAnswer::Yes:
        break;
    case TAnswer::Cancel:
        return false;
    }
    std::string error;
    switch (SaveConfigTreeAs(error)) {
    case TTreeSave::Saved:
        return true;
    case TTreeSave::Cancelled:
        return false;
    case TTreeSave::Failed:
        break;
    }
    // Outside exiting, a failed save is shown and the command stops. On exit, the user chooses
    // between quitting and staying.
    if (!exiting) {
        ask_.Tell(TNotice::Warning, TreeSaveFailureText(error));
        return false;
    }
    // The changes are not dropped without the user's word.
    TQuestion quit(TreeSaveFailureText(error) + "\n\nQuit without saving the configuration tree?", true);
    quit.yes = "&Quit without saving";
    quit.no = "&Stay";
    quit.afterFailure = true;
    return ask_.YesNo(quit);
}

void TFileCommands::SaveConfigTreeAs()
{
    std::string error;
    if (SaveConfigTreeAs(error) == TTreeSave::Failed)
        ask_.Tell(TNotice::Warning, TreeSaveFailureText(error));
}

TFileCommands::TTreeSave TFileCommands::SaveConfigTreeAs(std::string& error)
{
    const std::string path = ChooseFileToWrite(TUserFile::Tree);
    if (path.empty())
        return TTreeSave::Cancelled;
    // Any exception from the write becomes the error text, so each caller decides how to show it.
    try {
        session_.Write(TUserFile::Tree, path);
    } catch (const std::exception& failure) {
        error = failure.what();
        return TTreeSave::Failed;
    }
    return TTreeSave::Saved;
}

void TFileCommands::SaveVariableSetAs()
{
    const std::string path = ChooseFileToWrite(TUserFile::VariableSet);
    if (!path.empty())
        session_.Write(TUserFile::VariableSet, path);
}

void TFileCommands::ExportTreeAsXml()
{
    const std::string path = ChooseFileToWrite(TUserFile::Export);
    if (!path.empty())
        session_.Write(TUserFile::Export, path);
}

bool TFileCommands::NewConfigTree()
{
    if (!ConfirmSaveConfigTree())
        return false;
    session_.NewConfigTree();
    return true;
}

bool TFileCommands::ChooseConfigTree(const std::string& name)
{
    // An empty name skips the save question and goes straight to the session.
    if (!name.empty() && !ConfirmSaveConfigTree())
        return false;
    return session_.LoadConfigTree(name);
}

bool TFileCommands::MayDelete(TUserFile file, const std::string& question)
{
    const TWriteCheck check = session_.CheckDelete(file);
    // A refusal here is shown only as information, unlike the warning MayWrite gives.
    if (!check.refusal.empty()) {
        ask_.Tell(TNotice::Information, check.refusal);
        return false;
    }
    // Another program's version of the file is not taken without a word.
    return ask_.YesNo(TQuestion(question)) && MayWrite(check);
}

void TFileCommands::DeleteConfigTree()
{
    if (!MayDelete(TUserFile::Tree, "Are you sure you want to delete the configuration tree file?"))
        return;
    // The file in view when the command began: a save at the question below may give the tree
    // another file.
    const std::string path = session_.TreeFile();
    // Cancel here ends the command with nothing deleted, even though the delete question was
    // already answered Yes.
    if (!ConfirmSaveConfigTree())
        return;
    TellRefusal(session_.DeleteConfigTree(path));
}

void TFileCommands::DeleteVariableSet()
{
    if (!MayDelete(TUserFile::VariableSet, "Are you sure you want to delete the variable file?"))
        return;
    // The path is read just before deleting, since no save question comes in between that could
    // change it.
    TellRefusal(session_.DeleteVariableSettings(session_.VarsFile()));
}

bool TFileCommands::MayWrite(const TWriteCheck& check)
{
    if (!check.refusal.empty()) {
        ask_.Tell(TNotice::Warning, check.refusal);
        return false;
    }
    // The questions are asked in the check's order, and the first No stops the rest.
    for (const TFileQuestion& question : check.questions)
        if (!ask_.YesNo(TQuestion(question.text, question.noIsDefault)))
            return false;
    return true;
}

std::string TFileCommands::ChooseFileToWrite(TUserFile file)
{
    const std::string path = ask_.ChooseFileToWrite(session_.SaveOffer(file));
    // A cancelled dialog gives "", and so does any refusal or No, so callers test only for the
    // empty path.
    return path.empty() || !MayWrite(session_.CheckWrite(file, path)) ? std::string() : path;
}

void TFileCommands::TellRefusal(const std::optional<std::string>& refusal)
{
    // A file that cannot be kept as a backup is not deleted, and nothing changes.
    if (refusal)
        ask_.Tell(TNotice::Warning, *refusal);
}
