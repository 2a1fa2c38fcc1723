// The program's arguments applied to the main window.

#include "composer/command_line.h"
#include "letter_engine/template_engine.h"
#include "support/widgets/message_box.h"
#include "support/widgets/file_name_boundary.h"
#include "composer/widgets/main_form.h"
#include "platform/encoding.h"
#include "platform/program_arguments.h"

#include <QComboBox>

namespace
{

// Arguments arrive as the bytes the program was given: "-out", "-tree" and "-vars" name files
// in the file system's encoding, while names and values of variables become the program's text.
class MainFormCommandLine : public CommandLineTarget
{
public:
    explicit MainFormCommandLine(TMainForm& form) : form_(form) {}

    void SetOutputTarget(const std::string& target) override { form_.OutputTarget = target; }

    std::vector<std::string> ListEntries(DataList list) const override
    {
        const QComboBox* combo = Combo(list);
        std::vector<std::string> entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.push_back(QStringToFileName(combo->itemText(i)));
        return entries;
    }

    void SelectListEntry(DataList list, int index) override { Combo(list)->setCurrentIndex(index); }

    void ListChanged(DataList list) override
    {
        if (list == DataList::Trees)
            form_.MainConfigComboBoxChange();
        else // the arguments after it still count
            ShowingErrors(&form_, [this] { form_.VarSettingsComboBoxChange(); });
    }

    void SelectFormatting(int index) override
    {
        form_.FormattingComboBox->setCurrentIndex(index);
        form_.FormattingComboBoxChange();
    }

    void SetVariable(const std::string& name, const std::string& value) override
    {
        form_.Engine().SetVariable(ArgumentText(name), ArgumentText(value), true);
    }

private:
    QComboBox* Combo(DataList list) const
    {
        return list == DataList::Trees ? form_.MainConfigComboBox : form_.VarSettingsComboBox;
    }

    // Arguments come in UTF-8, as the letter leaves.
    static std::string ArgumentText(const std::string& bytes) { return platform::Utf8ToWindows1252(bytes); }

    TMainForm& form_;
};

} // namespace

void TMainForm::ProcessCommandLine()
{
    ProcessCommandLine(platform::ProgramArguments());
}

void TMainForm::ProcessCommandLine(const std::vector<std::string>& arguments)
{
    RefreshHold hold(*this);
    MainFormCommandLine target(*this);
    ::ProcessCommandLine(arguments, target);
}
