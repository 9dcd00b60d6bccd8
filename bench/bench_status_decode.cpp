// Decode throughput of the status-reply dispatch on a mixed batch holding
// every reply kind, next to what a CAN FD bus can carry at most: about 7,150
// frames of 64 data bytes per second. The counter "x_bus_max" is the ratio of
// the two; it should stay at 100 or more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench_targets.h"
#include "monitor/status_decoder.h"
#include "monitor/worker.h"

namespace {

constexpr double bus_max_frames_per_second = 7150.0;

// One frame of every known reply plus one the dispatch skips, with varied
// payload bytes.
std::vector<CanFD_Msg> mixed_batch()
{
    std::vector<DWORD> ids(status_reply_ids().begin(), status_reply_ids().end());
    ids.push_back(0x00130102); // another device's positions: skipped
    std::vector<CanFD_Msg> batch;
    for (size_t k = 0; k < ids.size(); ++k) {
        CanFD_Msg f;
        std::memset(&f, 0, sizeof f);
        f.id = ids[k];
        f.frame_type = 12;
        f.dlc = 15;
        f.extended = 1;
        for (int i = 0; i < 64; ++i)
            f.data[i] = uint8_t(i * 37 + k * 11);
        batch.push_back(f);
    }
    return batch;
}

using Clock = std::chrono::steady_clock;

// <kind>_frames_per_s: decoded frames per second of run time; <kind>_x_bus_max:
// that rate over the bus maximum (a plain ratio).
void set_counters(benchmark::State& state, const std::string& kind, size_t frames_per_iteration,
                  Clock::time_point start)
{
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double frames = double(state.iterations()) * double(frames_per_iteration);
    const double rate = seconds > 0 ? frames / seconds : 0;
    report_figure(state, kind + "_frames_per_s", rate, "bus maximum 7150 frames/s");
    report_figure(state, kind + "_x_bus_max", rate / bus_max_frames_per_second, Bound::at_least, 100,
                  kind + "_frames_per_s / bus maximum");
}

// The plain decoders: ID lookup and values.
void BM_decode_status_reply(benchmark::State& state)
{
    const std::vector<CanFD_Msg> batch = mixed_batch();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        for (const CanFD_Msg& f : batch) {
            StatusReport report = decode_status_reply(f);
            benchmark::DoNotOptimize(report);
        }
    }
    set_counters(state, "decode", batch.size(), start);
}
BENCHMARK(BM_decode_status_reply);

// The worker's dispatch: decoding, keeping the last value, error counts and
// the emit, with one direct receiver on every signal that takes the copy.
void BM_worker_dispatch(benchmark::State& state)
{
    const std::vector<CanFD_Msg> batch = mixed_batch();
    Worker worker;
    long long sink = 0;
    auto take = [&sink](QVector<int> v) { sink += v.size(); };
    auto take_error = [&sink](QVector<int> v, int count) { sink += v.size() + count; };
    QObject::connect(&worker, &Worker::send_degree, take);
    QObject::connect(&worker, &Worker::send_temperature, take);
    QObject::connect(&worker, &Worker::send_current, take);
    QObject::connect(&worker, &Worker::send_torque, take);
    QObject::connect(&worker, &Worker::send_motor_1_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_2_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_3_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_4_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_5_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_6_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_7_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_8_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_9_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_10_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_11_error, take_error);
    QObject::connect(&worker, &Worker::send_motor_12_error, take_error);
    QObject::connect(&worker, &Worker::send_thumb_torch_sensor_data, take);
    QObject::connect(&worker, &Worker::send_index_torch_sensor_data, take);
    QObject::connect(&worker, &Worker::send_middle_torch_sensor_data, take);
    QObject::connect(&worker, &Worker::send_ring_torch_sensor_data, take);
    QObject::connect(&worker, &Worker::send_little_torch_sensor_data, take);
    QObject::connect(&worker, &Worker::send_company_information, take);
    QObject::connect(&worker, &Worker::send_device_information, take);

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        for (const CanFD_Msg& f : batch)
            benchmark::DoNotOptimize(worker.dispatch_reply(f));
    }
    benchmark::DoNotOptimize(sink);
    set_counters(state, "dispatch", batch.size(), start);
}
BENCHMARK(BM_worker_dispatch);

} // namespace

BENCHMARK_MAIN();
