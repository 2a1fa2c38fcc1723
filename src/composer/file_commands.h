#pragma once
// The File commands on trees, variable sets and exports as the user meets them: the questions in
// their order, asked through TUserQuestions, and the session's file rules. Deleting the current
// tree asks first whether to delete, then the save question; Cancel at either cancels the whole
// command, and nothing is deleted before both are answered. Every answer that is not Yes (and so
// a forced end of the program, which cancels every question) stops the command with nothing
// written. Nothing here refreshes a view: the window shows the session afterwards.
//
// A variable set that cannot be read or written raises DataFileError, as the session does.

#include "composer/file_rules.h"

#include <optional>
#include <string>

class TComposerSession;
class TUserQuestions;

class TFileCommands {
public:
    TFileCommands(TComposerSession& session, TUserQuestions& ask);

    // The save question for a changed tree: true when the command that asked may go on (the tree
    // was saved, or the user said No); false when the user stays (Cancel, a cancelled save dialog,
    // a failed save, which is told). On the way out (`exiting`) a failed save offers to quit
    // without saving; staying is the default.
    bool ConfirmSaveConfigTree(bool exiting = false);

    void SaveConfigTreeAs();
    void SaveVariableSetAs();
    void ExportTreeAsXml();
    // After the save question; false when the user stayed.
    bool NewConfigTree();
    // The user chose the tree `name` of the list: after the save question, it is loaded. False
    // when the user stayed or there is no such file.
    bool ChooseConfigTree(const std::string& name);
    void DeleteConfigTree();
    void DeleteVariableSet();

    // True when `check` lets the write go ahead: no refusal (else it is told) and Yes to every
    // question in turn.
    bool MayWrite(const TWriteCheck& check);

private:
    enum class TTreeSave { Saved, Cancelled, Failed };
    // The save dialog, the file rules' questions and the write; `error` says why a write failed.
    TTreeSave SaveConfigTreeAs(std::string& error);
    // The file the user chose for `file` and the rules let be written; "" when none.
    std::string ChooseFileToWrite(TUserFile file);
    void TellRefusal(const std::optional<std::string>& refusal);
    // The tree or set in view has a file, the user said Yes to `question`, and to the rules'
    // questions on deleting it.
    bool MayDelete(TUserFile file, const std::string& question);

    TComposerSession& session_;
    TUserQuestions& ask_;
};
