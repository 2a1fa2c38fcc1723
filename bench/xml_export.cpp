// The XML export of a letter that refers to a great many fields (each reference becomes an input
// line): 100,000 and 200,000 references; and of the benchmarks' large letter of 20,000 and 40,000
// nodes. Prints how the time grows when they double (2 is linear).
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "composer/xml_export.h"
#include "configtree/custom_config_tree_view.h"
#include "letter_tree.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Field names take letters only.
std::string LetterName(int i)
{
    std::string name = "F";
    do {
        name += static_cast<char>('a' + i % 26);
        i /= 26;
    } while (i > 0);
    return name;
}

void ExportEachIteration(benchmark::State& state, TCustomCPCConfigTreeView& tree)
{
    TVariableRows rows;
    const TLetterOptions options;
    TTemplateEngine engine(tree, rows, options, [] { return std::time_t{0}; }, "C");
    engine.Ready = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(TTreeXmlExport(tree, engine).BuildTreeXmlText());
}

void BM_ExportManyFieldReferences(benchmark::State& state)
{
    TCustomCPCConfigTreeView tree;
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(tree.AddGroupNode(nullptr, "Letter"), "Fields");
    for (int i = 0; i < state.range(0); ++i)
        item->ContentText += "Dear %" + LetterName(i) + "%,\r\n";
    item->SetChecked(true);
    ExportEachIteration(state, tree);
}
BENCHMARK(BM_ExportManyFieldReferences)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportLargeTree(benchmark::State& state)
{
    TCustomCPCConfigTreeView tree;
    letter_tree::Build(tree, static_cast<int>(state.range(0)));
    ExportEachIteration(state, tree);
}
BENCHMARK(BM_ExportLargeTree)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("XML export, 200,000 vs 100,000 references (growth)",
                        "BM_ExportManyFieldReferences/100000/real_time", "BM_ExportManyFieldReferences/200000/real_time");
    reporter.PrintRatio("XML export, 40,000 vs 20,000 nodes (growth)", "BM_ExportLargeTree/20000/real_time",
                        "BM_ExportLargeTree/40000/real_time");
    benchmark::Shutdown();
    return 0;
}
