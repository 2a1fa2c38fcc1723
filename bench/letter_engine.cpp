// Cost of one full letter refresh (assemble, substitute, text functions, justified wrap at 78)
// and its growth with the tree size; substitution against GNU sed running the same commands, and
// wrapping against fold -s, each peer measured in the same run on the same bytes.
#include "letter_engine/template_engine.h"
#include "letter_engine/wrap_engine.h"
#include "letter_tree.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Declared here so posix_spawnp can hand the child this process's environment, including the PATH
// it uses to find sed and fold.
extern char** environ;

namespace {

// A ready engine over a tree of `nodes` nodes and the shared 500 rows; the members are declared in
// the order the engine needs, since tree, rows and options are constructed before the engine that
// is given them.
struct Letter {
    explicit Letter(int nodes)
    {
        letter_tree::Build(tree, nodes);
        rows.SetRows(letter_tree::Rows());
        engine.Ready = true;
        engine.FormattingIndex = fiWrapJustified;
        // The callback captures this, so each refresh writes its text into this object's result.
        engine.OnResultText = [this](const std::string& text) { result = text; };
    }
    TCustomCPCConfigTreeView tree;
    TVariableRows rows;
    const TLetterOptions options; // wrap at 78
    // A fixed clock value keeps any date the letter shows the same on every refresh and run.
    TTemplateEngine engine{tree, rows, options, [] { return std::time_t{1709647629}; }, "C"};
    std::string result;
};

void BM_FullRefresh(benchmark::State& state)
{
    // range(0) is the node count, 10,000 or 20,000, so the two runs differ only in tree size.
    Letter letter(static_cast<int>(state.range(0)));
    // The first refresh also touches the engine's working memory for the first time; the user
    // meets that once, every later refresh is like the ones measured.
    letter.engine.UpdateResultText();
    for (auto _ : state) {
        letter.engine.UpdateResultText();
        benchmark::DoNotOptimize(letter.result.data());
    }
    // The size of the last refresh's text in millions of bytes, which shows how large the measured
    // letter is.
    state.counters["letter_MB"] = static_cast<double>(letter.result.size()) / 1e6;
}
BENCHMARK(BM_FullRefresh)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

const std::string& assembledLetter()
{
    // Built once, on the first call, from a 10,000-node letter; later calls return the same text.
    static const std::string text = [] {
        Letter letter(10000);
        std::string raw = letter.engine.AssembleTreeText(false, false);
        std::string withoutCalls;
        for (char c : raw)
            withoutCalls += c == '$' ? '#' : c; // the peer has no text functions
        return withoutCalls;
    }();
    return text;
}

void BM_SubstituteRows(benchmark::State& state)
{
    TCustomCPCConfigTreeView tree;
    TVariableRows rows;
    rows.SetRows(letter_tree::Rows());
    const TLetterOptions options;
    TTemplateEngine engine(tree, rows, options, [] { return std::time_t{0}; }, "C");
    for (auto _ : state) {
        // A fresh copy each iteration, because SubstituteVariables changes the text it is given;
        // the copy is inside the timed loop.
        std::string text = assembledLetter();
        engine.SubstituteVariables(text);
        benchmark::DoNotOptimize(text.data());
    }
    // Throughput is counted in input bytes, iterations times the letter's size, the same count the
    // sed benchmark reports.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * assembledLetter().size()));
}
BENCHMARK(BM_SubstituteRows)->Unit(benchmark::kMillisecond);

std::filesystem::path writeTemp(const std::string& name, const std::string& bytes)
{
    // The process id in the name keeps concurrent runs from writing over each other's files.
    const auto path = std::filesystem::temp_directory_path() / ("quillmix_bench_" + std::to_string(getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Runs a program with an argument vector (no shell), output to /dev/null; false when it fails.
bool runProgram(const std::vector<std::string>& args)
{
    // The pointers point into `args`, which outlives the spawn; the list must end with nullptr.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only stdout is sent to /dev/null; error output still reaches the console.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks argv[0] up in PATH and returns an error number rather than setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // Waits again when a signal interrupts the wait, so the exit status belongs to the finished
    // child.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_SedSubstitute(benchmark::State& state)
{
    std::string script;
    for (const std::string& row : letter_tree::Rows()) {
        const auto eq = row.find('=');
        // Each row becomes one global sed command, e.g. "NAME3=value3" gives "s/%NAME3%/value3/g";
        // the rows hold no '/' or '&', so nothing is escaped.
        script += "s/%" + row.substr(0, eq) + "%/" + row.substr(eq + 1) + "/g\n";
    }
    const auto scriptPath = writeTemp("script.sed", script);
    const auto textPath = writeTemp("letter.txt", assembledLetter());
    // Each iteration starts a new process, so the time includes its startup, and it is real time
    // because the work happens outside this process.
    for (auto _ : state)
        if (!runProgram({"sed", "-f", scriptPath.string(), textPath.string()}))
            state.SkipWithError("sed failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * assembledLetter().size()));
    std::filesystem::remove(scriptPath);
    std::filesystem::remove(textPath);
}
BENCHMARK(BM_SedSubstitute)->Unit(benchmark::kMillisecond)->UseRealTime();

const std::string& tenMegabytes()
{
    static const std::string text = [] {
        std::string letter = assembledLetter();
        std::string lf;
        // Carriage returns are dropped, so fold and the wrap engine see the same bytes with LF
        // line ends.
        for (char c : letter)
            if (c != '\r')
                lf += c;
        std::string big;
        // Whole copies are appended until the text reaches 10,000,000 bytes, so it may end up to
        // one copy longer.
        while (big.size() < 10'000'000)
            big += lf;
        return big;
    }();
    return text;
}

void BM_WrapLeft(benchmark::State& state)
{
    for (auto _ : state) {
        std::string wrapped = WrapResultText(tenMegabytes(), 78, false, false);
        benchmark::DoNotOptimize(wrapped.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tenMegabytes().size()));
}
BENCHMARK(BM_WrapLeft)->Unit(benchmark::kMillisecond);

void BM_WrapJustified(benchmark::State& state)
{
    for (auto _ : state) {
        std::string wrapped = WrapResultText(tenMegabytes(), 78, true, false);
        benchmark::DoNotOptimize(wrapped.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tenMegabytes().size()));
}
BENCHMARK(BM_WrapJustified)->Unit(benchmark::kMillisecond);

void BM_FoldWrap(benchmark::State& state)
{
    const auto path = writeTemp("fold.txt", tenMegabytes());
    for (auto _ : state)
        if (!runProgram({"fold", "-s", "-w", "78", path.string()}))
            state.SkipWithError("fold failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tenMegabytes().size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_FoldWrap)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (above 1: Quillmix is faster)\n");
    // PrintRatio divides its second time by its first, so this prints the 20,000-node time over
    // the 10,000-node time, where 2 means linear growth.
    reporter.PrintRatio("full refresh growth, 20,000 vs 10,000 nodes", "BM_FullRefresh/10000",
                        "BM_FullRefresh/20000");
    // Our own benchmarks are named without "/real_time" because they measure CPU time, while the
    // spawning ones use real time.
    reporter.PrintRatio("500 substitutions, GNU sed time / ours", "BM_SubstituteRows",
                        "BM_SedSubstitute/real_time");
    reporter.PrintRatio("10 MB wrap at 78, fold -s time / ours (left)", "BM_WrapLeft", "BM_FoldWrap/real_time");
    reporter.PrintRatio("10 MB wrap at 78, fold -s time / ours (justified)", "BM_WrapJustified",
                        "BM_FoldWrap/real_time");
    benchmark::Shutdown();
    return 0;
}
