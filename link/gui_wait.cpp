// The GUI-thread waits: they keep serving events and end early on the e-stop
// flag, a run's own wait also once the run is stopped.
#include "velk_ui_mainwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace {

// Serves events for ms, ending early once ends_early() holds.
template <typename EndsEarly>
void serve_events_for(double ms, EndsEarly ends_early)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (ms > static_cast<double>(elapsed.elapsed())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::usleep(100);
        if (ends_early())
            return;
    }
}

} // namespace

void Velk_ui_mainwindow::delay_ms(double ms)
{
    if (wait_handler) {
        wait_handler(ms);
        return;
    }
    serve_events_for(ms, [this] { return scram_stop_flag; });
}

void Velk_ui_mainwindow::run_delay_ms(double ms)
{
    // Not delay_ms itself: recover and the other code that runs inside a
    // stopped run's wait keep their own gaps.
    if (wait_handler) {
        wait_handler(ms);
        return;
    }
    serve_events_for(ms, [this] { return motion_run_stopped(); });
}

void Velk_ui_mainwindow::serve_events_once()
{
    if (wait_handler) {
        wait_handler(0);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
