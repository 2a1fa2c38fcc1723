#include "letter_engine/template_engine.h"

#include "letter_engine/text_functions.h"
#include "letter_engine/wrap_engine.h"
#include "configtree/custom_config_tree_view.h"
#include "platform/encoding.h"
#include "support/line_ends.h"
#include "support/replace_all.h"
#include "support/string_helpers.h"

#include <langinfo.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxFieldName = 49;
constexpr std::size_t kCustomDateMax = 253;
// A single conversion never needs more; a wider one (a huge field width) expands to "".
constexpr std::size_t kMaxConversionBytes = 1 << 20;

// The node's content text when the node is taken, else none. Groups count as checked, and a
// node of no configuration class is taken with no text.
const std::string* takenText(const TTreeNode& node, bool includeAll)
{
    static const std::string none;
    const auto* cpc = dynamic_cast<const TCPCTreeNode*>(&node);
    if (!cpc)
        return &none;
    return includeAll || cpc->IsChecked() ? &cpc->ContentText : nullptr;
}

// An upper bound of the bytes AssembleNodeTexts gathers: every taken text and a line break after
// each. Reserving it at once keeps a letter of megabytes from being copied again as it grows.
std::size_t takenTextBound(const TTreeNode* first, bool includeAll)
{
    std::size_t bound = 0;
    std::vector<const TTreeNode*> pending{first};
    while (!pending.empty()) {
        const TTreeNode* node = pending.back();
        pending.pop_back();
        for (; node; node = node->GetNextSibling())
            if (const std::string* text = takenText(*node, includeAll)) {
                bound += text->size() + 2;
                if (node->GetFirstChild())
                    pending.push_back(node->GetFirstChild());
            }
    }
    return bound;
}

// A field whose row could never be found again (its name holds "=", or has bytes the row lookup
// trims) would get one more row at every scan; such fields get none.
bool canHaveRow(const std::string& name)
{
    return name.find('=') == std::string::npos && TrimmedBlanksAndControls(name).size() == name.size();
}

// Splits a strftime format into literal runs and single conversions ("%", flags, width, an E or
// O modifier, the conversion character), which expand independently of each other.
std::vector<std::string> formatPieces(const std::string& format)
{
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < format.size()) {
        std::size_t end = i;
        if (format[i] != '%') {
            end = format.find('%', i);
            if (end == std::string::npos)
                end = format.size();
        } else {
            end = i + 1;
            while (end < format.size() && std::strchr("_-0^#", format[end]) && format[end] != '\0')
                ++end;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9')
                ++end;
            if (end < format.size() && (format[end] == 'E' || format[end] == 'O'))
                ++end;
            end = std::min(end + 1, format.size());
        }
        pieces.push_back(format.substr(i, end - i));
        i = end;
    }
    return pieces;
}

} // namespace

TTemplateEngine::TTemplateEngine(TCustomCPCConfigTreeView& tree, TVariableRows& rows, const TLetterOptions& options,
                                 Clock clock, const std::string& localeName)
    : tree_(tree), rows_(rows), options_(options), clock_(std::move(clock)),
      locale_(newlocale(LC_TIME_MASK | LC_CTYPE_MASK, localeName.c_str(), static_cast<locale_t>(nullptr)))
{
    if (!clock_)
        clock_ = [] { return std::time(nullptr); };
    if (!locale_) // an unknown or broken locale setting: fall back to the portable one
        locale_ = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
}

TTemplateEngine::~TTemplateEngine()
{
    if (locale_)
        freelocale(locale_);
}

std::string TTemplateEngine::AssembleNodeTexts(const TTreeNode* first, bool includeAll) const
{
    std::string text;
    assembleInto(text, first, includeAll);
    return text;
}

void TTemplateEngine::assembleInto(std::string& text, const TTreeNode* first, bool includeAll)
{
    // Iterative so that deep trees cannot exhaust the stack; each level remembers where its text
    // starts, because the lone-dot check looks at the text gathered on that level only.
    struct Level {
        const TTreeNode* node;
        std::size_t start;
    };
    text.clear();
    text.reserve(takenTextBound(first, includeAll));
    std::vector<Level> levels{{first, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        const TTreeNode* node = level.node;
        if (!node) {
            levels.pop_back();
            continue;
        }
        level.node = node->GetNextSibling();
        const std::string* content = takenText(*node, includeAll);
        if (!content)
            continue;
        text += *content;
        const std::size_t gathered = text.size() - level.start;
        if (gathered >= 2 && text.back() == '.' && text[text.size() - 2] == '\n')
            text += "\r\n";
        levels.push_back({node->GetFirstChild(), text.size()});
    }
}

std::string TTemplateEngine::AssembleTreeText(bool includeAll, bool substitute)
{
    std::string text = AssembleNodeTexts(tree_.Items().GetFirstNode(), includeAll);
    if (substitute)
        SubstituteVariables(text);
    return text;
}

void TTemplateEngine::SubstituteVariables(std::string& text)
{
    fields_.Substitute(text, rows_.Rows(), scratch_);
    ReplaceAllReusing(text, "\n.\r\n.\r\n", "\n.\r\n", scratch_);
    ReplaceAllReusing(text, "\n.\r\n", "\n\r\n", scratch_);

    const std::time_t now = clock_();
    const std::string date = dateText(now);
    const std::string time = timeText(now);
    ReplaceAllReusing(text, "%DATE%", date, scratch_);
    ReplaceAllReusing(text, "%TIME%", time, scratch_);
    ReplaceAllReusing(text, "%DATETIME%", date + " , " + time, scratch_);
    ReplaceAllReusing(text, "%CUSTOMDATE%", CustomDateText(), scratch_);

    ApplyTextFunctions(text, regex_, scratch_);
}

std::string TTemplateEngine::formatTime(std::time_t when, const char* format) const
{
    std::tm local{};
    if (!localtime_r(&when, &local))
        return "";
    char buffer[256];
    const std::size_t length = strftime_l(buffer, sizeof buffer, format, &local, locale_);
    return std::string(buffer, length);
}

// The locale's own texts may be UTF-8; the letter is Windows-1252.
static std::string toLetterText(const std::string& text, locale_t locale)
{
    const char* codeset = nl_langinfo_l(CODESET, locale);
    return codeset && std::strcmp(codeset, "UTF-8") == 0 ? platform::Utf8ToWindows1252(text) : text;
}

std::string TTemplateEngine::dateText(std::time_t when) const
{
    return toLetterText(formatTime(when, "%x"), locale_);
}

std::string TTemplateEngine::timeText(std::time_t when) const
{
    return toLetterText(formatTime(when, "%X"), locale_);
}

std::string TTemplateEngine::CustomDateText() const
{
    if (options_.CustomDateFormat.empty())
        return "";
    const std::time_t now = clock_();
    std::tm local{};
    if (!localtime_r(&now, &local))
        return "";
    // Expanded piece by piece and cut after 253 characters, as a 254-byte buffer would hold; the
    // pieces after the cut are never expanded, so a huge format costs nothing.
    std::string text;
    std::vector<char> buffer;
    for (const std::string& piece : formatPieces(options_.CustomDateFormat)) {
        if (text.size() >= kCustomDateMax)
            break;
        if (piece.front() != '%') {
            text += piece;
            continue;
        }
        for (std::size_t size = 256; size <= kMaxConversionBytes; size *= 4) {
            buffer.resize(size);
            const std::size_t length = strftime_l(buffer.data(), size, piece.c_str(), &local, locale_);
            if (length > 0 || size * 4 > kMaxConversionBytes) {
                // Only the locale's texts may be UTF-8; the format's own text is the letter's.
                text += toLetterText(std::string(buffer.data(), length), locale_);
                break;
            }
        }
    }
    if (text.size() > kCustomDateMax)
        text.resize(kCustomDateMax);
    return text;
}

void TTemplateEngine::UpdateResultText()
{
    if (!Ready)
        return;
    std::string& text = letter_;
    assembleInto(text, tree_.Items().GetFirstNode(), false);
    // Both buffers take turns holding the letter; room for the CRs added at the end spares a
    // copy into a new buffer the first time round.
    text.reserve(text.size() + text.size() / 16);
    scratch_.reserve(text.capacity());
    SubstituteVariables(text);
    if (FormattingIndex == fiWrapLeft || FormattingIndex == fiWrapJustified) {
        WrapResultText(text, options_.WrapPos, FormattingIndex == fiWrapJustified, options_.IndentWrap, scratch_);
        text.swap(scratch_);
    }
    ZB_LfToCrlf(text);
    if (OnResultText)
        OnResultText(text);
}

void TTemplateEngine::CollectTreeVariables(bool clear)
{
    // The letter's buffer holds the scan's text: the rows a scan adds are one change at its end
    // (CollectTextVariables), so a refresh that change brings comes after the scan has read it.
    assembleInto(letter_, tree_.Items().GetFirstNode(), true);
    CollectTextVariables(letter_, clear);
}

void TTemplateEngine::CollectTextVariables(const std::string& text, bool clear)
{
    {
        // The rows added by one scan are one change of the grid, and so one refresh.
        TVariableRowsUpdate update(rows_);
        if (clear)
            rows_.Clear();
        std::string name;
        for (std::int64_t offset = FindNextFieldName(text, 0, name); offset >= 0;
             offset = FindNextFieldName(text, offset, name))
            if (canHaveRow(name))
                SetVariable(name, "%" + name + "%", false);
    }
    UpdateCommentsPanel();
}

std::int64_t TTemplateEngine::FindNextFieldName(const std::string& text, std::int64_t start, std::string& name)
{
    if (start < 0)
        return -1;
    std::size_t p = static_cast<std::size_t>(start);
    for (;;) {
        const std::size_t open = text.find('%', p);
        if (open == std::string::npos)
            return -1;
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string::npos)
            return -1;
        p = close; // the closing "%" opens the next try
        const std::size_t length = close - open - 1;
        if (length == 0 || length > kMaxFieldName)
            continue;
        const std::string_view between(text.data() + open + 1, length);
        if (between.find_first_of(" \t\r\n") != std::string_view::npos)
            continue;
        name = between;
        return static_cast<std::int64_t>(close + 1);
    }
}

void TTemplateEngine::SetVariable(const std::string& name, const std::string& value, bool overwrite)
{
    if (FindVariableRow(name) == -1)
        rows_.Append(name, value);
    else if (overwrite)
        rows_.SetValue(name, value);
}

int TTemplateEngine::FindVariableRow(const std::string& name) const
{
    return rows_.IndexOfKey(name);
}

void TTemplateEngine::UpdateCommentsPanel()
{
    if (OnCommentsPanel)
        OnCommentsPanel(tree_.Comments, !TrimmedBlanksAndControls(tree_.Comments).empty());
}
