// GUI-thread latency: an event posted to the GUI thread, timed until it is
// handled. Post from a timer (or another thread) while the load runs, then
// read the percentiles.
#ifndef GUI_LATENCY_PROBE_H
#define GUI_LATENCY_PROBE_H

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <vector>

class GuiLatencyProbe : public QObject
{
public:
    std::vector<double> latencies_ms;
    QElapsedTimer clock;

    GuiLatencyProbe() { clock.start(); }

    void post() { QCoreApplication::postEvent(this, new Probe(clock.nsecsElapsed())); }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        const auto* p = static_cast<Probe*>(e);
        latencies_ms.push_back((clock.nsecsElapsed() - p->posted_ns) / 1e6);
        return true;
    }

private:
    struct Probe : QEvent {
        qint64 posted_ns;
        explicit Probe(qint64 t) : QEvent(QEvent::User), posted_ns(t) {}
    };
};

inline double latency_percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

#endif
