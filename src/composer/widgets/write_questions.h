#pragma once
// The window's side of the file rules (composer/file_rules.h): it asks what they say must be
// asked before a write, and shows why a write may not be made; the same Yes/No question serves the
// other file commands.

#include "composer/composer_session.h"

#include <string>

class QString;
class QWidget;

// The program's Yes/No question ("Confirmation Request"); true for Yes. No and Esc answer no, and so
// does Enter when `noIsDefault`.
bool AskYesNo(QWidget* parent, const QString& question, bool noIsDefault = false);

// True when the write may go ahead: no refusal (else it is shown), and Yes to every question.
bool MayWrite(QWidget* parent, const TWriteCheck& check);

// The file the user chooses in the save dialog the session offers for `file`, once the rules let
// it be written; "" when the user cancelled or the rules refuse it.
std::string ChooseFileToWrite(QWidget* parent, TComposerSession& session, TUserFile file);
