#pragma once
// The main() of a benchmark program that measures widgets: they are shown on the offscreen platform
// unless QT_QPA_PLATFORM names another, so that a run needs no display.

#include "ratio_reporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// Runs the benchmarks the command line selects, then `finish` with their times while the
// application still lives: it prints the ratios and ends the widgets the benchmarks kept.
inline int RunOffscreenBenchmarks(int argc, char** argv, const std::function<void(const RatioReporter&)>& finish)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    finish(reporter);
    benchmark::Shutdown();
    return 0;
}
