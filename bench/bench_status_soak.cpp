// Soak of the status road at the bus maximum, and the GUI thread's
// responsiveness with the timed goal sender's 10 ms resend off and on.
//
// The simulated hand streams its sixteen status reports per round with the
// round shortened to 2238 us: about 7,150 frames per second, what a CAN FD
// bus carries at most at 1 Mbit/s arbitration and 5 Mbit/s data rate. The
// polling worker receives and decodes them on its thread and queues them to
// the window's store slots; the GUI thread runs its event loop as the tool
// does. Another thread posts an event to the GUI thread every 2 ms; the time
// until the GUI thread handles it is that event's latency.
//
// Phase 1, resend off: GUI latency. Phase 2, the same tick with its requests
// spaced the simple way, by sleeping 1 ms before and after each fingertip
// request in the GUI thread: GUI latency and tick period, for comparison.
// Phase 3, the tool's resend (goal frame and five fingertip requests every
// 10 ms): GUI latency, the tick period and the spacing of the fingertip
// requests as the bus saw them (the simulated adapter's send times), and the
// poll thread's CPU time. Over phases 1 to 3: frames the hand sent against
// frames the worker decoded.
//
// Then the window otherwise idle: reports off, the hand quiet, the window's
// periodic timers running as after a connect, and no probe (its events would
// wake the event loop as the streaming reports do). Phase 4, the sleeping
// tick; phase 5, the tool's resend: the tick period and the request spacing
// as the bus saw them.
//
// Targets: GUI latency p99 with the resend on <= 0.2 ticks; tick period p50
// <= 10.8 ms and p99 <= 1.2 ticks, streaming and idle; at least 1 ms on the
// bus before and after each fingertip request, streaming and idle; 0 frames
// lost; the poll thread <= 5 % of one core.
//
// VELK_SOAK_SECONDS sets the length of phase 3 (default 60); the other phases
// last a quarter of it each, at least 1 s.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "bench_targets.h"
#include "gui_bench_main.h"
#include "gui_latency_probe.h"
#include "hcanbus_sim.h"
#include "link/adapter_config.h"
#include "link/can_frame.h"
#include "link/joint_coupling.h"
#include "monitor/worker.h"
#include "velk_ui_mainwindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;

constexpr double tick_ms = 10.0;
constexpr double bus_max_frames_per_second = 7150.0;
constexpr int frames_per_report_round = 16;
constexpr DWORD goal_frame_id = 0x00130181;

// Posts a probe to `probe` every 2 ms from its own thread.
class ProbePoster
{
public:
    explicit ProbePoster(GuiLatencyProbe* probe)
        : thread_([this, probe] {
              Clock::time_point next = Clock::now();
              while (!stop_.load()) {
                  probe->post();
                  next += milliseconds(2);
                  std::this_thread::sleep_until(next);
              }
          })
    {
    }
    ~ProbePoster()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs the GUI thread's event loop for `ms`, as the tool's own loop runs.
void run_event_loop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double thread_cpu_seconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void count_decoded_reports(Worker* worker, std::atomic<qint64>* decoded)
{
    auto count = [decoded] { decoded->fetch_add(1, std::memory_order_relaxed); };
    for (auto signal : {&Worker::send_degree, &Worker::send_temperature, &Worker::send_torque,
                        &Worker::send_current, &Worker::send_thumb_torch_sensor_data,
                        &Worker::send_index_torch_sensor_data, &Worker::send_middle_torch_sensor_data,
                        &Worker::send_ring_torch_sensor_data, &Worker::send_little_torch_sensor_data})
        QObject::connect(worker, signal, worker, count, Qt::DirectConnection);
    for (auto signal : {&Worker::send_motor_1_error, &Worker::send_motor_2_error, &Worker::send_motor_3_error,
                        &Worker::send_motor_4_error, &Worker::send_motor_5_error, &Worker::send_motor_6_error,
                        &Worker::send_motor_7_error, &Worker::send_motor_8_error, &Worker::send_motor_9_error,
                        &Worker::send_motor_10_error, &Worker::send_motor_11_error, &Worker::send_motor_12_error})
        QObject::connect(worker, signal, worker, count, Qt::DirectConnection);
}

bool is_request(const CanFD_Msg& f)
{
    return (f.id & 0x00FF0000u) == 0x00050000u;
}

struct BusTimings {
    std::vector<double> tick_periods_ms;     // goal frame to goal frame
    std::vector<double> request_quiet_ms;    // request to the frame before it and after it
};

BusTimings bus_timings(const std::vector<hcanbus_sim::SentFrame>& sent)
{
    BusTimings t;
    const hcanbus_sim::SentFrame* last_goal = nullptr;
    for (size_t i = 0; i < sent.size(); ++i) {
        const CanFD_Msg& f = sent[i].frame;
        if (f.id == goal_frame_id) {
            if (last_goal != nullptr)
                t.tick_periods_ms.push_back(duration<double, std::milli>(sent[i].time - last_goal->time).count());
            last_goal = &sent[i];
        }
        if (!is_request(f))
            continue;
        if (i > 0)
            t.request_quiet_ms.push_back(duration<double, std::milli>(sent[i].time - sent[i - 1].time).count());
        if (i + 1 < sent.size())
            t.request_quiet_ms.push_back(duration<double, std::milli>(sent[i + 1].time - sent[i].time).count());
    }
    return t;
}

double quiet_min_ms(const BusTimings& t)
{
    return t.request_quiet_ms.empty() ? 0 : *std::min_element(t.request_quiet_ms.begin(), t.request_quiet_ms.end());
}

// The timers a connect starts that keep running while nothing else does:
// error labels, goal sampling, presence check, the log header refresh (with
// the logging worker's thread, which a connect starts too).
std::vector<QTimer*> connect_timers(Velk_ui_mainwindow* w)
{
    return {w->timer_read_all_data, w->timer_motor_error, w->timer_restart_error_poll, w->timer_device_state,
            w->timer_goal_degree};
}

void start_connect_timers(Velk_ui_mainwindow* w)
{
    if (!w->file_save_thread->isRunning())
        w->file_save_thread->start();
    const int intervals[] = {5, 50, 20000, 1000, 100};
    int i = 0;
    for (QTimer* timer : connect_timers(w))
        timer->start(intervals[i++]);
}

void stop_connect_timers(Velk_ui_mainwindow* w)
{
    for (QTimer* timer : connect_timers(w))
        timer->stop();
}

// The tick with sleeps: the goal frame, then each fingertip request between
// two 1 ms sleeps, all inside the timer's slot.
class SleepingResend : public QObject
{
public:
    SleepingResend()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, this, [] {
            CanFD_Msg goal;
            if (build_goal_frame(Velk_ui_mainwindow::initial_pose, goal_frame_id, 12, &goal))
                transmit_frame(goal);
            for (unsigned finger = 1; finger <= 5; ++finger) {
                QThread::msleep(1);
                transmit_frame(make_canfd_frame((finger << 24) | 0x00050181u, 12, dlc_8_bytes));
                QThread::msleep(1);
            }
        });
    }
    QTimer timer;
};

int soak_seconds()
{
    const int s = qEnvironmentVariableIsSet("VELK_SOAK_SECONDS") ? qEnvironmentVariableIntValue("VELK_SOAK_SECONDS")
                                                                 : 60;
    return std::max(s, 1);
}

void BM_StatusSoak(benchmark::State& state)
{
    const int on_ms = soak_seconds() * 1000;
    const int off_ms = std::max(on_ms / 4, 1000);
    for (auto _ : state) {
        hcanbus_sim::reset();
        const CanFD_Config config = adapter_init_block();
        if (CAN_ScanDevice() <= 0 || CAN_OpenDevice(0) != 0 || CANFD_Init(0, &config) != 0) {
            state.SkipWithError("adapter did not open");
            return;
        }
        const int64_t period_us = int64_t(1e6 * frames_per_report_round / bus_max_frames_per_second + 0.5);
        hcanbus_sim::set_report_period_us(period_us);

        Velk_ui_mainwindow w;
        std::atomic<qint64> decoded{0};
        count_decoded_reports(w.worker, &decoded);

        w.worker_thread->start();
        pthread_t poll_thread{};
        QMetaObject::invokeMethod(
            w.worker, [&poll_thread] { poll_thread = pthread_self(); }, Qt::BlockingQueuedConnection);
        clockid_t poll_clock{};
        pthread_getcpuclockid(poll_thread, &poll_clock);

        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();
        w.timer_worker_start->start();

        // The frames the tool sends, collected as it goes so the adapter's
        // log never overflows.
        std::vector<hcanbus_sim::SentFrame> sent;
        QTimer collect;
        QObject::connect(&collect, &QTimer::timeout, [&sent] {
            for (const auto& s : hcanbus_sim::take_sent_frames())
                sent.push_back(s);
        });
        collect.start(1000);

        GuiLatencyProbe off_probe;
        {
            ProbePoster poster(&off_probe);
            run_event_loop(off_ms);
        }

        hcanbus_sim::take_sent_frames();
        sent.clear();
        GuiLatencyProbe sleeping_probe;
        {
            SleepingResend sleeping;
            sleeping.timer.start();
            ProbePoster poster(&sleeping_probe);
            run_event_loop(off_ms);
        }
        for (const auto& s : hcanbus_sim::take_sent_frames())
            sent.push_back(s);
        const BusTimings sleeping_bus = bus_timings(sent);

        sent.clear();
        GuiLatencyProbe on_probe;
        const qint64 decoded_before_on = decoded.load();
        const double cpu_start = thread_cpu_seconds(poll_clock);
        const Clock::time_point on_start = Clock::now();
        emit w.startFingerSignal(Velk_ui_mainwindow::initial_pose, w.all_motor_control_id, w.canfd_mode);
        {
            ProbePoster poster(&on_probe);
            run_event_loop(on_ms);
        }
        emit w.stopFingerSignal();
        const double on_wall = duration<double>(Clock::now() - on_start).count();
        const double poll_cpu = thread_cpu_seconds(poll_clock) - cpu_start;
        const double decoded_on = double(decoded.load() - decoded_before_on);
        collect.stop();
        for (const auto& s : hcanbus_sim::take_sent_frames())
            sent.push_back(s);

        w.send_read_data_order_22_off();
        w.send_read_data_order_21_off();
        // The worker drains what is still buffered, then its pass ends; the
        // queued store slots run meanwhile.
        run_event_loop(1500);
        const hcanbus_sim::AdapterStats stats = hcanbus_sim::adapter_stats();
        const double decoded_soak = double(decoded.load());

        // The idle window, shown. The hand answers each fingertip request,
        // so a poll pass runs on and hands the answers to the window as they
        // come, as in the tool; the frame counts above were taken first.
        w.show();
        start_connect_timers(&w);
        run_event_loop(200);
        hcanbus_sim::take_sent_frames();
        {
            SleepingResend sleeping;
            sleeping.timer.start();
            w.timer_worker_start->start();
            run_event_loop(off_ms);
        }
        const BusTimings idle_sleeping_bus = bus_timings(hcanbus_sim::take_sent_frames());
        emit w.startFingerSignal(Velk_ui_mainwindow::initial_pose, w.all_motor_control_id, w.canfd_mode);
        w.timer_worker_start->start();
        run_event_loop(off_ms);
        emit w.stopFingerSignal();
        const BusTimings idle_bus = bus_timings(hcanbus_sim::take_sent_frames());
        stop_connect_timers(&w);

        const double hand_sent = double(stats.received + stats.pending + stats.rx_dropped);
        const double soak_s = 2 * double(off_ms) / 1000 + on_wall;
        const BusTimings bus = bus_timings(sent);
        const double p99_off = latency_percentile(off_probe.latencies_ms, 0.99);
        const double p99_on = latency_percentile(on_probe.latencies_ms, 0.99);
        const double p99_sleeping = latency_percentile(sleeping_probe.latencies_ms, 0.99);
        const double tick_p99 = latency_percentile(bus.tick_periods_ms, 0.99);

        report_figure(state, "hand_frames_per_s", hand_sent / soak_s, "bus maximum 7150 frames/s");
        report_figure(state, "hand_frames", hand_sent, "frames the simulated hand sent");
        report_figure(state, "decoded_reports", decoded_soak, "frames the worker decoded");
        report_figure(state, "lost", hand_sent - decoded_soak, Bound::at_most, 0,
                      "hand frames - decoded reports");
        report_figure(state, "poll_cpu_share", poll_cpu / on_wall, Bound::at_most, 0.05,
                      "poll thread CPU time / wall time, resend on");
        report_figure(state, "frames_per_receive",
                      stats.receive_batches > 0 ? double(stats.received) / double(stats.receive_batches) : 0,
                      "frames a receive call of the poll thread brought, on average");
        report_figure(state, "poll_cpu_us_per_frame", decoded_on > 0 ? 1e6 * poll_cpu / decoded_on : 0,
                      "poll thread CPU time per decoded frame, resend on");
        report_figure(state, "gui_p50_off_ms", latency_percentile(off_probe.latencies_ms, 0.50), "resend off");
        report_figure(state, "gui_p99_off_ms", p99_off, "resend off");
        report_figure(state, "gui_p50_sleeping_ms", latency_percentile(sleeping_probe.latencies_ms, 0.50),
                      "resend sleeping 1 ms around each request");
        report_figure(state, "gui_p99_sleeping_ms", p99_sleeping, "resend sleeping 1 ms around each request");
        report_figure(state, "gui_p50_on_ms", latency_percentile(on_probe.latencies_ms, 0.50), "resend on");
        report_figure(state, "gui_p99_on_ms", p99_on, "resend on");
        report_figure(state, "gui_p99_on_per_tick", p99_on / tick_ms, Bound::at_most, 0.2,
                      "GUI latency p99, resend on / 10 ms tick");
        report_figure(state, "gui_p99_on_per_off", p99_off > 0 ? p99_on / p99_off : 0,
                      "GUI latency p99, resend on / resend off");
        report_figure(state, "gui_p99_sleeping_per_tick", p99_sleeping / tick_ms,
                      "GUI latency p99, sleeping resend / 10 ms tick");
        report_figure(state, "tick_p50_sleeping_ms", latency_percentile(sleeping_bus.tick_periods_ms, 0.50),
                      "goal frame to goal frame, sleeping resend");
        report_figure(state, "tick_p99_sleeping_per_tick", latency_percentile(sleeping_bus.tick_periods_ms, 0.99) / tick_ms,
                      "tick period p99 / 10 ms, sleeping resend");
        report_figure(state, "tick_p50_ms", latency_percentile(bus.tick_periods_ms, 0.50), Bound::at_most, 10.8,
                      "goal frame to goal frame");
        report_figure(state, "tick_p99_per_tick", tick_p99 / tick_ms, Bound::at_most, 1.2,
                      "tick period p99 / 10 ms");
        report_figure(state, "request_quiet_min_ms", quiet_min_ms(bus), Bound::at_least, 1.0,
                      "bus time between a fingertip request and the frames beside it");
        report_figure(state, "request_quiet_p50_ms", latency_percentile(bus.request_quiet_ms, 0.50),
                      "the same, median");
        report_figure(state, "tick_p50_idle_sleeping_ms", latency_percentile(idle_sleeping_bus.tick_periods_ms, 0.50),
                      "goal frame to goal frame, sleeping resend, window idle");
        report_figure(state, "tick_p99_idle_sleeping_per_tick",
                      latency_percentile(idle_sleeping_bus.tick_periods_ms, 0.99) / tick_ms,
                      "tick period p99 / 10 ms, sleeping resend, window idle");
        report_figure(state, "tick_p50_idle_ms", latency_percentile(idle_bus.tick_periods_ms, 0.50), Bound::at_most,
                      10.8, "goal frame to goal frame, window idle");
        report_figure(state, "tick_p99_idle_per_tick", latency_percentile(idle_bus.tick_periods_ms, 0.99) / tick_ms,
                      Bound::at_most, 1.2, "tick period p99 / 10 ms, window idle");
        report_figure(state, "request_quiet_min_idle_ms", quiet_min_ms(idle_bus), Bound::at_least, 1.0,
                      "bus time beside a fingertip request, window idle");
        report_figure(state, "request_quiet_p50_idle_ms", latency_percentile(idle_bus.request_quiet_ms, 0.50),
                      "the same, median");
        CAN_CloseDevice(0);
    }
}

} // namespace

BENCHMARK(BM_StatusSoak)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return run_gui_benchmarks(argc, argv);
}
