// The main window's own path when the user chooses a tree in the tree list: the tree is read, the
// letter is built, the field scan adds a row for each new field, and the window paints again.
// Trees of 200 and 2,000 checked items, each item using a field of its own; the grid is emptied
// before each choice, so every choice adds all the rows. Prints the growth ratio at the end.
// Also switching between the two Flow modes with a letter of one long line, beside a bare view
// given the same text in the same modes (the least that showing it costs).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "letter_engine/variable_rows.h"
#include "configtree/custom_config_tree_view.h"
#include "offscreen_benchmarks.h"
#include "started_window.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

std::string fieldTreeName(int fields)
{
    return "fields" + std::to_string(fields);
}

void writeFieldTree(const std::string& path, int fields)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Letter");
    for (int i = 0; i < fields; ++i) {
        TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, "Item " + std::to_string(i));
        item->ContentText = "Paragraph " + std::to_string(i) + " is addressed to %Person" +
                            std::to_string(i) + "% and asks for an answer by the end of the week.\r\n";
        item->SetChecked(true);
    }
    tree.SaveToFile(path);
}

inline constexpr int kLongLine = 500000;
const char* const kLongLineTree = "longline";

void writeLongLineTree(const std::string& path)
{
    TCustomCPCConfigTreeView tree;
    TCPCCheckBoxNode* item = tree.AddCheckBoxNode(tree.AddGroupNode(nullptr, "Letter"), "Long");
    while (item->ContentText.size() < kLongLine)
        item->ContentText += "Words of one long paragraph, never broken. ";
    item->SetChecked(true);
    tree.SaveToFile(path);
}

// A started window with the two field trees and the long-line tree listed.
class Window : public StartedWindow
{
public:
    Window()
        : StartedWindow([](const std::string& trees, const std::string&) {
              for (int fields : {200, 2000})
                  writeFieldTree(trees + fieldTreeName(fields) + ".dat", fields);
              writeLongLineTree(trees + kLongLineTree + ".dat");
          })
    {
    }

    // Chooses the tree as a click in the list does, and lets the window paint.
    void Choose(const std::string& tree) { Activate(form->findChild<QComboBox*>(QStringLiteral("MainConfigComboBox")), QString::fromStdString(tree)); }
};

// Made on first use and ended before the application object is.
std::unique_ptr<Window> sharedWindow;

Window& shared()
{
    if (!sharedWindow)
        sharedWindow = std::make_unique<Window>();
    return *sharedWindow;
}

void BM_ChooseFieldTree(benchmark::State& state)
{
    Window& window = shared();
    const int fields = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        window.form->Session().VariableRows().Clear();
        QApplication::processEvents();
        state.ResumeTiming();
        window.Choose(fieldTreeName(fields));
    }
    if (window.form->Session().VariableRows().Count() != fields)
        state.SkipWithError("the field scan did not add one row per field");
}
BENCHMARK(BM_ChooseFieldTree)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

const QString kFlowWrap = QStringLiteral("Flow (wrap)");
const QString kFlowScroll = QStringLiteral("Flow (scroll)");

void BM_SwitchFlowModesLongLine(benchmark::State& state)
{
    Window& window = shared();
    window.Choose(kLongLineTree);
    QComboBox* formatting = window.form->findChild<QComboBox*>(QStringLiteral("FormattingComboBox"));
    for (auto _ : state) {
        window.Activate(formatting, kFlowScroll);
        window.Activate(formatting, kFlowWrap);
    }
    if (window.form->ResultView().document()->characterCount() < kLongLine)
        state.SkipWithError("the long line is not shown");
}
BENCHMARK(BM_SwitchFlowModesLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: a bare view like the result view, emptied, set to the mode and given the text.
void BM_BareViewLongLine(benchmark::State& state)
{
    Window& window = shared();
    window.Choose(kLongLineTree);
    const QString text = window.form->ResultView().toPlainText();
    QPlainTextEdit view;
    view.setReadOnly(true);
    view.setFont(window.form->ResultView().font());
    view.document()->setDocumentMargin(window.form->ResultView().document()->documentMargin());
    view.resize(window.form->ResultView().size());
    view.show();
    for (auto _ : state) {
        for (auto mode : {QPlainTextEdit::NoWrap, QPlainTextEdit::WidgetWidth}) {
            view.clear();
            view.setLineWrapMode(mode);
            view.setPlainText(text);
            QApplication::processEvents();
            benchmark::DoNotOptimize(view.grab());
        }
    }
}
BENCHMARK(BM_BareViewLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, [](const RatioReporter& reporter) {
        const double small = reporter.Seconds("BM_ChooseFieldTree/200/real_time");
        const double large = reporter.Seconds("BM_ChooseFieldTree/2000/real_time");
        if (small > 0 && large > 0)
            std::printf("choosing the tree, 2,000 vs 200 fields: %.2fx the time (%.1f ms vs %.1f ms)\n",
                        large / small, large * 1e3, small * 1e3);
        reporter.PrintRatio("switching Flow modes, one long line (bare view / ours)",
                            "BM_SwitchFlowModesLongLine/real_time", "BM_BareViewLongLine/real_time");
        sharedWindow.reset();
    });
}
