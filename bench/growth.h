/** @file How a benchmark's time grows with the size of its country, as ratios within one run. */
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <iterator>
#include <map>
#include <string>
#include <utility>

/**
 * Times one case of a family whose cases run in ascending sizes, and gives each case after the
 * family's first the ratios to the size before it: "x size", "x time", and "x time per x2 size"
 * (the time's growth for each doubling of the size; the goal is at most 2.5). Start it before the
 * timed loop and Report after it. The time is the process's processor time, as the benchmark's CPU
 * column: on a busy machine the wall clock also counts the other programs' turns.
 */
class TGrowthClock {
public:
    TGrowthClock(std::string family, double size) : family_(std::move(family)), size_(size) {}

    void Report(benchmark::State& state) const
    {
        if (state.iterations() == 0) return;
        const double mean = (ProcessorSeconds() - start_) / static_cast<double>(state.iterations());
        auto& family = Means()[family_];
        const auto before = family.lower_bound(size_);
        if (before != family.begin()) {
            const auto& [smallerSize, smallerMean] = *std::prev(before);
            const double sizeRatio = size_ / smallerSize;
            const double timeRatio = mean / smallerMean;
            state.counters["x size"] = sizeRatio;
            state.counters["x time"] = timeRatio;
            state.counters["x time per x2 size"] = std::pow(timeRatio, std::log(2.0) / std::log(sizeRatio));
        }
        family[size_] = mean;
    }

private:
    static double ProcessorSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    static std::map<std::string, std::map<double, double>>& Means()
    {
        static std::map<std::string, std::map<double, double>> means;
        return means;
    }

    std::string family_;
    double size_;
    double start_ = ProcessorSeconds();
};
