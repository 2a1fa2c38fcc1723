// The designer's key check with repair (what OK and Apply run) on one group whose items have no
// keys yet, as in a tree written by a program that sets captions only: 5,000 and 10,000 items of
// the same caption, beside the same check on a group whose keys are all valid. Prints how the time
// grows when the group doubles (2 is linear).
#include "configtree/custom_config_tree_view.h"
#include "configtree/designer_keys.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::unique_ptr<TCustomCPCConfigTreeView> FlatGroup(int items, bool keyed)
{
    auto tree = std::make_unique<TCustomCPCConfigTreeView>();
    TCPCGroupNode* group = tree->AddGroupNode(nullptr, "Letter");
    group->KeyName = "Letter";
    for (int i = 0; i < items; ++i) {
        TCPCCheckBoxNode* item = tree->AddCheckBoxNode(group, "Paragraph");
        if (keyed)
            item->KeyName = "Paragraph_" + std::to_string(i + 1);
    }
    return tree;
}

void CheckKeys(benchmark::State& state, bool keyed)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = FlatGroup(static_cast<int>(state.range(0)), keyed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CheckSiblingKeys(tree->Items(), true));
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}

void BM_RepairMissingKeys(benchmark::State& state) { CheckKeys(state, false); }
BENCHMARK(BM_RepairMissingKeys)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckValidKeys(benchmark::State& state) { CheckKeys(state, true); }
BENCHMARK(BM_CheckValidKeys)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("repairing keys, 10,000 vs 5,000 items (growth)", "BM_RepairMissingKeys/5000/real_time",
                        "BM_RepairMissingKeys/10000/real_time");
    reporter.PrintRatio("repairing keys vs checking valid ones, 10,000 items", "BM_CheckValidKeys/10000/real_time",
                        "BM_RepairMissingKeys/10000/real_time");
    benchmark::Shutdown();
    return 0;
}
