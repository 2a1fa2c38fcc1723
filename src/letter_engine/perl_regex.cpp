// Wraps one PCRE2 8-bit pattern for repeated matching. The setters drop the compiled code and the
// failure flag only when the pattern or options really change. Match compiles lazily through
// compile(), which keeps either the code with its match data or the failure, so a bad pattern is
// not compiled again on every call. Each Match first clears the last result, then copies up to
// kMaxGroup + 1 groups into owned strings.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "letter_engine/perl_regex.h"

#include <pcre2.h>

void PerlRegEx::CodeDeleter::operator()(pcre2_code* code) const { pcre2_code_free(code); }

void PerlRegEx::MatchDataDeleter::operator()(pcre2_match_data* data) const
{
    pcre2_match_data_free(data);
}

PerlRegEx::PerlRegEx() = default;
PerlRegEx::~PerlRegEx() = default;

void PerlRegEx::SetRegEx(std::string pattern)
{
    if (pattern == pattern_)
        return;
    pattern_ = std::move(pattern);
    code_.reset();
    compileFailed_ = false;
}

void PerlRegEx::SetOptions(unsigned options)
{
    if (options == options_)
        return;
    options_ = options;
    code_.reset();
    compileFailed_ = false;
}

bool PerlRegEx::compile()
{
    if (code_)
        return true;
    if (compileFailed_)
        return false;
    // The line break is fixed to LF so that "." behaves the same whatever the library's default.
    std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
        pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
    if (!context || pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF) != 0) {
        compileFailed_ = true;
        return false;
    }
    // Only the UnGreedy bit reaches the compiler; other option bits still force a recompile in
    // SetOptions but change nothing.
    const uint32_t flags = (options_ & UnGreedy) ? PCRE2_UNGREEDY : 0;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), flags,
                              &errorCode, &errorOffset, context.get()));
    if (!code_) {
        compileFailed_ = true;
        return false;
    }
    pcre2_jit_compile(code_.get(), PCRE2_JIT_COMPLETE); // faster when available, same results
    matchData_.reset(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
    // The code is dropped with the match data, so a set code_ alone means a usable compile in the
    // early return above.
    if (!matchData_) {
        code_.reset();
        compileFailed_ = true;
        return false;
    }
    return true;
}

void PerlRegEx::clearMatch()
{
    for (std::string& group : groups_)
        group.clear();
    matchOffset_ = 0;
    matchLength_ = 0;
    matchError_ = false;
}

bool PerlRegEx::Match(std::string_view subject, std::size_t start)
{
    clearMatch();
    // A start equal to the size is allowed, so an empty match at the very end can still be found.
    if (start > subject.size())
        return false;
    if (!compile()) {
        matchError_ = true;
        return false;
    }
    const int found = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(subject.data()),
                                  subject.size(), start, 0, matchData_.get(), nullptr);
    if (found <= 0) {
        matchError_ = found != PCRE2_ERROR_NOMATCH; // such as a hit match limit
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_.get());
    const int pairs = static_cast<int>(pcre2_get_ovector_count(matchData_.get()));
    // Groups above kMaxGroup or beyond the match count are skipped; unset groups keep the empty
    // string clearMatch left.
    for (int g = 0; g <= kMaxGroup && g < found && g < pairs; ++g) {
        const PCRE2_SIZE from = ovector[2 * g];
        const PCRE2_SIZE to = ovector[2 * g + 1];
        if (from != PCRE2_UNSET && to >= from)
            groups_[g].assign(subject.data() + from, to - from);
    }
    matchOffset_ = ovector[0];
    // An end before the start gives a length of 0 instead of wrapping around.
    matchLength_ = ovector[1] >= ovector[0] ? ovector[1] - ovector[0] : 0;
    return true;
}

const std::string& PerlRegEx::SubExpression(int group) const
{
    // A group out of range returns a shared empty string.
    static const std::string none;
    return group >= 0 && group <= kMaxGroup ? groups_[group] : none;
}

