#pragma once
// The counter every benchmark prints: "ratio", the measured figure over its
// target (at most 1 meets it), or, where a program has no target, over a
// floor it measures beside it (the least work the same result needs), so a
// reader sees at once how far each figure is from where it should be.
//
// RunTimes keeps the time of each timed run by a steady clock, for the
// median of a program whose runs pause their timing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

inline void setRatio(benchmark::State& state, double measured, double target) {
    state.counters["ratio"] = target > 0 ? measured / target : 0.0;
}

class RunTimes {
public:
    using Clock = std::chrono::steady_clock;
    void start() { m_t0 = Clock::now(); }
    void stop() { m_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_t0).count()); }
    bool empty() const { return m_ms.empty(); }
    double medianMs() const {
        if (m_ms.empty())
            return 0;
        std::vector<double> v = m_ms;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    Clock::time_point m_t0{};
    std::vector<double> m_ms;
};

// The mean time of a loop that never pauses its timing: started before the
// loop, read after it.
class LoopClock {
public:
    using Clock = std::chrono::steady_clock;
    LoopClock() : m_t0(Clock::now()) {}
    double meanMs(const benchmark::State& state) const {
        const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        return std::chrono::duration<double, std::milli>(Clock::now() - m_t0).count() / n;
    }

private:
    Clock::time_point m_t0;
};
