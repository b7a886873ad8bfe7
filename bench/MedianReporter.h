// SPDX-License-Identifier: MIT
// The benchmarks' one reporter: medians, spreads, iteration counts and errors by name.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Keeps the median and spread of each benchmark; prints the console table too when asked.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
    explicit MedianReporter(bool verbose) : verbose_(verbose) {}

    bool ReportContext(const Context& context) override {
        return verbose_ ? console_.ReportContext(context) : true;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        if (verbose_) console_.ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) errors[run.run_name.function_name] = run.error_message;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "stddev")
                spreads[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Iteration) {
                const std::string& name = run.run_name.function_name;
                iterations[name] = run.iterations;
                const double time = run.GetAdjustedRealTime();
                mins[name] = repetitions[name] == 0 ? time : std::min(mins[name], time);
                maxs[name] = repetitions[name] == 0 ? time : std::max(maxs[name], time);
                ++repetitions[name];
            }
        }
    }
    void Finalize() override {
        if (verbose_) console_.Finalize();
    }

    std::map<std::string, double> medians, spreads;
    std::map<std::string, double> mins, maxs; // the fastest and slowest repetition
    std::map<std::string, benchmark::IterationCount> iterations;
    std::map<std::string, int> repetitions;
    std::map<std::string, std::string> errors;

private:
    bool verbose_;
    benchmark::ConsoleReporter console_;
};
