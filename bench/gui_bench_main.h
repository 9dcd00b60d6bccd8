// The main() of the benchmarks that build the window: a headless Qt
// application, the meta types, and no forced self-end when a window goes.
#ifndef GUI_BENCH_MAIN_H
#define GUI_BENCH_MAIN_H

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

#include "app/meta_types.h"
#include "velk_ui_mainwindow.h"

// The offscreen platform warns about every window it shows; the benchmarks'
// tables drown in it.
inline QtMessageHandler& previous_message_handler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void quiet_offscreen_warnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (previous_message_handler() != nullptr)
        previous_message_handler()(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The application of a benchmark that builds the window, for the length of
// main(): offscreen unless a platform is asked for, the meta types
// registered, and a window that goes does not end the program.
class HeadlessGuiApp
{
public:
    HeadlessGuiApp(int& argc, char** argv) : app_(prepared(argc), argv)
    {
        register_meta_types();
        Velk_ui_mainwindow::set_self_end_handler([] {});
    }

private:
    static int& prepared(int& argc)
    {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        previous_message_handler() = qInstallMessageHandler(quiet_offscreen_warnings);
        return argc;
    }

    QApplication app_;
};

inline int run_gui_benchmarks(int argc, char** argv)
{
    HeadlessGuiApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif
