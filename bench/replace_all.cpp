// ZB_ReplaceAllCounted against the plainest linear replace loop (std::string::find and append),
// on the same letter-sized input: the ratio shows the helper's overhead over the floor, and the
// sizes from 1 MB to 8 MB show that the cost grows linearly with the text.

#include "support/replace_all.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <string>

namespace {

constexpr int kMatchesPerMegabyte = 1000;
const std::string kSearch = "%NAME%";
const std::string kReplacement = "Jane Q. Example";

// `megabytes` MB of letter text with kMatchesPerMegabyte variables per MB, evenly spread.
std::string MakeLetter(int megabytes)
{
    const std::size_t size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    const std::size_t matches = static_cast<std::size_t>(megabytes) * kMatchesPerMegabyte;
    const std::size_t gap = size / matches - kSearch.size();
    const std::string filler = "Thank you for your letter of the 3rd.\r\n";
    std::string text;
    text.reserve(size);
    for (std::size_t m = 0; m < matches; ++m) {
        for (std::size_t i = 0; i < gap; ++i)
            text += filler[i % filler.size()];
        text += kSearch;
    }
    return text;
}

int FloorReplace(std::string& text, const std::string& search, const std::string& replacement)
{
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    int count = 0;
    for (std::size_t match = text.find(search); match != std::string::npos;
         match = text.find(search, copied)) {
        result.append(text, copied, match - copied);
        result += replacement;
        copied = match + search.size();
        ++count;
    }
    result.append(text, copied, std::string::npos);
    text = std::move(result);
    return count;
}

template <int (*Replace)(std::string&, const std::string&, const std::string&)>
void Run(benchmark::State& state)
{
    const std::string letter = MakeLetter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string text = letter;
        // Only the replacement is timed, not the fresh copy of the input (manual timing: pausing
        // the library's CPU-time clock costs more than the work measured here).
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Replace(text, kSearch, kReplacement));
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(letter.size()));
}

void BM_ReplaceAllCounted(benchmark::State& state)
{
    Run<ZB_ReplaceAllCounted>(state);
}

void BM_FloorFindAppend(benchmark::State& state)
{
    Run<FloorReplace>(state);
}

BENCHMARK(BM_FloorFindAppend)->RangeMultiplier(2)->Range(1, 8)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplaceAllCounted)->RangeMultiplier(2)->Range(1, 8)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Keep freed buffers in the heap: otherwise each iteration maps fresh pages, and in a sandbox
    // the page faults of a multi-megabyte result cost far more than the replacement itself, and
    // whether they happen depends on malloc's history rather than on the code measured.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, -1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
