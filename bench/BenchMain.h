#pragma once

// The main function of every benchmark program: the offscreen platform unless
// another is set, a QApplication for the real widgets, and the ratio of each
// named pair of benchmarks printed after the run.

#include "ToolComparison.h"

#include <QApplication>
#include <functional>

namespace bench {

inline int runBenchmarks(int argc, char** argv,
                         std::vector<std::pair<std::string, std::string>> ratios = {},
                         const std::function<void()>& beforeQuit = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Widgets the benchmarks share go while the application still runs.
    if (beforeQuit)
        beforeQuit();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
