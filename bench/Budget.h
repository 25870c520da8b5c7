#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

// Collects the time per iteration of every benchmark run, so a bench program
// can set figures side by side against its budgets after the run.
class BudgetReporter : public benchmark::ConsoleReporter
{
public:
    // Plain text: a reporter handed to RunSpecifiedBenchmarks does not follow
    // --benchmark_color, and colour codes at line starts would hide the
    // budget lines from scripts/bench.
    BudgetReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // With repetitions the median stands for the benchmark; without, its one run.
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const double ns = run.GetAdjustedRealTime() * toNanoseconds(run.time_unit);
            const double cpu = run.GetAdjustedCPUTime() * toNanoseconds(run.time_unit);
            const std::string name = run.run_name.args.empty() ? run.run_name.function_name
                                                               : run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
                nanoseconds[name] = ns;
                cpuNanoseconds[name] = cpu;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                nanoseconds[name] = ns;
                cpuNanoseconds[name] = cpu;
                medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // By function name, with "/arg" for benchmarks that take arguments.
    double ns(const std::string &name) const { return find(nanoseconds, name); }
    // The same in the process's CPU time, which waiting on the disk does not count.
    double cpuNs(const std::string &name) const { return find(cpuNanoseconds, name); }

private:
    static double toNanoseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1;
        }
    }
    static double find(const std::map<std::string, double> &times, const std::string &name)
    {
        auto it = times.find(name);
        return it == times.end() ? -1 : it->second;
    }

    std::map<std::string, double> nanoseconds;
    std::map<std::string, double> cpuNanoseconds;
    std::set<std::string> medians;
};

// The one line per budget that scripts/bench gathers.
inline void budgetLine(const char *name, const std::string &figure, const std::string &budget, bool holds)
{
    std::printf("budget %s: %s against %s — %s\n", name, figure.c_str(), budget.c_str(),
                holds ? "holds" : "falls short");
}

inline std::string fixed(double value, const char *unit, int decimals = 2)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}
