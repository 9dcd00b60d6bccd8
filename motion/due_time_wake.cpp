#include "motion/due_time_wake.h"

#include <QSocketNotifier>
#include <QTimerEvent>

#include <utility>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#endif

DueTimeWake::DueTimeWake(std::function<void()> due, QObject* parent) : QObject(parent), due_(std::move(due))
{
#ifdef Q_OS_LINUX
    // The steady clock is CLOCK_MONOTONIC, the clock of the timer file.
    timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer_fd_ >= 0) {
        notifier_ = new QSocketNotifier(timer_fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            if (::read(timer_fd_, &expirations, sizeof expirations) == ssize_t(sizeof expirations))
                fire();
        });
    }
#endif
}

DueTimeWake::~DueTimeWake()
{
#ifdef Q_OS_LINUX
    delete notifier_;
    if (timer_fd_ >= 0)
        ::close(timer_fd_);
#endif
}

void DueTimeWake::wake_at(Clock::time_point at)
{
#ifdef Q_OS_LINUX
    if (timer_fd_ >= 0) {
        const auto since_boot = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
        itimerspec due{};
        // A zero value would disarm the timer file rather than fire it.
        due.it_value.tv_sec = time_t(since_boot / 1000000000);
        due.it_value.tv_nsec = long(since_boot % 1000000000);
        if (due.it_value.tv_sec == 0 && due.it_value.tv_nsec == 0)
            due.it_value.tv_nsec = 1;
        timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &due, nullptr);
        return;
    }
#endif
    // Whole milliseconds, rounded up: a precise timer never fires before its
    // interval has passed.
    const Clock::time_point now = Clock::now();
    const auto wait = at > now ? std::chrono::ceil<std::chrono::milliseconds>(at - now) : std::chrono::milliseconds(0);
    fallback_.start(int(wait.count()), Qt::PreciseTimer, this);
}

void DueTimeWake::cancel()
{
#ifdef Q_OS_LINUX
    if (timer_fd_ >= 0) {
        const itimerspec disarmed{};
        timerfd_settime(timer_fd_, 0, &disarmed, nullptr);
        // An expiry not yet read would still wake the loop.
        std::uint64_t expirations = 0;
        while (::read(timer_fd_, &expirations, sizeof expirations) > 0) {
        }
    }
#endif
    fallback_.stop();
}

void DueTimeWake::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != fallback_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    fallback_.stop();
    fire();
}

void DueTimeWake::fire()
{
    due_();
}
