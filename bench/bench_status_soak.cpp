// Soak of the status road and the GUI thread's responsiveness.
//
// BM_StatusSoak: the simulated hand streams its reports every 20 ms while the
// timed goal sender runs (goal frame plus five fingertip requests every
// 10 ms); the polling worker decodes on its thread. Counts the frames the hand
// sent against the reports the worker decoded. Target: zero lost.
// Also posts an event to the GUI thread every 5 ms and times until it is
// handled: p50 and p99 beside the sender's own 10 ms tick. Target: p99 <= 1.5
// ticks.
//
// VELK_SOAK_SECONDS sets the length (default 60).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "app/meta_types.h"
#include "hcanbus_sim.h"
#include "monitor/worker.h"
#include "velk_ui_mainwindow.h"
#include "gui_bench_main.h"

namespace {
constexpr int tick_ms = 10;

class LatencyProbe : public QObject
{
public:
    std::vector<double> latencies_ms;
    QElapsedTimer clock;

    struct Probe : QEvent {
        qint64 posted_ns;
        explicit Probe(qint64 t) : QEvent(QEvent::User), posted_ns(t) {}
    };

    void post() { QCoreApplication::postEvent(this, new Probe(clock.nsecsElapsed())); }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        const auto* p = static_cast<Probe*>(e);
        latencies_ms.push_back((clock.nsecsElapsed() - p->posted_ns) / 1e6);
        return true;
    }
};

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

void BM_StatusSoak(benchmark::State& state)
{
    const int seconds = qEnvironmentVariableIsSet("VELK_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("VELK_SOAK_SECONDS")
                            : 60;
    for (auto _ : state) {
        hcanbus_sim::reset();
        CanFD_Config config;
        std::memset(&config, 0, sizeof config);
        config.arbitration_bitrate = 1000000;
        config.data_bitrate = 5000000;
        CAN_ScanDevice();
        CAN_OpenDevice(0);
        CANFD_Init(0, &config);

        Velk_ui_mainwindow w;
        std::atomic<qint64> decoded{0};
        auto count = [&decoded] { decoded.fetch_add(1, std::memory_order_relaxed); };
        QObject::connect(w.worker, &Worker::send_degree, w.worker, count, Qt::DirectConnection);
        QObject::connect(w.worker, &Worker::send_temperature, w.worker, count, Qt::DirectConnection);
        QObject::connect(w.worker, &Worker::send_torque, w.worker, count, Qt::DirectConnection);
        QObject::connect(w.worker, &Worker::send_current, w.worker, count, Qt::DirectConnection);
        for (auto signal : {&Worker::send_motor_1_error, &Worker::send_motor_2_error, &Worker::send_motor_3_error,
                            &Worker::send_motor_4_error, &Worker::send_motor_5_error, &Worker::send_motor_6_error,
                            &Worker::send_motor_7_error, &Worker::send_motor_8_error, &Worker::send_motor_9_error,
                            &Worker::send_motor_10_error, &Worker::send_motor_11_error, &Worker::send_motor_12_error})
            QObject::connect(w.worker, signal, w.worker, count, Qt::DirectConnection);
        for (auto signal : {&Worker::send_thumb_torch_sensor_data, &Worker::send_index_torch_sensor_data,
                            &Worker::send_middle_torch_sensor_data, &Worker::send_ring_torch_sensor_data,
                            &Worker::send_little_torch_sensor_data})
            QObject::connect(w.worker, signal, w.worker, count, Qt::DirectConnection);

        w.worker_thread->start();
        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();
        w.timer_worker_start->start();
        emit w.startFingerSignal(Velk_ui_mainwindow::initial_pose, w.all_motor_control_id, w.canfd_mode);

        LatencyProbe probe;
        probe.clock.start();
        QTimer poster;
        QObject::connect(&poster, &QTimer::timeout, &probe, [&probe] { probe.post(); });
        poster.start(5);

        QElapsedTimer run;
        run.start();
        while (run.elapsed() < seconds * 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        poster.stop();

        emit w.stopFingerSignal();
        w.send_read_data_order_22_off();
        w.send_read_data_order_21_off();
        // Let the worker drain what is still buffered; its pass then ends.
        QElapsedTimer drain;
        drain.start();
        while (drain.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

        const hcanbus_sim::AdapterStats stats = hcanbus_sim::adapter_stats();
        const double hand_sent = static_cast<double>(stats.received + stats.pending + stats.rx_dropped);
        state.counters["hand_frames"] = hand_sent;
        state.counters["decoded_reports"] = static_cast<double>(decoded.load());
        state.counters["lost"] = hand_sent - static_cast<double>(decoded.load());
        const double p50 = percentile(probe.latencies_ms, 0.50);
        const double p99 = percentile(probe.latencies_ms, 0.99);
        state.counters["gui_p50_ms"] = p50;
        state.counters["gui_p99_ms"] = p99;
        state.counters["p99_in_ticks"] = p99 / tick_ms;
        CAN_CloseDevice(0);
    }
}
}

BENCHMARK(BM_StatusSoak)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return run_gui_benchmarks(argc, argv);
}
