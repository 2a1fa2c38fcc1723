// Start to first window of the real program, on the offscreen platform: with the sample letter,
// and with the 10,000-node letter chosen on the command line (where it is also the first listed
// tree, so start-up reads it twice). The time runs from starting the process until it reports its
// window shown (QUILLMIX_STARTUP_TRACE); peak memory is read once the window has settled. Each
// start uses a home folder of its own and ends with SIGTERM, which saves nothing.
#include "letter_tree.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

struct Start {
    double seconds = 0; // until the window was reported shown; negative when it never was
    double peakMegabytes = 0;
};

double peakMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// Starts the program in `home` with `arguments` and waits until it reports its window.
Start startProgram(const fs::path& home, const std::vector<std::string>& arguments)
{
    std::vector<std::string> environment = {"HOME=" + home.string(),
                                            "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                            "QT_QPA_PLATFORM=offscreen", "QUILLMIX_STARTUP_TRACE=1"};
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0 &&
            entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.push_back(entry);
    }
    std::vector<std::string> args = {QUILLMIX_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    Start start{-1, 0};
    if (spawned != 0) {
        close(pipeEnds[0]);
        return start;
    }
    std::string output;
    char buffer[256];
    for (ssize_t got; output.find("quillmix-shown") == std::string::npos &&
                      (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    if (output.find("quillmix-shown") != std::string::npos) {
        start.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // first paint and the rest
        start.peakMegabytes = peakMegabytes(pid);
    }
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    close(pipeEnds[0]);
    return start;
}

class Homes
{
public:
    Homes()
    {
        std::string pattern = (fs::temp_directory_path() / "quillmix_startup_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        fs::create_directories(Sample());
        fs::create_directories(Large());
        // The first starts seed the sample data.
        startProgram(Sample(), {});
        startProgram(Large(), {});
        const fs::path trees = Large() / "Documents/Corvalen/Quillmix/userdata/trees";
        fs::remove(trees / "Business Letter.dat");
        TCustomCPCConfigTreeView tree;
        letter_tree::Build(tree, 10000);
        tree.SaveToFile((trees / "Large Letter.dat").string());
    }
    ~Homes() { fs::remove_all(root_); }
    fs::path Sample() const { return root_ / "sample"; }
    fs::path Large() const { return root_ / "large"; }

private:
    fs::path root_;
};

Homes& homes()
{
    static Homes shared;
    return shared;
}

// Each repetition starts the program with the sample letter and then with the large tree, so
// that both meet the same load of the machine; the ratio is taken a pair at a time.
void BM_StartSampleThenLargeTree(benchmark::State& state)
{
    for (auto _ : state) {
        const Start sample = startProgram(homes().Sample(), {});
        const Start large = startProgram(homes().Large(), {"-tree=Large Letter"});
        if (sample.seconds <= 0 || large.seconds <= 0) {
            state.SkipWithError("the window was never shown");
            break;
        }
        state.SetIterationTime(large.seconds);
        state.counters["sample_ms"] = sample.seconds * 1e3;
        state.counters["large_ms"] = large.seconds * 1e3;
        state.counters["ratio"] = large.seconds / sample.seconds;
        state.counters["sample_peak_MB"] = sample.peakMegabytes;
        state.counters["large_peak_MB"] = large.peakMegabytes;
    }
}
BENCHMARK(BM_StartSampleThenLargeTree)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);

// Keeps the medians of the counters for the lines printed at the end.
class MedianReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                for (const auto& [name, counter] : run.counters)
                    medians[name] = counter.value;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& median = reporter.medians;
    if (median["ratio"] > 0) {
        std::printf("start to first window, 10,000-node tree vs sample letter: %.2fx the time, median of the "
                    "pairs (%.0f ms vs %.0f ms)\n",
                    median["ratio"], median["large_ms"], median["sample_ms"]);
        std::printf("peak memory: %.1f MB with the 10,000-node tree, %.1f MB with the sample letter\n",
                    median["large_peak_MB"], median["sample_peak_MB"]);
    }
    benchmark::Shutdown();
    return 0;
}
