// Builds the sample letter tree that ships beside the program and saves it as a tree file.
// Usage: make_sample_tree <output.dat>. Run again after changing the sample; the .dat is committed.

#include "configtree/custom_config_tree_view.h"

#include <cstdio>
#include <exception>

namespace {

// Adds a check box item under group with its text and ticked state, and returns it so that items
// can be nested below it.
TCPCCheckBoxNode* AddCheck(TCustomCPCConfigTreeView& tree, TTreeNode* group, const char* caption, const char* text,
                           bool checked)
{
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, caption);
    item->ContentText = text;
    item->SetChecked(checked);
    return item;
}

// Adds a radio item with its text and returns it, so the caller can Check the default choice of
// its group.
TCPCRadioNode* AddRadio(TCustomCPCConfigTreeView& tree, TTreeNode* group, const char* caption, const char* text)
{
    TCPCRadioNode* item = tree.AddRadioNode(group, caption);
    item->ContentText = text;
    return item;
}

// Fills the tree with four top-level groups in this order: header, greeting, body and closing.
void BuildSampleLetter(TCustomCPCConfigTreeView& tree)
{
    tree.Comments = "Sample business letter.\r\n"
                    "Pick one greeting and one closing, tick the paragraphs that apply, and fill in the "
                    "variables on the right. Click an item to edit its text.";

    TCPCGroupNode* header = tree.AddGroupNode(nullptr, "Header");
    header->ContentText = "%Company%\r\n%CUSTOMDATE%\r\n.\r\n";
    header->SetExpanded(true);

    TCPCGroupNode* greeting = tree.AddGroupNode(nullptr, "Greeting");
    greeting->SetExpanded(true);
    // One radio per group is checked, so the greeting and the closing each start with a choice
    // made.
    AddRadio(tree, greeting, "Formal", "Dear %Name%,\r\n.\r\n")->Check();
    AddRadio(tree, greeting, "Friendly", "Hello %Name%,\r\n.\r\n");
    AddRadio(tree, greeting, "Unknown reader", "To whom it may concern,\r\n.\r\n");

    TCPCGroupNode* body = tree.AddGroupNode(nullptr, "Body");
    body->SetExpanded(true);
    AddCheck(tree, body, "Thanks for the letter",
             "Thank you for your letter of %LetterDate%, which reached us on %DATE%.\r\n", true);
    AddCheck(tree, body, "Order confirmed",
             "We are pleased to confirm your order %OrderNumber%. It will leave our warehouse within "
             "five working days and reach %Company% shortly after.\r\n", true);
    AddCheck(tree, body, "Documents attached",
             "Please find the signed documents attached to this letter.\r\n", false);
    // Every paragraph ends with its line break: the item below "Meeting" may be left out, and the
    // next paragraph must not run on after "details."
    TCPCCheckBoxNode* meeting = AddCheck(tree, body, "Meeting",
                                         "I would be glad to meet you at our office to discuss the details.\r\n", false);
    // Meeting is expanded so that its nested "Propose a date" item, which sits under Meeting
    // rather than under Body, is shown.
    meeting->SetExpanded(true);
    AddCheck(tree, meeting, "Propose a date", "Would %MeetingDate% suit you?\r\n", false);
    // $UpperCase and $TitleCase take a quoted variable as their argument.
    AddCheck(tree, body, "Reference in capitals",
             "Please quote the reference $UpperCase(\"%Reference%\") in every reply.\r\n", false);
    AddCheck(tree, body, "Questions",
             "Should you have any questions, do not hesitate to contact me.\r\n", true);

    TCPCGroupNode* closing = tree.AddGroupNode(nullptr, "Closing");
    closing->SetExpanded(true);
    AddRadio(tree, closing, "Formal", ".\r\nYours sincerely,\r\n.\r\n%Sender%\r\n")->Check();
    AddRadio(tree, closing, "Friendly", ".\r\nBest regards,\r\n%Sender%\r\n");
    AddRadio(tree, closing, "Short", ".\r\nThanks,\r\n$TitleCase(\"%Sender%\")\r\n");
}

} // namespace

// Returns 2 for a wrong argument count, 1 when building or saving throws, and 0 once the file is
// saved.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.dat>\n", argv[0]);
        return 2;
    }
    try {
        TCustomCPCConfigTreeView tree;
        BuildSampleLetter(tree);
        // Only the path given on the command line is written; an exception from building or saving
        // is printed on stderr.
        tree.SaveToFile(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
