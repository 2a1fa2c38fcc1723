// Loading 50,000 nodes into the tree control and painting it for the first time, next to a plain
// QTreeWidget filled with the same captions in the same run. Prints the time ratio at the end.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "configtree/widgets/cpc_config_tree_view.h"
#include "offscreen_benchmarks.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
constexpr int kGroups = 500;
constexpr int kItemsPerGroup = 99; // 500 groups + 49,500 items = 50,000 nodes

// Both views build their captions with these two functions, so they show identical text.
std::string GroupCaption(int group) { return "Group " + std::to_string(group); }
std::string ItemCaption(int group, int item)
{
    return "Paragraph " + std::to_string(item) + " of group " + std::to_string(group);
}

// The same fixed size for both views, so each paints the same number of rows; grabbing the
// viewport makes it paint now, and DoNotOptimize keeps the image from being discarded.
void ShowAndPaint(QWidget& widget, QWidget& viewport)
{
    widget.resize(400, 600);
    widget.show();
    benchmark::DoNotOptimize(viewport.grab());
}

void BM_ConfigTreeView_Load50kAndPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto view = std::make_unique<TCPCConfigTreeView>();
        view->Items().BeginUpdate(); // as a tree file is read
        for (int g = 0; g < kGroups; ++g) {
            TCPCGroupNode* group = view->AddGroupNode(nullptr, GroupCaption(g));
            for (int i = 0; i < kItemsPerGroup; ++i) {
                // Every third item is a radio node: items 0, 3, …, 96, which is 33 radios and 66
                // check boxes per group.
                if (i % 3 == 0)
                    view->AddRadioNode(group, ItemCaption(g, i));
                else
                    view->AddCheckBoxNode(group, ItemCaption(g, i));
            }
            // Expanded, so the first paint lays out rows that are visible, not a collapsed list of
            // groups.
            group->SetExpanded(true);
        }
        view->Items().EndUpdate();
        ShowAndPaint(*view, *view->viewport());
        // Destroying the view is left out of the timing, which covers only the build and the first
        // paint.
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConfigTreeView_Load50kAndPaint)->Unit(benchmark::kMillisecond);

void BM_QTreeWidget_Load50kAndPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto view = std::make_unique<QTreeWidget>();
        view->setHeaderHidden(true);
        // Tells the view that all rows have one height.
        view->setUniformRowHeights(true);
        for (int g = 0; g < kGroups; ++g) {
            // Items are created with a parent, so the view owns them and view.reset() deletes
            // them.
            auto* group = new QTreeWidgetItem(view.get(), {QString::fromStdString(GroupCaption(g))});
            for (int i = 0; i < kItemsPerGroup; ++i)
                new QTreeWidgetItem(group, {QString::fromStdString(ItemCaption(g, i))});
            group->setExpanded(true);
        }
        ShowAndPaint(*view, *view->viewport());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QTreeWidget_Load50kAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The ratio is printed only when both timings are positive.
    return RunOffscreenBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        const double ours = reporter.Seconds("BM_ConfigTreeView_Load50kAndPaint");
        const double peer = reporter.Seconds("BM_QTreeWidget_Load50kAndPaint");
        if (ours > 0 && peer > 0)
            std::printf("ratio TCPCConfigTreeView / QTreeWidget (load 50,000 nodes + first paint): %.2f\n",
                        ours / peer);
    });
}
