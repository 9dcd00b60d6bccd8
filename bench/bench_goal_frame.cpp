// Cost of building one all-joint goal frame from a joint vector (finger-pair
// coupling plus encoding), next to the 10 ms tick of the timed goal sender
// that builds one each time. The counter "x_tick_budget" is the share of the
// tick one build takes (a plain ratio; 1e-4 is 1 us); it should stay far
// below 0.01.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench_targets.h"
#include "link/joint_coupling.h"

namespace {

constexpr double tick_budget_s = 0.010;

using Clock = std::chrono::steady_clock;

// Poses that take every branch of the pair rule: neutral, swings above and
// below, roots at and under the coupling threshold.
std::vector<QVector<int>> poses()
{
    return {
        {2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0},
        {1500, 1200, 1000, 1700, 1800, 900, 1500, 1700, 1100, 1300, 1400, 500},
        {1500, 1200, 1000, 1700, 1800, 900, 500, 300, 1100, 1300, 1400, 500},
        {0, 400, 400, 0, 0, 0, 1550, 450, 0, 0, 0, 0},
        {1000, 350, 300, 1000, 1000, 1000, 0, 2000, 1000, 1000, 1000, 1000},
        {1000, 351, 1000, 1000, 1000, 1000, 2000, 1000, 1000, 1000, 1000, 1000},
    };
}

void set_counters(benchmark::State& state, Clock::time_point start)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double per_frame = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
    report_figure(state, "ns_per_frame", per_frame * 1e9, "the 10 ms tick: 1e7 ns");
    report_figure(state, "x_tick_budget", per_frame / tick_budget_s, Bound::at_most, 0.01,
                  "one build / 10 ms tick");
}

// The tick passes its stored vector by value, as here.
void BM_build_goal_frame(benchmark::State& state)
{
    const std::vector<QVector<int>> vectors = poses();
    size_t next = 0;
    CanFD_Msg frame;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        QVector<int> position = vectors[next];
        next = next + 1 == vectors.size() ? 0 : next + 1;
        const bool built = build_goal_frame(position, 0x00130181, 12, &frame);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(frame);
    }
    set_counters(state, start);
}
BENCHMARK(BM_build_goal_frame);

} // namespace

BENCHMARK_MAIN();
