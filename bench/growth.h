/** @file How a benchmark's time grows with the size of its country, as ratios within one run. */
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <utility>

/**
 * Times one case of a family whose cases run in ascending sizes, and gives each case after the
 * family's first the ratios to the size before it: "x size", "x time", and "x time per x2 size"
 * (the time's growth for each doubling of the size; the goal is at most 2.5). Start it before the
 * timed loop and Report after it.
 */
class TGrowthClock {
public:
    TGrowthClock(std::string family, double size) : family_(std::move(family)), size_(size) {}

    void Report(benchmark::State& state) const
    {
        if (state.iterations() == 0) return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double mean = seconds / static_cast<double>(state.iterations());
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
    static std::map<std::string, std::map<double, double>>& Means()
    {
        static std::map<std::string, std::map<double, double>> means;
        return means;
    }

    std::string family_;
    double size_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
