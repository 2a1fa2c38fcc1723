#include "letter_engine/field_substitution.h"

#include "support/replace_all.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace
{

using Id = std::uint32_t;
constexpr Id kNone = std::numeric_limits<Id>::max();

struct Row {
    std::string_view name;
    std::string_view value;
};

Row splitRow(std::string_view row)
{
    const std::size_t equals = row.find('=');
    if (equals == std::string_view::npos)
        return {row, {}};
    return {row.substr(0, equals), row.substr(equals + 1)};
}

// A row whose value is its own field ("NAME=%NAME%", as the field scan adds them) puts back every
// match as it was, so its pass changes nothing.
bool leavesTextAsItIs(const Row& row)
{
    return row.value.size() == row.name.size() + 2 && row.value.front() == '%' && row.value.back() == '%' &&
           row.value.substr(1, row.name.size()) == row.name;
}

// The parts of `text` between its "%" signs: one more part than there are signs.
void splitAtPercents(std::string_view text, std::vector<std::string_view>& parts)
{
    parts.clear();
    for (;;) {
        const std::size_t percent = text.find('%');
        if (percent == std::string_view::npos) {
            parts.push_back(text);
            return;
        }
        parts.push_back(text.substr(0, percent));
        text.remove_prefix(percent + 1);
    }
}

// Ids and piece sizes are 32-bit to keep the lists small.
void checkRoom(std::size_t size)
{
    if (size >= kNone)
        throw std::length_error("letter too large to fill in its fields");
}

} // namespace

// The text as a list of runs: the bytes between two "%" signs, with a flag for the "%" after a
// run. A replacement takes out the runs of the field and puts the value's runs in; runs that no
// "%" separates any more are joined after each pass. A field "%a%b%" matches the consecutive runs
// "a" and "b" with a "%" before the first and after each.
//
// Only runs that could still equal a part of some row's name (no longer than the longest part)
// keep their bytes in one piece and go into the index; a longer run only ever grows, so it can
// never match again and is kept as a list of pieces until the text is written out.
class TFieldSubstitution::Runs
{
public:
    // The rows are split as they are read: a list of them would cost more than the rows.
    void Substitute(std::string& text, const TRowText& rows, std::string& scratch, Method method)
    {
        std::size_t changing = 0; // rows whose passes can change the text
        for (std::size_t row = 0; row < rows.Count(); ++row)
            changing += leavesTextAsItIs(splitRow(rows[row])) ? 0 : 1;
        if (changing == 0)
            return;
        std::size_t row = 0;
        const std::size_t percents = static_cast<std::size_t>(std::count(text.begin(), text.end(), '%'));
        const bool runs = method == Method::Runs ||
                          (method == Method::Chosen && !fewPlainPasses(changing, text.size()) &&
                           useRuns(percents + 1, text.size(), rows.Count()));
        if (runs) {
            reset(text, percents, rows);
            for (; row < rows.Count() && useRuns(runs_.size() - freeRuns_.size(), length_, rows.Count() - row); ++row)
                substitute(splitRow(rows[row]));
            write(scratch);
            text.swap(scratch);
            if (row < rows.Count())
                release();
        }
        for (; row < rows.Count(); ++row)
            plainPass(text, splitRow(rows[row]), scratch);
    }

private:
    // The lists cost some 60 bytes a run, which is little for letters whose "%" signs are fields.
    // A letter of little else than "%" signs is better served by plain passes over its bytes,
    // which need only twice its length, as long as the rows still to come are few enough for
    // their passes to stay quick. So the runs are used while they are few against the letter's
    // length (or few at all), or while plain passes would take too long; otherwise the
    // remaining rows go through plain passes.
    // A few passes over a letter whose "%" signs are rare cost less than building the runs: each
    // is a search for the "%" signs, which skips everything else at memory speed.
    static bool fewPlainPasses(std::size_t rows, std::size_t length)
    {
        constexpr std::size_t kFewPassBytes = std::size_t{1} << 25; // rows x length, a few ms
        return rows <= kFewPassBytes / std::max<std::size_t>(length, 1);
    }

    static bool useRuns(std::size_t runs, std::size_t length, std::size_t rowsToCome)
    {
        constexpr std::size_t kAlwaysAllowed = std::size_t{1} << 16;
        constexpr std::size_t kPlainPassBytes = std::size_t{1} << 28; // rows x length, about 0.3 s
        return runs <= kAlwaysAllowed || runs <= length / 8 ||
               rowsToCome > kPlainPassBytes / std::max<std::size_t>(length, 1);
    }

    // One row's replace-all over the bytes, left to right, going on after each replacement. The
    // search skips from "%" to "%" where they are rare, and by the field's length where they are
    // many.
    static void plainPass(std::string& text, const Row& row, std::string& scratch)
    {
        if (leavesTextAsItIs(row))
            return;
        const std::string field = "%" + std::string(row.name) + "%";
        const bool dense = text.size() / 8 < static_cast<std::size_t>(std::count(text.begin(), text.end(), '%'));
        if (!dense) {
            ReplaceAllReusing(text, field, std::string(row.value), scratch);
            return;
        }
        const std::boyer_moore_horspool_searcher searcher(field.begin(), field.end());
        auto from = text.cbegin();
        auto [match, end] = searcher(from, text.cend());
        if (match == text.cend())
            return;
        scratch.clear();
        while (match != text.cend()) {
            scratch.append(from, match);
            scratch += row.value;
            from = end;
            std::tie(match, end) = searcher(from, text.cend());
        }
        scratch.append(from, text.cend());
        text.swap(scratch);
    }

    // Gives the lists' memory back after a letter beyond the budget.
    void release()
    {
        std::vector<Run>().swap(runs_);
        std::vector<Piece>().swap(pieces_);
        std::vector<Id>().swap(freeRuns_);
        std::vector<Id>().swap(freePieces_);
        std::vector<Entry>().swap(entries_);
        std::deque<std::string>().swap(joinedBytes_);
        std::vector<std::string_view>().swap(valueParts_);
    }

    struct Piece {
        const char* data;
        std::uint32_t size;
        Id next;
    };
    struct Run {
        Id prev = kNone;
        Id next = kNone;
        Id first = kNone; // pieces, in order
        Id last = kNone;
        std::uint32_t length = 0;  // stops growing at its largest value, which no part reaches
        std::uint32_t version = 0; // changes whenever the run's bytes or place change
        std::uint32_t mark = 0;    // what a pass did with the run (markOf)
        bool percentAfter = false;
        bool alive = true;
    };
    struct Entry {
        Id run;
        std::uint32_t version;
        Id next; // the next entry of the same bytes
    };
    // The index: for the bytes of each distinct name part, a list of entries, newest first,
    // found through an open hash table; both kept with their capacity from call to call.
    struct Part {
        std::string_view bytes;
        Id entries = kNone;
    };
    struct Slot {
        Id part = kNone;
        std::uint32_t hash = 0;
    };

    // A run's mark for this pass: a match, a match whose chain was decided, or the start of runs
    // joined. Marks of earlier passes mean nothing.
    enum class Mark : std::uint32_t { Matched = 0, Decided = 1, Joined = 2 };
    std::uint32_t markOf(Mark mark) const { return 3 * pass_ + static_cast<std::uint32_t>(mark); }
    bool matched(const Run& run) const
    {
        return run.mark == markOf(Mark::Matched) || run.mark == markOf(Mark::Decided);
    }

    void reset(std::string_view text, std::size_t percents, const TRowText& rows)
    {
        runs_.clear();
        pieces_.clear();
        freeRuns_.clear();
        freePieces_.clear();
        joinedBytes_.clear();
        entries_.clear();
        longestPart_ = 0;
        pass_ = 0;
        checkRoom(text.size());
        checkRoom(3 * rows.Count() + 3); // marks count three a pass
        slots_.assign(16, Slot());
        parts_.clear();
        for (std::size_t i = 0; i < rows.Count(); ++i) {
            const Row row = splitRow(rows[i]);
            checkRoom(row.value.size());
            splitAtPercents(row.name, nameParts_);
            for (std::string_view part : nameParts_) {
                addPart(part);
                longestPart_ = std::max(longestPart_, part.size());
            }
        }
        // Room for the runs replacements add, reserved at once: growing copies the lists, and a
        // reservation costs no memory until it is used.
        runs_.reserve(2 * (percents + 1));
        pieces_.reserve(2 * (percents + 1));
        entries_.reserve(percents + 1);
        Id previous = kNone;
        for (std::size_t start = 0;;) {
            const std::size_t percent = text.find('%', start);
            const bool last = percent == std::string_view::npos;
            const Id run = newRun(text.substr(start, (last ? text.size() : percent) - start), !last);
            link(previous, run);
            previous = run;
            if (last)
                break;
            start = percent + 1;
        }
        for (Id run = 0; run < runs_.size(); ++run)
            indexRun(run);
        length_ = text.size();
    }

    // One row's pass.
    void substitute(const Row& row)
    {
        if (leavesTextAsItIs(row))
            return;
        splitAtPercents(row.name, nameParts_);
        const Id first = slots_[slotOf(nameParts_.front(), hashOf(nameParts_.front()))].part;
        if (first == kNone || parts_[first].entries == kNone)
            return;
        ++pass_;
        findMatches(parts_[first]);
        if (matches_.empty())
            return;
        selectMatches();
        touched_.clear();
        splitAtPercents(row.value, valueParts_);
        for (Id match : selected_)
            replace(match);
        for (Id run : touched_)
            join(run);
        length_ += selected_.size() * row.value.size();
        length_ -= selected_.size() * (row.name.size() + 2);
    }

    void write(std::string& text) const
    {
        text.clear();
        text.reserve(length_ + length_ / 16); // room for what later steps add, such as CRs
        for (Id run = 0; run != kNone; run = runs_[run].next) {
            for (Id piece = runs_[run].first; piece != kNone; piece = pieces_[piece].next)
                text.append(pieces_[piece].data, pieces_[piece].size);
            if (runs_[run].percentAfter)
                text += '%';
        }
    }

    // Runs and pieces that left the text are used again, so the lists stay as long as the text
    // needs, however many replacements are made. A reused run keeps counting its version, so an
    // index entry for its earlier life never matches it.
    Id newRun(std::string_view bytes, bool percentAfter)
    {
        Id id = kNone;
        if (!freeRuns_.empty()) {
            id = freeRuns_.back();
            freeRuns_.pop_back();
            const std::uint32_t version = runs_[id].version;
            runs_[id] = Run();
            runs_[id].version = version;
        } else {
            checkRoom(runs_.size());
            id = static_cast<Id>(runs_.size());
            runs_.emplace_back();
        }
        Run& run = runs_[id];
        run.percentAfter = percentAfter;
        run.length = static_cast<std::uint32_t>(bytes.size());
        if (!bytes.empty())
            run.first = run.last = newPiece(bytes);
        return id;
    }

    Id newPiece(std::string_view bytes)
    {
        const Piece piece{bytes.data(), static_cast<std::uint32_t>(bytes.size()), kNone};
        if (!freePieces_.empty()) {
            const Id id = freePieces_.back();
            freePieces_.pop_back();
            pieces_[id] = piece;
            return id;
        }
        checkRoom(pieces_.size());
        pieces_.push_back(piece);
        return static_cast<Id>(pieces_.size() - 1);
    }

    void freePieces(Id first)
    {
        for (Id piece = first; piece != kNone; piece = pieces_[piece].next)
            freePieces_.push_back(piece);
    }

    void link(Id left, Id right)
    {
        if (left != kNone)
            runs_[left].next = right;
        if (right != kNone)
            runs_[right].prev = left;
    }

    // Takes a run out of the text; its pieces go with it unless another run took them over.
    void remove(Id run, bool withPieces)
    {
        if (withPieces)
            freePieces(runs_[run].first);
        runs_[run].alive = false;
        ++runs_[run].version;
        freeRuns_.push_back(run);
    }

    // The bytes of a run no longer than the longest name part, which are in one piece.
    std::string_view shortBytes(const Run& run) const
    {
        if (run.first == kNone)
            return {};
        return {pieces_[run.first].data, pieces_[run.first].size};
    }

    void indexRun(Id id)
    {
        const Run& run = runs_[id];
        if (run.length > longestPart_ || run.prev == kNone || !run.percentAfter)
            return;
        const std::string_view bytes = shortBytes(run);
        const Slot& slot = slots_[slotOf(bytes, hashOf(bytes))];
        if (slot.part == kNone)
            return; // no name has these bytes
        checkRoom(entries_.size());
        Part& part = parts_[slot.part];
        entries_.push_back({id, run.version, part.entries});
        part.entries = static_cast<Id>(entries_.size() - 1);
    }

    static std::uint32_t hashOf(std::string_view bytes)
    {
        return static_cast<std::uint32_t>(std::hash<std::string_view>()(bytes));
    }

    // The slot of `bytes`: the one holding them, or the free one where they would go.
    std::size_t slotOf(std::string_view bytes, std::uint32_t hash) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.part == kNone || (slot.hash == hash && parts_[slot.part].bytes == bytes))
                return i;
        }
    }

    // The table grows with the distinct parts, not with the rows.
    void addPart(std::string_view bytes)
    {
        const std::uint32_t hash = hashOf(bytes);
        Slot& slot = slots_[slotOf(bytes, hash)];
        if (slot.part != kNone)
            return;
        checkRoom(parts_.size());
        slot = {static_cast<Id>(parts_.size()), hash};
        parts_.push_back({bytes, kNone});
        if (2 * parts_.size() > slots_.size())
            growSlots();
    }

    void growSlots()
    {
        std::vector<Slot> old(2 * slots_.size(), Slot());
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.part == kNone)
                continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].part != kNone)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    // Whether the field's runs start at `id`: a "%" before it, and each name part followed by "%".
    bool matchesAt(Id id) const
    {
        if (runs_[id].prev == kNone)
            return false;
        for (std::string_view part : nameParts_) {
            if (id == kNone)
                return false;
            const Run& run = runs_[id];
            if (run.length != part.size() || !run.percentAfter || shortBytes(run) != part)
                return false;
            id = run.next;
        }
        return true;
    }

    // Every place where the field occurs, in no particular order; drops stale index entries.
    void findMatches(Part& part)
    {
        matches_.clear();
        Id* link = &part.entries;
        while (*link != kNone) {
            Entry& entry = entries_[*link];
            Run& run = runs_[entry.run];
            if (!run.alive || run.version != entry.version) {
                *link = entry.next;
                continue;
            }
            if (matchesAt(entry.run)) {
                run.mark = markOf(Mark::Matched);
                matches_.push_back(entry.run);
            }
            link = &entry.next;
        }
    }

    // A pass replaces the leftmost match and goes on after it, so a match that starts within
    // the field's extent after a replaced one is passed over. Matches influence each other only
    // through chains of matches at most that far apart: each chain is decided from its first
    // match on, which nothing before it can cover.
    void selectMatches()
    {
        selected_.clear();
        const std::size_t reach = nameParts_.size(); // runs a match covers after its first
        for (Id match : matches_) {
            if (runs_[match].mark == markOf(Mark::Decided))
                continue;
            Id head = match;
            for (bool moved = true; moved;) {
                moved = false;
                Id before = head;
                for (std::size_t step = 0; step < reach; ++step) {
                    before = runs_[before].prev;
                    if (before == kNone)
                        break;
                    if (matched(runs_[before])) {
                        head = before;
                        moved = true;
                        break;
                    }
                }
            }
            std::size_t covered = 0;
            std::size_t sinceMatch = 0;
            for (Id run = head; run != kNone; run = runs_[run].next) {
                if (matched(runs_[run])) {
                    runs_[run].mark = markOf(Mark::Decided);
                    sinceMatch = 0;
                    if (covered == 0) {
                        selected_.push_back(run);
                        covered = reach;
                        continue;
                    }
                } else if (++sinceMatch >= reach) {
                    break; // a later match has no match within reach before it: a chain of its own
                }
                if (covered > 0)
                    --covered;
            }
        }
    }

    // Puts the value's runs in place of the field that starts at `match`.
    void replace(Id match)
    {
        Id last = match;
        for (std::size_t i = 1; i < nameParts_.size(); ++i)
            last = runs_[last].next;
        const Id left = runs_[match].prev;
        const Id right = runs_[last].next;
        for (Id run = match;; run = runs_[run].next) {
            remove(run, true);
            if (run == last)
                break;
        }
        runs_[left].percentAfter = false;
        Id previous = left;
        for (std::size_t i = 0; i < valueParts_.size(); ++i) {
            const Id run = newRun(valueParts_[i], i + 1 < valueParts_.size());
            link(previous, run);
            touched_.push_back(run);
            previous = run;
        }
        link(previous, right);
    }

    // Joins the runs around `id` that no "%" separates into the first of them.
    void join(Id id)
    {
        if (!runs_[id].alive)
            return;
        Id start = id;
        while (runs_[start].prev != kNone && !runs_[runs_[start].prev].percentAfter)
            start = runs_[start].prev;
        Run& joined = runs_[start];
        if (joined.mark == markOf(Mark::Joined))
            return;
        Id next = joined.next;
        while (!joined.percentAfter && next != kNone) {
            Run& run = runs_[next];
            if (run.first != kNone) {
                if (joined.first == kNone)
                    joined.first = run.first;
                else
                    pieces_[joined.last].next = run.first;
                joined.last = run.last;
            }
            joined.length = run.length > kNone - joined.length ? kNone : joined.length + run.length;
            joined.percentAfter = run.percentAfter;
            const Id after = run.next;
            remove(next, false);
            next = after;
        }
        joined.next = next;
        if (next != kNone)
            runs_[next].prev = start;
        ++joined.version;
        joined.mark = markOf(Mark::Joined);
        if (joined.length <= longestPart_ && joined.first != joined.last) {
            std::string& bytes = joinedBytes_.emplace_back();
            bytes.reserve(joined.length);
            for (Id piece = joined.first; piece != kNone; piece = pieces_[piece].next)
                bytes.append(pieces_[piece].data, pieces_[piece].size);
            freePieces(pieces_[joined.first].next);
            pieces_[joined.first] = {bytes.data(), static_cast<std::uint32_t>(bytes.size()), kNone};
            joined.last = joined.first;
        }
        indexRun(start);
    }

    std::vector<Run> runs_;
    std::vector<Piece> pieces_;
    std::vector<Id> freeRuns_;
    std::vector<Id> freePieces_;
    std::deque<std::string> joinedBytes_; // short joined runs; a deque keeps them in place
    // Runs by their bytes, for the bytes of every part of every row's name.
    std::vector<Slot> slots_;
    std::vector<Part> parts_;
    std::vector<Entry> entries_;
    std::size_t longestPart_ = 0;
    std::size_t length_ = 0;
    std::uint32_t pass_ = 0;
    std::vector<std::string_view> nameParts_;
    std::vector<std::string_view> valueParts_;
    std::vector<Id> matches_;
    std::vector<Id> selected_;
    std::vector<Id> touched_;
};

TFieldSubstitution::TFieldSubstitution(Method method) : method_(method), runs_(std::make_unique<Runs>()) {}

TFieldSubstitution::~TFieldSubstitution() = default;

void TFieldSubstitution::Substitute(std::string& text, const TRowText& rows, std::string& scratch)
{
    // Every field holds "%", so a text without one has nothing to fill in.
    if (!rows.Empty() && text.find('%') != std::string::npos)
        runs_->Substitute(text, rows, scratch, method_);
}
