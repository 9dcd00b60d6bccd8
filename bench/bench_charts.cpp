// Cost of the monitoring views against their periods.
//
// BM_LineChartRefresh: one 50 ms refresh with all 68 series shown and every
// series' window full (15 points), the repaint of the view included (grab).
// Target: <= 0.1 of the period.
// BM_BarChartRefresh: one 100 ms refresh of the 24 bars with the repaint of
// the view. Target: <= 0.05 of the period.
// BM_GuiLatencyWithViews: an event posted to the GUI thread every 2 ms,
// timed until handled, while the simulated hand streams and the bar chart,
// the line chart, the error labels and the timed goal sender all run; p99
// beside the sender's 10 ms tick, and p99 with the views off in the same run.
// Target: p99 <= 0.5 tick. The views alone, without the sender, are
// printed too, to tell their share of the latency from the sender's.
// BM_TooltipStorm: 1,000 mouse moves over the full line chart; time per move
// beside a 16 ms frame. Target: <= 0.1 frame.
//
// VELK_CHART_SOAK_SECONDS sets each latency phase (default 10).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>

#include "gui_bench_main.h"
#include "gui_latency_probe.h"
#include "hcanbus_sim.h"
#include "link/adapter_config.h"
#include "monitor/chart_view.h"
#include "ui_velk_ui_mainwindow.h"
#include "velk_ui_mainwindow.h"

namespace {
void open_adapter()
{
    hcanbus_sim::reset();
    const CanFD_Config config = adapter_init_block();
    CAN_ScanDevice();
    CAN_OpenDevice(0);
    CANFD_Init(0, &config);
}

void serve(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// What is still pending (the last repaint, timers due) is handled before the
// timed work starts, so the figure is the refresh's own.
void drain_events()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Values that change every call, so every series and label moves.
void vary_store(Velk_ui_mainwindow& w, int step)
{
    for (int k = 0; k < 12; ++k) {
        w.motor_actual_position[k] = 1000 + int(900 * std::sin(0.2 * step + k));
        w.motor_current[k] = 20 + (step + k) % 30;
        w.motor_temperature[k] = 30 + (step + 3 * k) % 40;
        w.motor_torque[k] = 1000 + int(800 * std::sin(0.3 * step + k));
        w.last_joint_position[k] = 1000 + int(700 * std::cos(0.1 * step + k));
    }
    for (QVector<int>* quad : {&w.thumb_sensor_data, &w.index_sensor_data, &w.middle_sensor_data,
                               &w.ring_sensor_data, &w.little_sensor_data})
        *quad = {1, 2000 + (step * 37) % 1500, 1000 + (step * 11) % 900, (step * 7) % 360};
}

// A shown full-HD window on the monitoring-details tab with every joint box
// and quantity box checked.
void show_full_line_chart(Velk_ui_mainwindow& w)
{
    w.resize(1920, 1080);
    w.show();
    w.ui->tabWidget->setCurrentWidget(w.ui->tab_3);
    for (QCheckBox* box : w.ui->tab_3->findChildren<QCheckBox*>())
        box->setChecked(true);
    serve(50);
}

void print_ratio(const char* what, double figure_ms, double period_ms, double target)
{
    std::printf("%-44s %9.3f ms / %6.1f ms = %6.3f   (target <= %.2f)\n", what, figure_ms, period_ms,
                figure_ms / period_ms, target);
}

void BM_LineChartRefresh(benchmark::State& state)
{
    open_adapter();
    Velk_ui_mainwindow w;
    show_full_line_chart(w);
    w.ui->pushButton_start_line->setEnabled(true);
    w.on_pushButton_start_line_clicked();
    w.timer_line->start(24 * 3600 * 1000); // running, refreshed by hand below
    emit w.stopFingerSignal();
    int step = 0;
    for (int i = 0; i < 20; ++i) {
        vary_store(w, step++);
        w.timeout_line();
    }
    QElapsedTimer clock;
    qint64 refresh_ns = 0, repaint_ns = 0;
    for (auto _ : state) {
        vary_store(w, step++);
        drain_events();
        clock.start();
        w.timeout_line();
        const qint64 appended = clock.nsecsElapsed();
        QPixmap shot = w.line_chart_view->grab();
        benchmark::DoNotOptimize(shot);
        refresh_ns += appended;
        repaint_ns += clock.nsecsElapsed() - appended;
    }
    const double n = static_cast<double>(state.iterations());
    const double refresh_ms = refresh_ns / n / 1e6, repaint_ms = repaint_ns / n / 1e6;
    int points = 0;
    for (QAbstractSeries* s : w.line_chart->series())
        points += static_cast<QLineSeries*>(s)->count();
    state.counters["points_shown"] = points;
    state.counters["ratio_to_period"] = (refresh_ms + repaint_ms) / 50.0;
    state.counters["target_max_ratio"] = 0.1;
    print_ratio("line refresh (appends and trims)", refresh_ms, 50, 0.1);
    print_ratio("line refresh with repaint", refresh_ms + repaint_ms, 50, 0.1);
    w.timer_line->stop();
    CAN_CloseDevice(0);
}

void BM_BarChartRefresh(benchmark::State& state)
{
    open_adapter();
    Velk_ui_mainwindow w;
    w.resize(1920, 1080);
    w.show();
    w.ui->tabWidget->setCurrentWidget(w.ui->tab);
    serve(50);
    int step = 0;
    QElapsedTimer clock;
    qint64 refresh_ns = 0, repaint_ns = 0;
    for (auto _ : state) {
        vary_store(w, step++);
        serve(90); // the bars come to rest between refreshes, as at 100 ms
        drain_events();
        clock.start();
        w.timeout_bar();
        const qint64 refreshed = clock.nsecsElapsed();
        QPixmap shot = w.ui->graphicsView_bar->grab();
        benchmark::DoNotOptimize(shot);
        refresh_ns += refreshed;
        repaint_ns += clock.nsecsElapsed() - refreshed;
    }
    const double n = static_cast<double>(state.iterations());
    const double refresh_ms = refresh_ns / n / 1e6, repaint_ms = repaint_ns / n / 1e6;
    state.counters["ratio_to_period"] = (refresh_ms + repaint_ms) / 100.0;
    state.counters["target_max_ratio"] = 0.05;
    print_ratio("bar refresh (24 values)", refresh_ms, 100, 0.05);
    print_ratio("bar refresh with repaint", refresh_ms + repaint_ms, 100, 0.05);
    CAN_CloseDevice(0);
}

struct LatencyFigures {
    double p50;
    double p99;
    size_t samples;
};

LatencyFigures measure_latency(int seconds, const std::function<void(int)>& each_tick)
{
    GuiLatencyProbe probe;
    QTimer poster;
    int ticks = 0;
    QObject::connect(&poster, &QTimer::timeout, &probe, [&] {
        probe.post();
        if (each_tick)
            each_tick(++ticks);
    });
    poster.setTimerType(Qt::PreciseTimer);
    poster.start(2);
    serve(seconds * 1000);
    poster.stop();
    serve(20);
    return {latency_percentile(probe.latencies_ms, 0.5), latency_percentile(probe.latencies_ms, 0.99),
            probe.latencies_ms.size()};
}

void BM_GuiLatencyWithViews(benchmark::State& state)
{
    const int seconds = qEnvironmentVariableIsSet("VELK_CHART_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("VELK_CHART_SOAK_SECONDS")
                            : 10;
    for (auto _ : state) {
        open_adapter();
        Velk_ui_mainwindow w;
        w.resize(1920, 1080);
        w.show();
        w.on_pushButton_connect_clicked(); // worker thread, error labels, goal refresh, polling
        serve(200);
        emit w.startFingerSignal(Velk_ui_mainwindow::initial_pose, w.all_motor_control_id, w.canfd_mode);
        // The hand's values move: a new goal every so often, new torques and currents.
        auto move_hand = [](int tick) {
            if (tick % 25 != 0)
                return;
            std::array<int, 12> values{};
            for (int k = 0; k < 12; ++k)
                values[size_t(k)] = 1000 + int(800 * std::sin(0.05 * tick + k));
            hcanbus_sim::set_torques(values);
            for (int& v : values)
                v = v / 100;
            hcanbus_sim::set_currents(values);
        };

        // Views off: the sender, the error labels and the status road only.
        w.send_read_data_order_22_on();
        w.send_read_data_order_21_on();
        w.timer_worker_start->start();
        const LatencyFigures quiet = measure_latency(seconds, move_hand);

        // Both charts running with every series, shown in turn: the line tab,
        // then the overview tab. Starting the line chart restarts the sender
        // with the sliders; `with_sender` false stops it again.
        auto run_views = [&](bool with_sender) -> std::pair<LatencyFigures, LatencyFigures> {
            for (QCheckBox* box : w.ui->tab_3->findChildren<QCheckBox*>())
                box->setChecked(true);
            w.on_pushButton_start_bar_clicked();
            w.ui->pushButton_start_line->setEnabled(true);
            w.on_pushButton_start_line_clicked();
            if (!with_sender)
                emit w.stopFingerSignal();
            w.ui->tabWidget->setCurrentWidget(w.ui->tab_3);
            const LatencyFigures line = measure_latency(seconds, move_hand);
            w.ui->tabWidget->setCurrentWidget(w.ui->tab);
            const LatencyFigures bars = measure_latency(seconds, move_hand);
            w.on_pushButton_stop_line_clicked();
            w.on_pushButton_stop_bar_clicked();
            return {line, bars};
        };
        // The views alone, to tell their share of the latency from the sender's.
        const auto [line_alone, bar_alone] = run_views(false);
        const auto [line_shown, bar_shown] = run_views(true);
        emit w.stopFingerSignal();
        w.on_pushButton_disconnect_clicked();
        serve(300);

        std::printf("GUI latency, views off              p50 %6.3f ms  p99 %6.3f ms = %5.2f tick (%zu samples)\n",
                    quiet.p50, quiet.p99, quiet.p99 / 10.0, quiet.samples);
        std::printf("GUI latency, views alone, line shown p50 %6.3f ms  p99 %6.3f ms = %5.2f tick\n",
                    line_alone.p50, line_alone.p99, line_alone.p99 / 10.0);
        std::printf("GUI latency, views alone, bars shown p50 %6.3f ms  p99 %6.3f ms = %5.2f tick\n",
                    bar_alone.p50, bar_alone.p99, bar_alone.p99 / 10.0);
        std::printf("GUI latency, views on, line shown   p50 %6.3f ms  p99 %6.3f ms = %5.2f tick (target <= 0.5)\n",
                    line_shown.p50, line_shown.p99, line_shown.p99 / 10.0);
        std::printf("GUI latency, views on, bars shown   p50 %6.3f ms  p99 %6.3f ms = %5.2f tick (target <= 0.5)\n",
                    bar_shown.p50, bar_shown.p99, bar_shown.p99 / 10.0);
        state.counters["p99_off_ticks"] = quiet.p99 / 10.0;
        state.counters["p99_line_ticks"] = line_shown.p99 / 10.0;
        state.counters["p99_bar_ticks"] = bar_shown.p99 / 10.0;
        state.counters["target_max_ticks"] = 0.5;
        CAN_CloseDevice(0);
    }
}

void BM_TooltipStorm(benchmark::State& state)
{
    open_adapter();
    Velk_ui_mainwindow w;
    show_full_line_chart(w);
    w.ui->pushButton_start_line->setEnabled(true);
    w.on_pushButton_start_line_clicked();
    w.timer_line->start(24 * 3600 * 1000);
    emit w.stopFingerSignal();
    for (int i = 0; i < 20; ++i) {
        vary_store(w, i);
        w.timeout_line();
    }
    serve(50);
    ChartView* view = w.line_chart_view;
    QWidget* viewport = view->viewport();
    const QRect area = viewport->rect();
    QElapsedTimer clock;
    qint64 search_ns = 0;
    int found = 0;
    qint64 moves = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // A sweep over the plot, so some moves land on lines and most do not.
            const QPoint pos(area.left() + (i * 7919) % area.width(), area.top() + (i * 104729) % area.height());
            QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            clock.start();
            QCoreApplication::sendEvent(viewport, &move);
            search_ns += clock.nsecsElapsed();
            const QPointF c = w.line_chart->mapToValue(w.line_chart->mapFromScene(view->mapToScene(pos)));
            found += hover_tooltip_text(view->hover_lines(), c).has_value() ? 1 : 0;
            ++moves;
        }
        serve(1);
    }
    const double per_move_ms = search_ns / double(moves) / 1e6;
    state.counters["moves"] = double(moves);
    state.counters["moves_near_a_line"] = double(found);
    state.counters["ratio_to_frame"] = per_move_ms / 16.0;
    state.counters["target_max_ratio"] = 0.1;
    print_ratio("mouse move with tooltip search", per_move_ms, 16, 0.1);
    w.timer_line->stop();
    CAN_CloseDevice(0);
}
}

BENCHMARK(BM_LineChartRefresh)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarChartRefresh)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TooltipStorm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiLatencyWithViews)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return run_gui_benchmarks(argc, argv);
}
