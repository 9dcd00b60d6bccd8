// The adapter library against its simulated hand, next to what a CAN FD bus
// can carry at most: about 7,150 frames of 64 data bytes per second at
// 1 Mbit/s arbitration and 5 Mbit/s data rate, one frame every 139.86 us.
//   - RoundTrip: one fingertip request transmitted and its reply received,
//     per iteration (the rate counts round trips, each two frames on a bus).
//     "x_bus_max" is that rate over the bus maximum; target: 100 or more.
//   - ReceivePath: what the adapter's receive path costs per frame (into the
//     receive buffer and out through CANFD_Receive), one frame per receive
//     and a thousand; target: at most 1 % of a frame's time on the bus.
//   - ReceiveWoken: the receiving thread's CPU time per frame when every
//     frame wakes a waiting receive, frames 139.86 us apart as at the bus
//     maximum; target: at most 2.5 % of a core, half the poll thread's budget.
#include <benchmark/benchmark.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_targets.h"
#include "hcanbus.h"
#include "hcanbus_sim.h"

namespace {

constexpr double bus_max_frames_per_second = 7150.0;
constexpr double bus_frame_interval_ns = 1e9 / bus_max_frames_per_second;

double thread_cpu_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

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
    report_figure(state, what, rate, "bus maximum 7150 frames/s");
    report_figure(state, "x_bus_max", rate / bus_max_frames_per_second, Bound::at_least, 100,
                  std::string(what) + " / bus maximum");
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

// The receive path of the simulated adapter, per frame: the hand's side
// puts `batch` frames into the receive buffer, the tool's side takes them
// with one CANFD_Receive, as the poll thread does when frames have piled up.
void ReceivePath(benchmark::State& state)
{
    hcanbus_sim::reset();
    if (!open_adapter()) {
        state.SkipWithError("adapter did not open");
        return;
    }
    const int batch = int(state.range(0));
    const CanFD_Msg report = tool_frame(0x00130101, 12);
    auto buffer = std::vector<CanFD_Msg>(size_t(batch));
    int64_t frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            hcanbus_sim::inject(report);
        const int n = CANFD_Receive(0, buffer.data(), batch, 200);
        if (n != batch) {
            state.SkipWithError("a frame went missing");
            break;
        }
        frames += n;
        benchmark::DoNotOptimize(buffer[0].data[0]);
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    const double ns_per_frame = frames > 0 ? ns / double(frames) : 0;
    state.SetItemsProcessed(frames);
    report_figure(state, "receive_ns_per_frame_batch_" + std::to_string(batch), ns_per_frame,
                  "one frame's time on the bus at its maximum: 139860 ns");
    report_figure(state, "receive_share_of_bus_frame_batch_" + std::to_string(batch),
                  ns_per_frame / bus_frame_interval_ns, Bound::at_most, 0.01,
                  "receive path time per frame / bus frame interval");
    hcanbus_sim::reset();
}
BENCHMARK(ReceivePath)->Arg(1)->Arg(1000)->UseRealTime();

// The same path as the poll thread meets it at the bus maximum: a frame
// every 140 us, each waking a receive that waits for it. The figure is the
// CPU time the receiving thread spends per frame, as a share of one core.
void ReceiveWoken(benchmark::State& state)
{
    hcanbus_sim::reset();
    if (!open_adapter()) {
        state.SkipWithError("adapter did not open");
        return;
    }
    std::atomic<bool> stop{false};
    std::thread hand([&stop] {
        const CanFD_Msg report = tool_frame(0x00130101, 12);
        auto next = Clock::now();
        while (!stop.load()) {
            hcanbus_sim::inject(report);
            next += std::chrono::nanoseconds(int64_t(bus_frame_interval_ns));
            std::this_thread::sleep_until(next);
        }
    });
    std::vector<CanFD_Msg> buffer(1000);
    int64_t frames = 0;
    const double cpu_start = thread_cpu_ns();
    for (auto _ : state) {
        const int n = CANFD_Receive(0, buffer.data(), 1000, 200);
        if (n > 0)
            frames += n;
        benchmark::DoNotOptimize(buffer[0].data[0]);
    }
    const double cpu_ns = thread_cpu_ns() - cpu_start;
    stop = true;
    hand.join();
    const double cpu_per_frame = frames > 0 ? cpu_ns / double(frames) : 0;
    report_figure(state, "woken_frames_per_receive", double(frames) / double(state.iterations()),
                  "frames one woken receive brought, on average");
    report_figure(state, "woken_receive_cpu_ns_per_frame", cpu_per_frame,
                  "one frame's time on the bus at its maximum: 139860 ns");
    report_figure(state, "woken_receive_cpu_share", cpu_per_frame / bus_frame_interval_ns, Bound::at_most, 0.025,
                  "receiving thread's CPU share of a core at the bus maximum (half the poll thread's 5 %)");
    hcanbus_sim::reset();
}
BENCHMARK(ReceiveWoken)->Iterations(20000)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
