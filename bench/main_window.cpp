// The main window's own path when the user chooses a tree in the tree list: the tree is read, the
// letter is built, the field scan adds a row for each new field, and the window paints again.
// Trees of 200 and 2,000 checked items, each item using a field of its own; the grid is emptied
// before each choice, so every choice adds all the rows. Prints the growth ratio at the end.
// Also switching between the two Flow modes with a letter of one long line, beside a bare view
// given the same text in the same modes (the least that showing it costs).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "letter_engine/variable_rows.h"
#include "composer/composer_session.h"
#include "composer/session_folders.h"
#include "composer/widgets/main_form.h"
#include "options/widgets/options_form.h"
#include "configtree/custom_config_tree_view.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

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

// A started window in a home and a portable program folder of its own, with the two trees listed.
class Window
{
public:
    Window()
    {
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toLocal8Bit());
        QDir(program_.path()).mkpath("userdata/trees");
        QDir(program_.path()).mkpath("userdata/vars");
        QFile config(program_.path() + "/ConfigDir.ini");
        config.open(QIODevice::WriteOnly);
        config.write("PORTABLE\r\n");
        config.close();
        const std::string trees = program_.path().toStdString() + "/userdata/trees/";
        for (int fields : {200, 2000})
            writeFieldTree(trees + fieldTreeName(fields) + ".dat", fields);
        writeLongLineTree(trees + kLongLineTree + ".dat");
        form = std::make_unique<TMainForm>(SetUpSessionFolders(program_.path().toStdString() + "/"));
        options = std::make_unique<TOptionsForm>(form.get(), &form->ResultView());
        form->SetOptionsForm(options.get());
        form->InitializeOnShow();
        form->show();
        QApplication::processEvents();
    }
    ~Window()
    {
        options.reset();
        form.reset();
    }

    // Chooses the tree as a click in the list does, and lets the window paint.
    void Choose(const std::string& tree) { Activate(form->findChild<QComboBox*>(QStringLiteral("MainConfigComboBox")), QString::fromStdString(tree)); }

    // Chooses the entry as a click in the list does, and lets the window paint.
    void Activate(QComboBox* list, const QString& entry)
    {
        const int index = list->findText(entry);
        list->setCurrentIndex(index);
        emit list->activated(index);
        QApplication::processEvents();
        benchmark::DoNotOptimize(form->grab());
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TOptionsForm> options;

private:
    QTemporaryDir home_;
    QTemporaryDir program_;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double small = reporter.Seconds("BM_ChooseFieldTree/200/real_time");
    const double large = reporter.Seconds("BM_ChooseFieldTree/2000/real_time");
    if (small > 0 && large > 0)
        std::printf("choosing the tree, 2,000 vs 200 fields: %.2fx the time (%.1f ms vs %.1f ms)\n",
                    large / small, large * 1e3, small * 1e3);
    reporter.PrintRatio("switching Flow modes, one long line (bare view / ours)", "BM_SwitchFlowModesLongLine/real_time",
                        "BM_BareViewLongLine/real_time");
    sharedWindow.reset();
    benchmark::Shutdown();
    return 0;
}
