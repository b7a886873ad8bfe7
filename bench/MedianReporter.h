// SPDX-License-Identifier: MIT
// The benchmarks' one reporter: medians, spreads, iteration counts and errors by name.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Keeps the median, the fastest and slowest repetition and the standard deviation of each
// benchmark; prints the console table too when asked.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
    explicit MedianReporter(bool verbose) : verbose_(verbose) {}

    // Returning false would make the library run no benchmarks at all, so the quiet mode answers
    // true.
    bool ReportContext(const Context& context) override {
        return verbose_ ? console_.ReportContext(context) : true;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        if (verbose_) console_.ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) errors[run.run_name.function_name] = run.error_message;
            // The library computes aggregates only when a benchmark is repeated, so a single
            // repetition leaves no entry here or in `spreads`.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "stddev")
                spreads[run.run_name.function_name] = run.GetAdjustedRealTime();
            // Single repetitions feed the extremes; a failed one is left out so that its time
            // can't become the minimum.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string& name = run.run_name.function_name;
                const double time = run.GetAdjustedRealTime();
                iterations[name] = run.iterations;
                // The count goes up here, before the next line reads it. The first time is taken
                // as it is, since a new map entry holds 0 and would win every minimum: 5, 3, 7
                // gives mins 5, 3, 3 and maxes 5, 5, 7.
                mins[name] = ++repetitions[name] == 1 ? time : std::min(mins[name], time);
                maxes[name] = repetitions[name] == 1 ? time : std::max(maxes[name], time);
            }
        }
    }
    void Finalize() override {
        if (verbose_) console_.Finalize();
    }

    // "min/median/max", each with `format`.
    std::string spread(const std::string& name, const char* format = "%.2f") {
        const std::string three = std::string(format) + "/" + format + "/" + format;
        char text[96];
        // `format` must take exactly one double. A name with no entry reads as 0 and is added to
        // the maps; text beyond 95 characters is cut.
        std::snprintf(text, sizeof text, three.c_str(), mins[name], medians[name], maxes[name]);
        return text;
    }

    // Keyed by function name without arguments, with times in each benchmark's own unit.
    std::map<std::string, double> medians, spreads, mins, maxes;
    std::map<std::string, benchmark::IterationCount> iterations;
    std::map<std::string, int> repetitions;
    std::map<std::string, std::string> errors;

private:
    bool verbose_;
    benchmark::ConsoleReporter console_;
};
