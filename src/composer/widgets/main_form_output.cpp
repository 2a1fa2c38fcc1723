// Command line and result output: the Close button writes the result to the output target.

#include "composer/widgets/main_form.h"

void TMainForm::ProcessCommandLine()
{
    // Command line: apply the "Name=Value" arguments here.
}

void TMainForm::OkButtonClick()
{
    if (!OutputTarget.empty()) {
        WriteResultText(OutputTarget);
        OutputTarget.clear();
    }
    close();
}

void TMainForm::WriteResultText(const std::string&)
{
    // Result output: write TextResult to the standard output or the named file here.
}

void TMainForm::CopyClipboardButtonClick()
{
    // Result output: put the whole result on the clipboard here.
}

void TMainForm::ItemCopySelectedClick()
{
    // Result output: copy the selection (or the whole result) here.
}

void TMainForm::ItemPrintTextClick()
{
    // Result output: print the result here.
}
