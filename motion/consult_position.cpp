/*
 * Sends a goal frame and five fingertip requests per tick as a small state machine on the event
 * loop. A timer timeout enters through sendFingerCommand, begin_tick sends the goal, and
 * run_due_steps then advances tick_step, re-entered by step_wake whenever step_due lies ahead.
 * tick_step doubles as the busy mark: while it is not no_tick, a new timeout is only remembered.
 */
#include "motion/consult_position.h"

#include <QTimer>

#include <thread>

#include "link/can_frame.h"
#include "link/can_ids.h"
#include "link/joint_coupling.h"
#include "motion/due_time_wake.h"

namespace {
// Quiet time on the bus on each side of a fingertip request.
constexpr std::chrono::milliseconds request_quiet{1};
} // namespace

consult_position::consult_position(QObject* parent)
    : QObject(parent),
      finger_request_id_1(default_finger_request_id(1)),
      finger_request_id_2(default_finger_request_id(2)),
      finger_request_id_3(default_finger_request_id(3)),
      finger_request_id_4(default_finger_request_id(4)),
      finger_request_id_5(default_finger_request_id(5))
{
    step_wake = new DueTimeWake(
        [this] {
            // Ignores a wake-up that arrives with no tick in progress, since no_tick (-1) would
            // otherwise index the request IDs.
            if (tick_step != no_tick)
                run_due_steps();
        },
        this);
    timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, &consult_position::sendFingerCommand);
}

consult_position::~consult_position() = default;

void consult_position::onStart(QVector<int> goalPosition, DWORD all_motor_control_id, DWORD canfd_mode)
{
    this->goalPosition = goalPosition;
    this->all_motor_control_id = all_motor_control_id;
    this->canfd_mode = canfd_mode;
    if (!timer->isActive()) {
        timer->start();
        emit started();
    }
}

void consult_position::onStop()
{
    // Returns at once when that moment has passed, as when only the goal frame of this tick has
    // gone out.
    if (tick_step != no_tick)
        std::this_thread::sleep_until(last_request_sent + request_quiet);
    cancel_tick();
    if (timer->isActive()) {
        timer->stop();
        emit stopped();
    }
}

bool consult_position::running() const
{
    return timer->isActive();
}

void consult_position::sendFingerCommand()
{
    // One flag, not a count: several timeouts during one tick lead to a single follow-up tick.
    if (tick_step != no_tick) {
        tick_deferred = true;
        return;
    }
    begin_tick();
}

void consult_position::begin_tick()
{
    tick_deferred = false;
    // With no vector stored, the tick still sends its five requests.
    if (!goalPosition.isEmpty())
        send_goal_position_frame(goalPosition, all_motor_control_id, canfd_mode);
    tick_frame_type = static_cast<quint8>(canfd_mode & 0xFFu);
    tick_step = 0;
    step_due = Clock::now() + request_quiet;
    run_due_steps();
}

void consult_position::run_due_steps()
{
    const DWORD request_ids[5] = {finger_request_id_1, finger_request_id_2, finger_request_id_3,
                                  finger_request_id_4, finger_request_id_5};
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now < step_due) {
            step_wake->wake_at(step_due);
            return;
        }
        if (tick_step == after_last_request) {
            // Cleared first, so that without a deferred tick the next timeout finds the sender
            // idle.
            tick_step = no_tick;
            if (tick_deferred)
                begin_tick();
            return;
        }
        send_request_frame(request_ids[tick_step], tick_frame_type);
        // Taken after the send, so a late wake-up shifts the later requests instead of shortening
        // their spacing.
        last_request_sent = Clock::now();
        // The quiet time after this request, then the one before the next.
        const bool last = tick_step == after_last_request - 1;
        // With the goal frame at 0 ms, requests go at 1, 3, 5, 7 and 9 ms and the tick ends at 10
        // ms.
        step_due = last_request_sent + (last ? request_quiet : 2 * request_quiet);
        ++tick_step;
    }
}

void consult_position::cancel_tick()
{
    step_wake->cancel();
    tick_step = no_tick;
    tick_deferred = false;
}

void consult_position::send_goal_position_frame(QVector<int> position, DWORD id, DWORD frame_type)
{
    CanFD_Msg frame;
    if (build_goal_frame(position, id, frame_type, &frame))
        transmit_frame(frame);
}

void consult_position::send_request_frame(DWORD id, quint8 frame_type)
{
    transmit_frame(make_canfd_frame(id, frame_type, dlc_8_bytes));
}
