// The program's arguments, applied by the session and then shown.

#include "composer/composer_session.h"
#include "composer/file_commands.h"
#include "composer/widgets/window_questions.h"
#include "composer/widgets/main_form.h"
#include "support/widgets/message_box.h"

#include <cstdio>

void TMainForm::ProcessCommandLine(const std::vector<std::string>& arguments)
{
    RefreshHold hold(*this);
    TWindowQuestions ask = Questions();
    TFileCommands commands(*session_, ask);
    // A tree or variable set that cannot be read is reported where it is named; the arguments
    // after it still count.
    session_->ProcessCommandLine(
        arguments, [&commands] { return commands.ConfirmSaveConfigTree(); },
        [this](std::exception_ptr error) { ShowException(this, error); }, stderr);
    ShowDataFileLists();
    ShowFormatting();
    UpdateAll();
}
