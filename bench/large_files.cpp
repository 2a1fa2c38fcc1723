// The largest files the window accepts, chosen in its lists as a user does: a variable set of
// 16 MiB of empty lines, one of 16 MiB of "a=b" lines, and a tree of a million nodes. Each load
// is set beside reading the same file into memory in the same run (the least any load costs), and
// the heap the loaded tree holds is given per node. Before each timed choice the window shows a
// small tree or variable set again, so every choice replaces a small one by the large one.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "configtree/custom_config_tree_view.h"
#include "letter_engine/variable_rows.h"
#include "platform/file_system.h"
#include "offscreen_benchmarks.h"
#include "started_window.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{

constexpr std::size_t kVariableSetBytes = std::size_t(16) << 20;
constexpr int kTreeNodes = 1000000;
const char* const kSmall = "Small";
const char* const kEmptyLines = "EmptyLines";
const char* const kPairs = "Pairs";
const char* const kMillion = "Million";

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A line pattern repeated up to the accepted size.
std::string repeated(const std::string& line)
{
    std::string bytes;
    while (bytes.size() + line.size() <= kVariableSetBytes)
        bytes += line;
    return bytes;
}

// Groups of ten nodes, each with a short caption and a line of text using one of 500 fields.
void writeTree(const std::string& path, int nodes)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = nullptr;
    for (int i = 0; i < nodes; ++i) {
        TCPCTreeNode* node = nullptr;
        if (i % 10 == 0) {
            node = group = tree.AddGroupNode(nullptr, "Group " + std::to_string(i / 10));
        } else {
            auto* item = tree.AddCheckBoxNode(group, "Item " + std::to_string(i));
            item->SetChecked(i % 3 == 0);
            node = item;
        }
        node->ContentText = "Line " + std::to_string(i) + " for %F" + std::to_string(i % 500) + "%.\r\n";
    }
    tree.SaveToFile(path);
}

// A started window listing a small tree and variable set beside the large ones.
class Window : public StartedWindow
{
public:
    Window()
        : StartedWindow([](const std::string& trees, const std::string& vars) {
              writeTree(trees + kSmall + ".dat", 20);
              writeTree(trees + kMillion + ".dat", kTreeNodes);
              writeFile(vars + kSmall + ".dat", "Name=Ann\r\nCity=Oslo\r\n");
              writeFile(vars + kEmptyLines + ".dat", repeated("\r\n"));
              writeFile(vars + kPairs + ".dat", repeated("a=b\r\n"));
          })
    {
    }

    void Choose(QComboBox* list, const char* entry) { Activate(list, QString::fromLatin1(entry)); }
};

std::unique_ptr<Window> sharedWindow;

Window& shared()
{
    if (!sharedWindow)
        sharedWindow = std::make_unique<Window>();
    return *sharedWindow;
}

void BM_ChooseVariableSet(benchmark::State& state, const char* name, int rows)
{
    Window& window = shared();
    // The letter of the small tree: what is measured is the variable set, not a letter of megabytes.
    window.Choose(window.form->findChild<QComboBox*>(QStringLiteral("MainConfigComboBox")), kSmall);
    for (auto _ : state) {
        state.PauseTiming();
        window.Choose(window.form->findChild<QComboBox*>(QStringLiteral("VarSettingsComboBox")), kSmall);
        state.ResumeTiming();
        window.Choose(window.form->findChild<QComboBox*>(QStringLiteral("VarSettingsComboBox")), name);
    }
    // The field scan of the shown tree may add a row or two of its own.
    if (window.form->Session().VariableRows().Count() < rows)
        state.SkipWithError("the variable set was not loaded");
}
BENCHMARK_CAPTURE(BM_ChooseVariableSet, EmptyLines, kEmptyLines, int(kVariableSetBytes / 2))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_ChooseVariableSet, Pairs, kPairs, int(kVariableSetBytes / 5))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Heap in use after the small tree and after the million nodes, for the bytes a node.
double heapBytesPerNode = 0;

void BM_ChooseMillionNodeTree(benchmark::State& state)
{
    Window& window = shared();
    for (auto _ : state) {
        state.PauseTiming();
        window.Choose(window.form->findChild<QComboBox*>(QStringLiteral("MainConfigComboBox")), kSmall);
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        window.Choose(window.form->findChild<QComboBox*>(QStringLiteral("MainConfigComboBox")), kMillion);
        state.PauseTiming();
        heapBytesPerNode = static_cast<double>(mallinfo2().uordblks - before) / kTreeNodes;
        state.ResumeTiming();
    }
    if (window.form->Session().ConfigTree().Items().Count() != kTreeNodes)
        state.SkipWithError("the tree was not loaded");
}
BENCHMARK(BM_ChooseMillionNodeTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The peer: the same file's bytes read into memory.
void BM_ReadFile(benchmark::State& state, bool tree, const char* name)
{
    Window& window = shared();
    const std::string path = (tree ? window.trees : window.vars) + name + ".dat";
    std::string bytes;
    for (auto _ : state) {
        if (platform::ReadWholeFile(path, bytes, std::size_t(1) << 30) != platform::ReadStatus::Ok)
            state.SkipWithError("cannot read the file");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK_CAPTURE(BM_ReadFile, EmptyLines, false, kEmptyLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFile, Pairs, false, kPairs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadFile, Million, true, kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();

void printShare(const RatioReporter& reporter, const char* what, const std::string& ours, const std::string& peer)
{
    const double a = reporter.Seconds(ours);
    const double b = reporter.Seconds(peer);
    if (a > 0 && b > 0)
        std::printf("%-44s %7.0f ms, %6.1fx reading the file (%.1f ms)\n", what, a * 1e3, a / b, b * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        printShare(reporter, "16 MiB variable set of empty lines",
                   "BM_ChooseVariableSet/EmptyLines/iterations:3/real_time", "BM_ReadFile/EmptyLines/real_time");
        printShare(reporter, "16 MiB variable set of \"a=b\" lines",
                   "BM_ChooseVariableSet/Pairs/iterations:3/real_time", "BM_ReadFile/Pairs/real_time");
        printShare(reporter, "tree of 1,000,000 nodes", "BM_ChooseMillionNodeTree/iterations:3/real_time",
                   "BM_ReadFile/Million/real_time");
        if (heapBytesPerNode > 0)
            std::printf("heap held by the shown tree: %.0f bytes a node\n", heapBytesPerNode);
        sharedWindow.reset();
    });
}
