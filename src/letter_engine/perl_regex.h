// A small owner of one compiled PCRE2 (8-bit) pattern: set the pattern and options, match a
// subject, read the groups of the leftmost match. Bytes are matched as they are (no UTF mode),
// so 8-bit text and NUL bytes are fine. Any compile or match error is reported as no match.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

class PerlRegEx {
public:
    enum Option : unsigned { NoOptions = 0, UnGreedy = 1u << 0 };
    static constexpr int kMaxGroup = 3;

    PerlRegEx();
    ~PerlRegEx();
    PerlRegEx(const PerlRegEx&) = delete;
    PerlRegEx& operator=(const PerlRegEx&) = delete;

    void SetRegEx(std::string pattern);
    const std::string& RegEx() const { return pattern_; }
    void SetOptions(unsigned options);
    unsigned Options() const { return options_; }

    // Finds the leftmost match at or after `start`; the pattern is compiled on the first match
    // after a change. The groups are copied, so `subject` need not outlive the call.
    bool Match(std::string_view subject, std::size_t start = 0);

    // Text of group 0 to kMaxGroup of the last successful match ("" when the group took no part).
    const std::string& SubExpression(int group) const;
    std::size_t MatchOffset() const { return matchOffset_; }
    std::size_t MatchLength() const { return matchLength_; }
    // True when the last Match failed through a compile or match error rather than finding nothing.
    bool MatchError() const { return matchError_; }

private:
    struct CodeDeleter { void operator()(pcre2_real_code_8* code) const; };
    struct MatchDataDeleter { void operator()(pcre2_real_match_data_8* data) const; };

    bool compile();
    void clearMatch();

    std::string pattern_;
    unsigned options_ = NoOptions;
    bool compileFailed_ = false;
    std::unique_ptr<pcre2_real_code_8, CodeDeleter> code_;
    std::unique_ptr<pcre2_real_match_data_8, MatchDataDeleter> matchData_;
    std::array<std::string, kMaxGroup + 1> groups_;
    std::size_t matchOffset_ = 0;
    std::size_t matchLength_ = 0;
    bool matchError_ = false;
};

