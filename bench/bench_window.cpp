// Cost of building and first showing the main window, beside a bare
// QMainWindow holding the same form alone, measured in one benchmark after a
// warm-up (fonts, style and chart plugins load on first use), the two
// alternating so that both see the same machine. Target: the window costs at
// most twice the bare form.
//
// What the window's build consists of, each part per window and as a share
// of the whole, and which one dominates:
//   - the form's set-up (the generated setupUi on a bare window);
//   - the style sheet: setting the window's sheet on the bare form, and what
//     it adds to the first show;
//   - the window's own construction work beyond the styled form (tables,
//     charts, timers, threads and workers, connections);
//   - the rest of the first show (layout and first paint of those).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_targets.h"
#include "gui_bench_main.h"
#include "ui_velk_ui_mainwindow.h"
#include "velk_ui_mainwindow.h"

namespace {

struct BuildTimes {
    double construct_ns = 0;
    double show_ns = 0;
};

void show_and_settle(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents();
}

// A bare window with the form, and the window's style sheet when given.
BuildTimes build_bare_form(const QString* style_sheet)
{
    QElapsedTimer clock;
    BuildTimes t;
    clock.start();
    auto* window = new QMainWindow;
    Ui::Velk_ui_mainwindow ui;
    ui.setupUi(window);
    if (style_sheet != nullptr)
        window->setStyleSheet(*style_sheet);
    t.construct_ns = double(clock.nsecsElapsed());
    clock.restart();
    show_and_settle(window);
    t.show_ns = double(clock.nsecsElapsed());
    delete window;
    return t;
}

// The main window; its teardown is not measured.
BuildTimes build_main_window(QString* style_sheet = nullptr)
{
    QElapsedTimer clock;
    BuildTimes t;
    clock.start();
    auto* window = new Velk_ui_mainwindow;
    t.construct_ns = double(clock.nsecsElapsed());
    clock.restart();
    show_and_settle(window);
    t.show_ns = double(clock.nsecsElapsed());
    if (style_sheet != nullptr)
        *style_sheet = window->styleSheet();
    delete window;
    return t;
}

void add(BuildTimes* sum, const BuildTimes& t)
{
    sum->construct_ns += t.construct_ns;
    sum->show_ns += t.show_ns;
}

void BM_WindowAgainstBareForm(benchmark::State& state)
{
    QString style_sheet;
    build_main_window(&style_sheet);
    build_bare_form(nullptr);
    build_bare_form(&style_sheet);

    BuildTimes bare, styled, window;
    int64_t rounds = 0;
    for (auto _ : state) {
        add(&bare, build_bare_form(nullptr));
        add(&styled, build_bare_form(&style_sheet));
        add(&window, build_main_window());
        ++rounds;
    }
    const double n = double(rounds);
    const double bare_ms = (bare.construct_ns + bare.show_ns) / n / 1e6;
    const double window_ms = (window.construct_ns + window.show_ns) / n / 1e6;

    report_figure(state, "bare_form_ms", bare_ms, "the form alone on a QMainWindow, built and shown");
    report_figure(state, "main_window_ms", window_ms, "the main window, built and shown");
    report_figure(state, "window_per_bare_form", window_ms / bare_ms, Bound::at_most, 2.0,
                  "main window / bare form, same run");

    const std::vector<std::pair<std::string, double>> parts = {
        {"form_setup_ms", bare.construct_ns / n / 1e6},
        {"style_sheet_ms", (styled.construct_ns - bare.construct_ns + styled.show_ns - bare.show_ns) / n / 1e6},
        {"window_own_construction_ms", (window.construct_ns - styled.construct_ns) / n / 1e6},
        {"rest_of_first_show_ms", (window.show_ns - styled.show_ns) / n / 1e6},
    };
    size_t dominant = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        char share[64];
        std::snprintf(share, sizeof share, "%.0f %% of the main window's build and first show",
                      100.0 * parts[i].second / window_ms);
        report_figure(state, parts[i].first, parts[i].second, share);
        if (parts[i].second > parts[dominant].second)
            dominant = i;
    }
    report_figure(state, "dominant_share", parts[dominant].second / window_ms,
                  "share of the largest part: " + parts[dominant].first);
}

} // namespace

BENCHMARK(BM_WindowAgainstBareForm)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv)
{
    return run_gui_benchmarks(argc, argv);
}
