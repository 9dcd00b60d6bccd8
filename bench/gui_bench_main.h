// The main() of the benchmarks that build the window: a headless Qt
// application, the meta types, and no forced self-end when a window goes.
#ifndef GUI_BENCH_MAIN_H
#define GUI_BENCH_MAIN_H

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/meta_types.h"
#include "velk_ui_mainwindow.h"

inline int run_gui_benchmarks(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    register_meta_types();
    Velk_ui_mainwindow::set_self_end_handler([] {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif
