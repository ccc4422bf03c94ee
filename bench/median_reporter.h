#pragma once

// The console report, keeping each benchmark's median real time (per iteration, in its own unit)
// so that a program can print a ratio of two of them on its last line.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The median of the named benchmark (e.g. "BM_Load"), 0 when it did not run.
    double median(const std::string& name) const
    {
        const auto it = medians_.find(name);
        return it == medians_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> medians_;
};
