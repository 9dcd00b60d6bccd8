// The adapter library against its simulated hand, next to what a CAN FD bus
// can carry at most: about 7,150 frames of 64 data bytes per second at
// 1 Mbit/s arbitration and 5 Mbit/s data rate. "x_bus_max" is the measured
// rate over that figure; it should stay at 100 or more.
//   - RoundTrip: one fingertip request transmitted and its reply received,
//     per iteration (the rate counts round trips, each two frames on a bus).
//   - Streaming: frames received per second while the hand streams its
//     status reports with a much shorter period than the 20 ms it uses
//     normally.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "hcanbus.h"
#include "hcanbus_sim.h"

namespace {

constexpr double bus_max_frames_per_second = 7150.0;

bool open_adapter()
{
    CanFD_Config c;
    std::memset(&c, 0, sizeof c);
    c.arbitration_bitrate = 1000000;
    c.data_bitrate = 5000000;
    return CAN_ScanDevice() > 0 && CAN_OpenDevice(0) == 0 && CANFD_Init(0, &c) == 0;
}

CanFD_Msg tool_frame(DWORD id, uint8_t dlc, int64_t value = 0)
{
    CanFD_Msg f;
    std::memset(&f, 0, sizeof f);
    f.id = id;
    f.frame_type = 12;
    f.dlc = dlc;
    f.extended = 1;
    for (int i = 0; i < 8; ++i)
        f.data[i] = uint8_t(uint64_t(value) >> (8 * i));
    return f;
}

using Clock = std::chrono::steady_clock;

// `what` per second over the measured span, the bus maximum and their ratio.
void set_counters(benchmark::State& state, const char* what, double count, Clock::duration span)
{
    const double rate = count / std::chrono::duration<double>(span).count();
    state.counters[what] = rate;
    state.counters["bus_max_frames_per_s"] = bus_max_frames_per_second;
    state.counters["x_bus_max"] = rate / bus_max_frames_per_second;
}

void RoundTrip(benchmark::State& state)
{
    hcanbus_sim::reset();
    if (!open_adapter()) {
        state.SkipWithError("adapter did not open");
        return;
    }
    const CanFD_Msg request = tool_frame(0x03050181, 8);
    std::vector<CanFD_Msg> buffer(1000);
    int64_t lost = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        CANFD_Transmit(0, &request, 1, 200);
        if (CANFD_Receive(0, buffer.data(), 1000, 200) != 1)
            ++lost;
        benchmark::DoNotOptimize(buffer[0].data[19]);
    }
    if (lost > 0)
        state.SkipWithError("a request went unanswered");
    set_counters(state, "round_trips_per_s", double(state.iterations()), Clock::now() - start);
    hcanbus_sim::reset();
}
BENCHMARK(RoundTrip)->UseRealTime();

void Streaming(benchmark::State& state)
{
    hcanbus_sim::reset();
    if (!open_adapter()) {
        state.SkipWithError("adapter did not open");
        return;
    }
    hcanbus_sim::set_report_period_us(state.range(0));
    const CanFD_Msg reporting_on = tool_frame(0x00220181, 8, 20);
    CANFD_Transmit(0, &reporting_on, 1, 200);
    std::vector<CanFD_Msg> buffer(1000);
    int64_t frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const int n = CANFD_Receive(0, buffer.data(), 1000, 200);
        if (n > 0)
            frames += n;
    }
    const auto span = Clock::now() - start;
    state.SetItemsProcessed(frames);
    set_counters(state, "frames_per_s", double(frames), span);
    state.counters["dropped"] = double(hcanbus_sim::adapter_stats().rx_dropped);
    hcanbus_sim::reset();
}
// Report periods in microseconds: 16 frames every 16 us and every 4 us.
BENCHMARK(Streaming)->Arg(16)->Arg(4)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
