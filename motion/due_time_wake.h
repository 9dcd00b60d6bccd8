// A one-shot wake-up of the GUI thread's event loop at a moment on the
// steady clock, for spacing frames on the bus without sleeping.
//
// A Qt timer counts whole milliseconds from the moment it is started, and the
// event loop rounds the time left up to a whole millisecond each time it goes
// back to sleep, so a timer that is not the only thing waking the loop fires
// up to a millisecond late, and a chain of such waits adds up their lateness.
// On Linux the wake-up is a timer file set to the moment itself, which the
// event loop watches like any other file: it fires within microseconds of
// the moment whatever else the loop does. Elsewhere a precise Qt timer of the
// whole milliseconds left does the same, as well as it can.
#ifndef DUE_TIME_WAKE_H
#define DUE_TIME_WAKE_H

#include <QBasicTimer>
#include <QObject>

#include <chrono>
#include <functional>

class QSocketNotifier;

class DueTimeWake : public QObject
{
public:
    using Clock = std::chrono::steady_clock;

    // `due` is called in this object's thread when a set moment has come.
    DueTimeWake(std::function<void()> due, QObject* parent = nullptr);
    ~DueTimeWake() override;

    // Wakes once at `at` (or at once, for a moment that has passed),
    // replacing a wake-up set before.
    void wake_at(Clock::time_point at);
    void cancel();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void fire();

    std::function<void()> due_;
    int timer_fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QBasicTimer fallback_;
};

#endif
