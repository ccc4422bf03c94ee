#pragma once

// The console report, keeping each benchmark's median run (its real time per iteration, in its own
// unit, and its counters) so that a program can print a ratio of two of them on its last line. A
// benchmark run without repetitions keeps its one run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    // Runs the benchmarks the command line selects, reporting through this one; false when the
    // command line holds an argument the benchmark library does not know (it says which).
    bool run(int& argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return false;
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                medians_[run.run_name.function_name] = run;
        ConsoleReporter::ReportRuns(runs);
    }
    // The median real time of the named benchmark (e.g. "BM_Load"), 0 when it did not run.
    double median(const std::string& name) const
    {
        const auto it = medians_.find(name);
        return it == medians_.end() ? 0.0 : it->second.GetAdjustedRealTime();
    }
    // The median value of one of its counters (e.g. "bytes_per_second"), 0 when it has none.
    double counter(const std::string& name, const std::string& counterName) const
    {
        const auto it = medians_.find(name);
        if (it == medians_.end())
            return 0.0;
        const auto c = it->second.counters.find(counterName);
        return c == it->second.counters.end() ? 0.0 : c->second.value;
    }

private:
    std::map<std::string, Run> medians_;
};
