// Figures of the benchmarks beside their targets.
//
// report_figure() puts a figure into the benchmark's counters together with
// its target ("<name>" and "<name>_target_max" or "<name>_target_min", which
// the counter table shows side by side) and keeps it for a summary printed
// when the program ends: every figure with what it was compared with, its
// target and whether it met it. A figure reported again (a benchmark that is
// run more than once to settle its iteration count) keeps its last value.
#ifndef BENCH_TARGETS_H
#define BENCH_TARGETS_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

enum class Bound { at_most, at_least, none };

struct ReportedFigure {
    double value = 0;
    Bound bound = Bound::none;
    double target = 0;
    std::string compared_with;
};

class FigureSummary
{
public:
    static FigureSummary& instance()
    {
        static FigureSummary summary;
        return summary;
    }

    void keep(const std::string& name, const ReportedFigure& figure)
    {
        if (figures_.find(name) == figures_.end())
            order_.emplace(order_.size(), name);
        figures_[name] = figure;
    }

    ~FigureSummary()
    {
        if (order_.empty())
            return;
        std::printf("\n%-40s %12s  %-16s %s\n", "figure", "value", "target", "compared with");
        for (const auto& entry : order_) {
            const ReportedFigure& f = figures_[entry.second];
            char target[64] = "(printed only)";
            if (f.bound != Bound::none)
                std::snprintf(target, sizeof target, "%s %g %s", f.bound == Bound::at_most ? "<=" : ">=",
                              f.target, met(f) ? "met" : "MISSED");
            std::printf("%-40s %12.6g  %-16s %s\n", entry.second.c_str(), f.value, target,
                        f.compared_with.c_str());
        }
        std::fflush(stdout);
    }

private:
    static bool met(const ReportedFigure& f)
    {
        return f.bound == Bound::at_most ? f.value <= f.target : f.value >= f.target;
    }

    std::map<size_t, std::string> order_;
    std::map<std::string, ReportedFigure> figures_;
};

inline void report_figure(benchmark::State& state, const std::string& name, double value, Bound bound,
                          double target, const std::string& compared_with = {})
{
    state.counters[name] = value;
    if (bound == Bound::at_most)
        state.counters[name + "_target_max"] = target;
    else if (bound == Bound::at_least)
        state.counters[name + "_target_min"] = target;
    FigureSummary::instance().keep(name, {value, bound, target, compared_with});
}

// A figure printed for comparison, with no target of its own.
inline void report_figure(benchmark::State& state, const std::string& name, double value,
                          const std::string& compared_with = {})
{
    report_figure(state, name, value, Bound::none, 0, compared_with);
}

#endif
