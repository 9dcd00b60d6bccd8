// Cost of building and first showing the main window, beside a bare
// QMainWindow holding the same form alone. The window's own construction work
// (charts, timers, threads, wiring) should cost no more than the form itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>

#include "app/meta_types.h"
#include "ui_velk_ui_mainwindow.h"
#include "velk_ui_mainwindow.h"
#include "gui_bench_main.h"

namespace {
double bare_form_ns = 0;

void BM_BareFormWindow(benchmark::State& state)
{
    QElapsedTimer clock;
    qint64 total = 0;
    for (auto _ : state) {
        clock.start();
        auto* window = new QMainWindow;
        Ui::Velk_ui_mainwindow ui;
        ui.setupUi(window);
        window->show();
        QCoreApplication::processEvents();
        total += clock.nsecsElapsed();
        delete window;
    }
    bare_form_ns = static_cast<double>(total) / state.iterations();
}

void BM_MainWindow(benchmark::State& state)
{
    QElapsedTimer clock;
    qint64 total = 0;
    for (auto _ : state) {
        clock.start();
        auto* window = new Velk_ui_mainwindow;
        window->show();
        QCoreApplication::processEvents();
        total += clock.nsecsElapsed();
        delete window; // teardown is not part of what is measured
    }
    const double window_ns = static_cast<double>(total) / state.iterations();
    if (bare_form_ns > 0)
        state.counters["ratio_to_bare_form"] = window_ns / bare_form_ns;
    state.counters["target_max_ratio"] = 2.0;
}
}

BENCHMARK(BM_BareFormWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return run_gui_benchmarks(argc, argv);
}
