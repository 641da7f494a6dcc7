#pragma once

// Benchmarks that set the editor's work beside the same work done by a
// standard tool in the same run, and print each pair's ratio at the end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A path or word as one shell word.
inline std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command and gives the seconds it took.
inline double timeCommand(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "command failed: %s\n", command.c_str());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of a piece of work, for benchmarks with manual time.
template <class F> double timeOf(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The console table, then "ours / theirs" for each named pair of benchmarks
// (a name is the function name, with "/args" when the benchmark has arguments).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration || r.iterations == 0)
                continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            seconds_[name] = r.real_accumulated_time / double(r.iterations);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [ours, theirs] : pairs_) {
            const auto a = seconds_.find(ours), b = seconds_.find(theirs);
            if (a == seconds_.end() || b == seconds_.end() || b->second <= 0)
                continue;
            std::printf("ratio %s / %s = %.3f (%.4g s / %.4g s)\n", ours.c_str(), theirs.c_str(),
                        a->second / b->second, a->second, b->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> seconds_;
};

} // namespace bench
