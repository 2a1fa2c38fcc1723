// Main menu commands reached from elsewhere in the window.

#include "composer/widgets/main_form.h"

void TMainForm::About2Click()
{
    // Menu commands: show the About box here.
}
