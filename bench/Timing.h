#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace precifix::bench {

// Milliseconds since `start`, on the steady clock.
inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

inline double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return MillisecondsSince(start);
}

// The upper median: the figure the benchmarks print for a set of runs.
inline double Median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The ratios of interleaved pairs of runs (project over floor): lowest,
// median and highest.
struct Ratios {
    double min, median, max;
};
inline Ratios RatiosOf(const std::vector<double>& project, const std::vector<double>& floor) {
    std::vector<double> r;
    for (size_t i = 0; i < project.size() && i < floor.size(); ++i)
        r.push_back(project[i] / floor[i]);
    const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
    return {*lo, Median(r), *hi};
}

}  // namespace precifix::bench
