// Turns the configuration tree and the variable rows into the letter: assembles the checked
// paragraphs in tree order, fills in fields, lone-dot lines and date fields, evaluates text
// functions and wraps the result. Every refresh recomputes everything; the engine keeps only the
// working memory and reads the options it is given at each refresh. The window owns it and the
// options, wires the rows' OnChange to UpdateResultText and shows what the events deliver.
#pragma once

#include "letter_engine/field_substitution.h"
#include "letter_engine/perl_regex.h"
#include "letter_engine/variable_rows.h"
#include "letter_engine/letter_options.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <locale.h>
#include <string>

class TCustomCPCConfigTreeView;
class TTreeNode;

// Items of the formatting list.
enum TFormattingIndex { fiFlowWrap = 0, fiFlowScroll = 1, fiWrapLeft = 2, fiWrapJustified = 3 };

class TTemplateEngine {
public:
    using Clock = std::function<std::time_t()>;

    // `options` (wrap position, indent, custom date format) must outlive the engine.
    // `localeName` names the LC_TIME locale of the date fields ("" = the user's).
    TTemplateEngine(TCustomCPCConfigTreeView& tree, TVariableRows& rows, const TLetterOptions& options, Clock clock = {},
                    const std::string& localeName = "");
    ~TTemplateEngine();
    TTemplateEngine(const TTemplateEngine&) = delete;
    TTemplateEngine& operator=(const TTemplateEngine&) = delete;

    std::string AssembleNodeTexts(const TTreeNode* first, bool includeAll) const;
    std::string AssembleTreeText(bool includeAll, bool substitute);
    void SubstituteVariables(std::string& text);
    std::string CustomDateText() const;
    void UpdateResultText();
    void CollectTreeVariables(bool clear);
    void CollectTextVariables(const std::string& text, bool clear);
    // Offset just after the next field's closing "%" at or after `start`, or -1.
    static std::int64_t FindNextFieldName(const std::string& text, std::int64_t start, std::string& name);
    void SetVariable(const std::string& name, const std::string& value, bool overwrite);
    int FindVariableRow(const std::string& name) const;
    void UpdateCommentsPanel();

    // The window's state the engine reads.
    bool Ready = false;
    int FormattingIndex = fiFlowWrap;

    // The new text of the result view (CR LF line ends).
    std::function<void(const std::string& text)> OnResultText;
    // The tree's comments and whether the comments pane is to be shown.
    std::function<void(const std::string& comments, bool visible)> OnCommentsPanel;

private:
    static void assembleInto(std::string& text, const TTreeNode* first, bool includeAll);
    std::string dateText(std::time_t when) const;
    std::string timeText(std::time_t when) const;
    std::string formatTime(std::time_t when, const char* format) const;

    TCustomCPCConfigTreeView& tree_;
    TVariableRows& rows_;
    const TLetterOptions& options_;
    Clock clock_;
    locale_t locale_; // of the date fields; never null
    PerlRegEx regex_;
    // Working memory kept from refresh to refresh, so that refreshing a letter of megabytes
    // allocates nothing new: the letter (also the text the field scan reads) and the buffer the
    // steps that rewrite it write into.
    TFieldSubstitution fields_;
    std::string letter_;
    std::string scratch_;
};
