#pragma once
// Console output plus each benchmark's real time per iteration, kept so that a benchmark program
// can print ratios at the end: the median of the repetitions when the program runs with
// --benchmark_repetitions, else the one run's time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration)
                seconds_[run.run_name.str()] = perIteration;
            else if (run.aggregate_name == "median")
                seconds_[run.run_name.str()] = perIteration; // comes after the repetitions
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of the named benchmark, or 0 when it did not run.
    double Seconds(const std::string& name) const
    {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? 0 : found->second;
    }

    // Prints peer time / our time (above 1: ours is faster) when both ran.
    void PrintRatio(const char* what, const std::string& ours, const std::string& peer) const
    {
        const double a = Seconds(ours);
        const double b = Seconds(peer);
        if (a > 0 && b > 0)
            std::printf("%-52s %8.2f  (%s / %s)\n", what, b / a, peer.c_str(), ours.c_str());
    }

private:
    std::map<std::string, double> seconds_;
};
