#pragma once
// The reporter of benchmarks that check ratios against a baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Bench
{
/// Prints the results as usual and keeps each benchmark's fastest repetition for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    /// Real time per iteration in nanoseconds, whatever unit a benchmark reports in, by name
    /// ("BM_Name", or "BM_Name/args" for benchmarks with arguments).
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run>& aRuns) override
    {
        ConsoleReporter::ReportRuns(aRuns);
        for (const Run& run : aRuns)
        {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double time = run.GetAdjustedRealTime() *
                                benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            auto [entry, added] = times.emplace(name, time);
            if (!added)
                entry->second = std::min(entry->second, time);
        }
    }

    /// The fastest repetition of aName, or -1 when it did not run.
    double Find(const std::string& aName) const
    {
        const auto found = times.find(aName);
        return found != times.end() ? found->second : -1.0;
    }
};
} // namespace Bench
