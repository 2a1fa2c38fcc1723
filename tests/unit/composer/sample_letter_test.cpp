// The sample tree that ships with the program, put together as the letter engine does it with the
// sample variable set, for every way its items can be ticked and its radio items chosen: no
// sentence may run on into the next paragraph.

#include "composer/data_files.h"
#include "configtree/custom_config_tree_view.h"
#include "letter_engine/template_engine.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kSamples = QUILLMIX_SOURCE_DIR "/resources/userdata/";

// Each way one node's state can be set: a check-box item ticked or not, a radio group's choice.
using Choices = std::vector<std::function<void()>>;

void CollectChoices(TTreeNode* first, std::vector<Choices>& all)
{
    std::map<TTreeNode*, Choices> radioGroups;
    for (TTreeNode* node = first; node; node = node->GetNextSibling()) {
        if (auto* box = dynamic_cast<TCPCCheckBoxNode*>(node))
            all.push_back({[box] { box->SetChecked(false); }, [box] { box->SetChecked(true); }});
        else if (auto* radio = dynamic_cast<TCPCRadioNode*>(node))
            radioGroups[node->Parent()].push_back([radio] { radio->Check(); });
        CollectChoices(node->GetFirstChild(), all);
    }
    for (auto& [group, choices] : radioGroups)
        all.push_back(std::move(choices));
}

// Where a paragraph runs on: a sentence's end or a small letter directly followed by a capital
// ("details.Please", "suit you?Please", "detailsPlease"). Empty when there is none.
std::string RunOn(const std::string& letter)
{
    const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (std::size_t i = 1; i < letter.size(); ++i) {
        const char before = letter[i - 1];
        const bool sentenceEnd = before == '.' || before == '?' || before == '!' || before == ':';
        if (capital(letter[i]) && (sentenceEnd || small(before)))
            return letter.substr(i < 20 ? 0 : i - 20, 40);
    }
    return {};
}

TEST(SampleLetter, NoCombinationOfItemsRunsOneSentenceIntoTheNext)
{
    TCustomCPCConfigTreeView tree;
    tree.LoadFromFile(kSamples + "trees/Business Letter.dat");
    TVariableRows rows;
    rows.SetRows(LoadVariableSetFile(kSamples + "vars/Business Letter.dat"));
    TLetterOptions options;
    TTemplateEngine engine{tree, rows, options, [] { return std::time_t{1709647629}; }, "C"};
    engine.Ready = true;
    std::string letter;
    engine.OnResultText = [&letter](const std::string& text) { letter = text; };

    std::vector<Choices> nodes;
    CollectChoices(tree.Items().GetFirstNode(), nodes);
    // Seven check-box items and the two radio groups "Greeting" and "Closing" of three choices.
    ASSERT_EQ(nodes.size(), 9u);

    std::vector<std::size_t> picked(nodes.size(), 0);
    int letters = 0;
    std::set<std::string> runOns;
    for (;;) {
        for (std::size_t n = 0; n < nodes.size(); ++n)
            nodes[n][picked[n]]();
        engine.UpdateResultText();
        ++letters;
        // Filled in and closed, whichever closing was chosen.
        ASSERT_NE(letter.find("Thomas Brook"), std::string::npos) << letter;
        if (const std::string at = RunOn(letter); !at.empty())
            runOns.insert(at);
        std::size_t n = 0;
        while (n < nodes.size() && ++picked[n] == nodes[n].size())
            picked[n++] = 0;
        if (n == nodes.size())
            break;
    }
    EXPECT_EQ(letters, 3 * 128 * 3);
    EXPECT_EQ(runOns, std::set<std::string>{});
}

} // namespace
