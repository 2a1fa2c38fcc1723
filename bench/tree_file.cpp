// Loading and saving a tree file of 200,000 nodes, next to reading and writing the same bytes with
// plain buffered stdio (4096-byte buffer) in the same run: the floor that no tree format beats.
// Saving is compared with a plain write that is just as durable (flushed to disk, then renamed).
#include "configtree/custom_config_tree_view.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

namespace {

// Each top group yields 200 nodes: itself, its Intro, 9 sections and 9 × 21 items, so the 1,000
// groups make a tree of 200,000 nodes.
constexpr int kTopGroups = 1000;
constexpr int kSubGroups = 9;
constexpr int kItemsPerSubGroup = 21;

void BuildTree(TCustomCPCConfigTreeView& tree)
{
    // The serial runs across the whole tree, so every ContentText differs; there are 1,000 intros
    // plus 189,000 items, so 190,000 paragraphs in all.
    int serial = 0;
    const auto paragraph = [&serial] {
        std::string text = "Paragraph " + std::to_string(++serial) +
                           ": we confirm receipt of your letter and will reply within ten days.\r\n"
                           "Kind regards from the whole team";
        // Only every tenth paragraph, serials 10, 20 and so on, gets the suffix: 19,000 of the
        // 190,000.
        if (serial % 10 == 0)
            text += " at the caf\xE9"; // some text outside ASCII, stored as UTF-8
        return text;
    };
    for (int g = 0; g < kTopGroups; ++g) {
        TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Group " + std::to_string(g));
        group->KeyName = "g" + std::to_string(g);
        tree.AddCheckBoxNode(group, "Intro")->ContentText = paragraph();
        for (int s = 0; s < kSubGroups; ++s) {
            TCPCGroupNode* sub = tree.AddGroupNode(group, "Section " + std::to_string(s));
            sub->KeyName = "s" + std::to_string(s);
            sub->SetImageIndex(s % 4);
            for (int i = 0; i < kItemsPerSubGroup; ++i) {
                // The first three items of each section are radio nodes and the other 18 are check
                // boxes; both are cast to the common item type so that one set of lines sets key,
                // text and check.
                TCPCConfigItemNode* item = i < 3 ? static_cast<TCPCConfigItemNode*>(tree.AddRadioNode(sub, "Option"))
                                                 : tree.AddCheckBoxNode(sub, "Item " + std::to_string(i));
                item->KeyName = "i" + std::to_string(i);
                item->ContentText = paragraph();
                // Keeps any check state the add call already gave and also checks items 0, 5, 10,
                // 15 and 20.
                item->SetChecked(item->Checked() || i % 5 == 0);
            }
            // Only even-numbered sections are expanded, so both values of the expand flag occur in
            // the file; top groups are always expanded.
            sub->SetExpanded(s % 2 == 0);
        }
        group->SetExpanded(true);
    }
}

// Built once and shared by every benchmark: the tree, its file on disk and the same tree saved to
// memory, whose size is the byte count that every benchmark reports.
struct Fixture {
    std::filesystem::path folder;
    std::string treeFile;
    std::string bytes;
    TCustomCPCConfigTreeView tree;

    Fixture()
    {
        // mkdtemp replaces the XXXXXX in place; without a folder nothing can be measured, so the
        // run aborts.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmix_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        treeFile = (folder / "tree.dat").string();
        BuildTree(tree);
        tree.SaveToFile(treeFile);
        TMemoryStream stream;
        tree.SaveToStream(stream);
        bytes = stream.Data();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

// A function-local static, so the 200,000-node tree is built on the first call only; main makes
// that call before any benchmark runs, which keeps the build out of every timing.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Every benchmark reports iterations times the same stream size, so their bytes-per-second figures
// can be divided by each other.
void Processed(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Shared().bytes.size()));
}

void BM_TreeLoadFromFile(benchmark::State& state)
{
    TCustomCPCConfigTreeView tree;
    for (auto _ : state)
        tree.LoadFromFile(Shared().treeFile);
    // Checked once, after the timed loop, so the check costs nothing per load; anything but 1,000
    // top-level nodes marks the run as failed.
    if (tree.Items().TopLevelCount() != kTopGroups)
        state.SkipWithError("tree did not load");
    Processed(state);
}

void BM_PlainBufferedRead(benchmark::State& state)
{
    // The buffer is allocated once, outside the timed loop, with the size of the saved tree.
    std::string bytes(Shared().bytes.size(), '\0');
    for (auto _ : state) {
        std::FILE* file = std::fopen(Shared().treeFile.c_str(), "rb");
        std::setvbuf(file, nullptr, _IOFBF, 4096);
        std::size_t total = 0;
        // Asks for at most 4,096 bytes and never past the buffer; the loop ends when fread returns
        // 0, at end of file or once total reaches the buffer size, because the request then
        // becomes zero bytes.
        while (std::size_t n = std::fread(bytes.data() + total, 1, std::min<std::size_t>(4096, bytes.size() - total), file))
            total += n;
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    Processed(state);
}

void BM_TreeSaveToFile(benchmark::State& state)
{
    // The same file is overwritten on every iteration.
    const std::string file = (Shared().folder / "saved.dat").string();
    for (auto _ : state)
        Shared().tree.SaveToFile(file);
    Processed(state);
}

void BM_PlainBufferedWrite(benchmark::State& state)
{
    const std::string target = (Shared().folder / "plain.dat").string();
    const std::string temporary = target + ".tmp";
    const std::string& bytes = Shared().bytes;
    for (auto _ : state) {
        // Written to a temporary name and renamed over the target only after fflush hands the
        // stdio buffer to the kernel and fsync forces it to disk.
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        std::setvbuf(file, nullptr, _IOFBF, 4096);
        for (std::size_t at = 0; at < bytes.size(); at += 4096)
            std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(4096, bytes.size() - at), file);
        std::fflush(file);
        ::fsync(::fileno(file));
        std::fclose(file);
        std::rename(temporary.c_str(), target.c_str());
    }
    Processed(state);
}

// The format's own cost, without the disk.
void BM_TreeLoadFromMemory(benchmark::State& state)
{
    TCustomCPCConfigTreeView tree;
    for (auto _ : state) {
        // A new stream each iteration, so each load reads from a stream that has not yet been
        // read; building it is part of the timed loop.
        TMemoryStream stream(Shared().bytes);
        tree.LoadFromStream(stream);
    }
    Processed(state);
}

void BM_TreeSaveToMemory(benchmark::State& state)
{
    // One stream, emptied each time, as the control keeps its re-creation stream.
    TMemoryStream stream;
    for (auto _ : state) {
        // Emptied before each save, so the stream holds one save, not one appended to the last.
        stream.Clear();
        Shared().tree.SaveToStream(stream);
        benchmark::DoNotOptimize(stream.Data().data());
    }
    Processed(state);
}

// Wall-clock time, so waits on the disk such as fsync count; each benchmark runs for at least 2
// seconds.
BENCHMARK(BM_TreeLoadFromFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PlainBufferedRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_TreeSaveToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PlainBufferedWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_TreeLoadFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_TreeSaveToMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Prints the usual table, then each tree operation's speed as a share of its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Prints the table first, then keeps bytes_per_second under the benchmark's function name,
    // which is the key that Finalize looks up.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end())
                speed_[run.run_name.function_name] = it->second.value;
    }
    // Runs after every benchmark has reported, so all six speeds are known; a ratio of 0.250 means
    // the tree operation moves bytes at a quarter of the plain speed.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto mb = [this](const char* name) { return speed_[name] / 1e6; };
        std::printf("\ntree file of %zu bytes, %d nodes\n", Shared().bytes.size(), Shared().tree.Items().Count());
        std::printf("load: %.1f MB/s vs plain buffered read %.1f MB/s: ratio %.3f\n", mb("BM_TreeLoadFromFile"),
                    mb("BM_PlainBufferedRead"), mb("BM_TreeLoadFromFile") / mb("BM_PlainBufferedRead"));
        std::printf("save: %.1f MB/s vs plain buffered write (fsync, rename) %.1f MB/s: ratio %.3f\n",
                    mb("BM_TreeSaveToFile"), mb("BM_PlainBufferedWrite"),
                    mb("BM_TreeSaveToFile") / mb("BM_PlainBufferedWrite"));
    }

private:
    // One speed per function name; a later run under the same name replaces the earlier one.
    std::map<std::string, double> speed_;
};

} // namespace

// Shared() is called before the benchmarks so the fixture exists for them and for the summary that
// Finalize prints.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Shared();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
