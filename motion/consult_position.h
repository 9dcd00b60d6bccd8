// The timed goal sender: keeps the joint vector last commanded in force by
// resending it every 10 ms as the all-joint goal frame, each time followed by
// one sensor request to each of the five fingertips.
//
// It lives in the GUI thread and is driven only through onStart and onStop.
// It never looks at the emergency-stop flag: once started it goes on sending
// until onStop.
//
// Each fingertip request has at least 1 ms of quiet on the bus before and
// after it, so a tick spans 10 ms of spacing. The sender does not sleep
// through that spacing: a tick sends what is due and returns to the event
// loop, and a one-shot wake-up set to the moment its spacing has passed,
// measured from the frame sent before it, brings the next request. The tick's
// six spacings follow one another, so a wake-up must come at its moment: a
// millisecond timer would come late by a part of a millisecond each time
// (more when something else wakes the event loop meanwhile), and the tick
// would grow by the sum. Sleeping would hold the
// GUI thread for the whole of every tick while the resend runs, which is
// nearly always: clicks, repaints, chart refreshes and the status slots would
// all queue behind the sleeps. A tick that falls due while the previous one
// is still spacing its requests starts as soon as that one's last quiet
// millisecond has passed, so the frames of two ticks never mix and the bus
// sees the same order and cadence as with sleeps. A stop cancels the
// requests still pending; a stop that comes in the quiet millisecond after a
// request waits out the rest of it, so the frames the stopping slot sends
// next keep their distance too.
//
// Because the spacing now returns to the event loop, a frame another slot
// sends while a tick is spacing its requests can fall between two of them;
// the sequences that send frames of their own stop the sender first.
#ifndef CONSULT_POSITION_H
#define CONSULT_POSITION_H

#include <QObject>
#include <QVector>
#include <QtGlobal>

#include <chrono>

#include "hcanbus.h"

class DueTimeWake;
class QTimer;

class consult_position : public QObject
{
    Q_OBJECT

public:
    explicit consult_position(QObject* parent = nullptr);
    ~consult_position() override;

    // Builds the all-joint goal frame of `position` with `id` and the low byte
    // of `frame_type` and transmits it. Sends nothing when the middle-pair
    // rule holds or the vector has not twelve values. Records nothing.
    void send_goal_position_frame(QVector<int> position, DWORD id, DWORD frame_type);
    // Transmits one fingertip request (length code 8, zero payload). The
    // quiet time around it is kept by the tick that calls it.
    void send_request_frame(DWORD id, quint8 frame_type);
    // Whether the resend runs, and the vector it resends (or resent last).
    bool running() const;
    QVector<int> goal_position() const { return goalPosition; }

signals:
    void started();
    void stopped();

public slots:
    // Takes the vector, the goal-frame ID and the frame type, replacing the
    // stored ones; starts the 10 ms timer if it is not running. A running
    // timer keeps its phase and sends the new values from its next tick; the
    // requests still pending in the current tick keep its frame type.
    void onStart(QVector<int> goalPosition, DWORD all_motor_control_id, DWORD canfd_mode);
    // Stops the timer if it runs and cancels the requests still pending in
    // the current tick, after the quiet time of the request just sent (at
    // most 1 ms); the stored values stay.
    void onStop();
    // One tick: the goal frame (when there is a vector), then the five
    // fingertip requests, thumb to little, each with its quiet time.
    void sendFingerCommand();

private:
    using Clock = std::chrono::steady_clock;

    QTimer* timer = nullptr;
    QVector<int> goalPosition;
    DWORD all_motor_control_id = 0;
    DWORD canfd_mode = 0;

public:
    // Fingertip request IDs, thumb to little. They keep device ID 1.
    DWORD finger_request_id_1;
    DWORD finger_request_id_2;
    DWORD finger_request_id_3;
    DWORD finger_request_id_4;
    DWORD finger_request_id_5;

private:
    // Sends the tick's goal frame and schedules its first request.
    void begin_tick();
    // Sends whatever of the current tick is due now and schedules the rest.
    void run_due_steps();
    void cancel_tick();

    // The tick in progress: the next of its steps (the five requests, then
    // the quiet time after the last one) and the earliest moment it may go.
    static constexpr int no_tick = -1;
    static constexpr int after_last_request = 5;
    int tick_step = no_tick;
    quint8 tick_frame_type = 0;
    Clock::time_point step_due;
    Clock::time_point last_request_sent;
    // A tick fell due while the current one was still in progress.
    bool tick_deferred = false;
    DueTimeWake* step_wake = nullptr;
};

#endif
