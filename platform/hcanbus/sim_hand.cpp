/*
 * Models a robot hand on a CAN bus: command frames from the tool change its state, and replies and
 * periodic status reports go back through the adapter. Motion is computed on demand: the model
 * keeps the time it was last brought up to date, and code that changes what drives the motors must
 * first advance it to the present. One mutex guards the state shared by frame dispatch, the test
 * controls and the reporting thread, and methods ending in `_locked` expect it to be held. The
 * reporting thread sleeps until the next slot of a fixed schedule is due, then sends the slots
 * that are due in one batch. Firmware-update frames pass to the bootloader, which is entered with
 * the hand's mutex held and takes its own lock inside it.
 */
#include "sim_hand.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame_codec.h"

namespace hcanbus {

namespace {

// Command codes of the protocol.
enum : unsigned {
    cmd_company = 0x01,
    cmd_device = 0x02,
    cmd_fingertip = 0x05,
    cmd_estop = 0x09,
    cmd_mode = 0x10,
    cmd_torques = 0x11,
    cmd_speed = 0x12,
    cmd_goals = 0x13,
    cmd_error = 0x20,
    cmd_temperatures = 0x21,
    cmd_currents = 0x22,
    cmd_zero_open = 0x30,
    cmd_zero_fist = 0x31,
    cmd_firmware_data = 0xF0,
    cmd_update_step = 0xF1,
};

// Reporting switches are commands 0x22 and 0x21, the same codes the
// temperature and current reports use.
constexpr unsigned cmd_switch_22 = cmd_currents;
constexpr unsigned cmd_switch_21 = cmd_temperatures;

constexpr int slot_payload = 24; // twelve u16 values
constexpr int fingertip_payload = 32;
// Caps what one pass of the reporting thread collects: 4096 frames are 256 rounds of 16. The
// constructor reserves this much, so filling the batch does not reallocate.
constexpr int max_batch = 4096;

// Steps of the telemetry model: while a motor moves, and at rest.
constexpr double moving_step_s = 0.01;
constexpr double resting_step_s = 0.25;

// Motors 5 and 6 swing and rotate the thumb; every other motor bends a finger.
bool closes_a_finger(int motor) { return motor != 5 && motor != 6; }

// Takes 64 bits so that a goal from an eight-byte payload is clamped before it is narrowed to int:
// -5 becomes 0 and 70000 becomes 2000.
int clamp_goal(int64_t v) { return int(std::min<int64_t>(std::max<int64_t>(v, 0), SimHand::stroke)); }

std::array<uint8_t, 48> default_company_record()
{
    std::array<uint8_t, 48> r{};
    // Identity text: model in characters 0..11, serial in 16..28.
    const char text[] = "SIMHAND-R12A    SN-0000000001";
    // The text is 29 characters, so it fills bytes 0..28; leaving out the terminator keeps the
    // copy to the text itself.
    std::memcpy(r.data(), text, sizeof text - 1);
    r[30] = 1; // hardware 1.0.0.0
    r[34] = 1; // software 1.0.0, no RC
    // Low byte first: 0x5DC0 is 24000.
    r[38] = 0xC0; // 24000 mV
    r[39] = 0x5D;
    r[40] = 12; // active degrees of freedom
    return r;
}

} // namespace

// Power-on runs without the lock because the reporting thread does not exist yet; that thread must
// start last, once the state it reads is set.
SimHand::SimHand(Adapter& adapter) : adapter_(adapter)
{
    batch_.reserve(max_batch);
    power_on_locked();
    reporter_ = std::thread([this] { report_loop(); });
}

SimHand::~SimHand()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the reporting thread cannot check the flag, miss the
        // notification and then sleep for good. The join must finish before the members the thread
        // uses are destroyed.
        quit_ = true;
    }
    wake_.notify_all();
    if (reporter_.joinable())
        reporter_.join();
}

void SimHand::power_on_locked()
{
    device_id_ = 1;
    silenced_ = false;
    stuck_ = false;
    estop_ = false;
    position_.fill(0.0);
    goal_.fill(0);
    // Time before power-on must not count as motion in the next advance.
    moved_at_ = Clock::now();
    for (MotorTelemetry& t : telemetry_)
        t.reset();
    temperatures_fixed_ = false;
    currents_fixed_ = false;
    torques_fixed_ = false;
    // The telemetry was reset just above, all motors alike, so the first motor's values serve for
    // all twelve.
    temperature_.fill(telemetry_[0].temperature());
    current_.fill(telemetry_[0].current());
    torque_.fill(telemetry_[0].torque());
    error_.fill(0);
    fingertip_.fill({1, 0, 0, 0});
    company_ = default_company_record();
    // Device ID 1; arbitration 1 Mbit/s at 80 %, data 5 Mbit/s at 75 %.
    device_ = {1, 2, 1, 3, 0};
    // -1 means that no frame has set a value yet; received modes are single bytes and speeds
    // unsigned 16-bit values, so neither can be mistaken for it.
    mode_.fill(-1);
    speed_.fill(-1);
    zero_open_.fill(0);
    zero_fist_.fill(0);
    zero_open_frames_.fill(0);
    zero_fist_frames_.fill(0);
    mode_frames_ = 0;
    speed_frames_ = 0;
    error_resets_ = 0;
    reporting_ = false;
    period_ = std::chrono::milliseconds(20);
    next_slot_ = 0;
}

// Call this before changing a goal, the stuck flag or the e-stop latch, or the time already passed
// is replayed under the new setting. For a hand last advanced 100 ms ago, a goal of 2000 stored
// without it would make the motor jump 400 units at the next advance.
void SimHand::advance_locked(Clock::time_point now)
{
    // Also the usual way out when a late batch holds several rounds: they share one `now`, so only
    // the first of them moves the model.
    if (now <= moved_at_)
        return;
    double seconds = std::chrono::duration<double>(now - moved_at_).count();
    moved_at_ = now;
    const bool frozen = stuck_ || estop_;
    // Short steps while a motor moves, so a move that ends inside the span
    // counts as motion for just its part of it; longer ones at rest.
    while (seconds > 0.0) {
        bool moving = false;
        // Comparing doubles exactly works here because step_locked ends a move on the goal itself.
        // From 0 to a goal of 200, a span of 1 s takes five steps of 0.01 s at 40 units each, then
        // the remaining 0.95 s in resting steps.
        for (int k = 0; k < motors && !frozen; ++k)
            moving = moving || position_[size_t(k)] != double(goal_[size_t(k)]);
        const double h = std::min(seconds, moving ? moving_step_s : resting_step_s);
        step_locked(h, frozen);
        seconds -= h;
    }
    for (int k = 0; k < motors; ++k) {
        const MotorTelemetry& t = telemetry_[size_t(k)];
        // The telemetry model keeps stepping behind a fixed value; only the copy into the reported
        // arrays is held back.
        if (!temperatures_fixed_)
            temperature_[size_t(k)] = t.temperature();
        if (!currents_fixed_)
            current_[size_t(k)] = t.current();
        if (!torques_fixed_)
            torque_[size_t(k)] = t.torque();
    }
}

void SimHand::step_locked(double seconds, bool frozen)
{
    // The farthest a motor can travel in this step; the min and max below keep it from passing its
    // goal.
    const double step = seconds * units_per_second;
    for (int k = 0; k < motors; ++k) {
        const double goal = goal_[size_t(k)];
        double& p = position_[size_t(k)];
        const double before = p;
        if (!frozen) {
            if (p < goal)
                p = std::min(goal, p + step);
            else if (p > goal)
                p = std::max(goal, p - step);
        }
        // Fraction of full speed, 0 to 1. A move that ends inside the step counts for less: 10
        // units in 0.01 s, where 40 were possible, gives 0.25. The caller passes only spans above
        // zero, so the division is defined.
        const double speed = std::abs(p - before) / step;
        telemetry_[size_t(k)].step(seconds, speed, p, closes_a_finger(k + 1));
    }
}

void SimHand::send_locked(const CanFD_Msg* frames, size_t count)
{
    // Silence stops only the sending; commands still take effect and report slots still pass, so
    // no backlog bursts out when it ends. The adapter is called with the mutex held, so it must
    // not lead back into frame_from_tool on the same thread.
    if (!silenced_ && count > 0)
        adapter_.deliver(frames, count);
}

CanFD_Msg SimHand::report_frame(unsigned node, unsigned command, int length) const
{
    CanFD_Msg f;
    // Bytes a report does not fill go out as zero.
    std::memset(&f, 0, sizeof f);
    f.id = report_id(node, command, unsigned(device_id_));
    f.frame_type = 12;
    // The field holds a CAN FD length code, not a byte count: 64 bytes is code 15.
    f.dlc = length_to_dlc(length);
    f.extended = 1;
    return f;
}

void SimHand::frame_from_tool(const CanFD_Msg& frame)
{
    const uint32_t id = frame.id;
    if (!frame.extended || id_middle(id) != 0x01 || (id & 0x70u) != 0)
        return;
    const unsigned node = id_node(id);
    const unsigned command = id_command(id);
    // A negative length counts as empty, so the handlers' minimum-length checks reject it.
    const int length = std::max(dlc_to_length(frame.dlc), 0);
    const uint8_t* data = frame.data; // zero past its length (the adapter saw to it)

    std::lock_guard<std::mutex> lock(mutex_);
    // Compared under the lock because a test may change the device ID while frames arrive.
    if (id_device(id) != unsigned(device_id_))
        return;
    if (!id_from_tool(id)) {
        // The two information requests go out in the report form of the ID;
        // anything else in that form is a report, not a command.
        if (node == 0 && command == cmd_company)
            reply_company_locked();
        else if (node == 0 && command == cmd_device)
            reply_device_locked();
        return;
    }
    const bool motor_node = node >= 1 && node <= unsigned(motors);
    switch (command) {
    case cmd_goals:
        // The bootloader runs no motors.
        if ((node == 0 || motor_node) && bootloader_.ignores_goal_frame(frame))
            break;
        if (node == 0)
            set_all_goals_locked(data, length);
        else if (motor_node)
            set_motor_goal_locked(int(node), data, length);
        break;
    case cmd_mode:
        if (node == 0)
            set_modes_locked(data, length);
        break;
    case cmd_speed:
        if (node == 0)
            set_speeds_locked(data, length);
        break;
    case cmd_zero_open:
    case cmd_zero_fist:
        if (motor_node)
            zero_calibration_locked(int(node), command == cmd_zero_fist, data, length);
        break;
    // Either code switches the whole report round; there is no separate switch for currents and
    // temperatures.
    case cmd_switch_22:
    case cmd_switch_21:
        if (node == 0)
            reporting_switch_locked(data, length);
        break;
    case cmd_estop:
        if (node == 0)
            estop_locked(data, length);
        break;
    case cmd_error:
        if (node == 0)
            reset_errors_locked();
        break;
    case cmd_fingertip:
        if (node >= 1 && node <= unsigned(fingers))
            reply_fingertip_locked(int(node));
        break;
    case cmd_firmware_data:
    case cmd_update_step:
        update_frame_locked(frame);
        break;
    default:
        break;
    }
}

void SimHand::set_all_goals_locked(const uint8_t* data, int length)
{
    // Goals that arrive during an e-stop are dropped, not stored, so releasing it does not start a
    // move.
    if (length < slot_payload || estop_)
        return;
    advance_locked(Clock::now());
    for (int k = 0; k < motors; ++k)
        goal_[size_t(k)] = clamp_goal(get_u16(data + 2 * k));
}

void SimHand::set_motor_goal_locked(int motor, const uint8_t* data, int length)
{
    if (length < 8 || estop_)
        return;
    advance_locked(Clock::now());
    goal_[size_t(motor - 1)] = clamp_goal(get_i64(data));
}

void SimHand::set_modes_locked(const uint8_t* data, int length)
{
    if (length < motors)
        return;
    // Modes are kept only for state() to show; they do not affect the motion.
    for (int k = 0; k < motors; ++k)
        mode_[size_t(k)] = data[k];
    ++mode_frames_;
}

void SimHand::set_speeds_locked(const uint8_t* data, int length)
{
    if (length < slot_payload)
        return;
    // Recorded as sent and not applied: step_locked moves at units_per_second whatever speed was
    // set.
    for (int k = 0; k < motors; ++k)
        speed_[size_t(k)] = int(get_u16(data + 2 * k));
    ++speed_frames_;
}

void SimHand::zero_calibration_locked(int motor, bool fist, const uint8_t* data, int length)
{
    if (length < 8)
        return;
    const size_t k = size_t(motor - 1);
    // Stores the value and counts the frame for each motor; the position and its zero stay as they
    // were.
    if (fist) {
        zero_fist_[k] = get_i64(data);
        ++zero_fist_frames_[k];
    } else {
        zero_open_[k] = get_i64(data);
        ++zero_open_frames_[k];
    }
}

void SimHand::reporting_switch_locked(const uint8_t* data, int length)
{
    if (length < 8)
        return;
    const bool on = get_i64(data) != 0;
    // Repeating the current setting must not restart the schedule, which would cut the running
    // round short.
    if (on == reporting_)
        return;
    reporting_ = on;
    if (on) {
        // Slot 0 falls due at the start time itself, so the first report leaves at once.
        rounds_start_ = Clock::now();
        next_slot_ = 0;
    }
    // With reporting off, the thread waits without a timeout, so only a notification gets it
    // going.
    wake_.notify_all();
}

void SimHand::estop_locked(const uint8_t* data, int length)
{
    if (length < 1)
        return;
    // 1 latches and 0 releases; other values, and repeats of the current state, change nothing.
    if (data[0] == 1 && !estop_) {
        // Stop where the motors are and hold there.
        advance_locked(Clock::now());
        for (int k = 0; k < motors; ++k) {
            position_[size_t(k)] = std::round(position_[size_t(k)]);
            // The old goal is given up: a motor stopped at 812.4 holds at 812 and stays there
            // after release until a new goal comes.
            goal_[size_t(k)] = int(position_[size_t(k)]);
        }
        estop_ = true;
    } else if (data[0] == 0 && estop_) {
        advance_locked(Clock::now());
        estop_ = false;
    }
}

void SimHand::reset_errors_locked()
{
    error_.fill(0);
    ++error_resets_;
}

void SimHand::reply_fingertip_locked(int finger)
{
    const hcanbus_sim::Fingertip& q = fingertip_[size_t(finger - 1)];
    CanFD_Msg f = report_frame(unsigned(finger), cmd_fingertip, fingertip_payload);
    f.data[0] = uint8_t(q[0]);
    // Byte 0 holds the first value and bytes 19..24 the other three; the rest of the 32 bytes stay
    // zero. The finger number travels as the node.
    put_u16(f.data + 19, unsigned(q[1]));
    put_u16(f.data + 21, unsigned(q[2]));
    put_u16(f.data + 23, unsigned(q[3]));
    send_locked(&f, 1);
}

void SimHand::reply_company_locked()
{
    CanFD_Msg f = report_frame(0, cmd_company, int(company_.size()));
    std::memcpy(f.data, company_.data(), company_.size());
    send_locked(&f, 1);
}

void SimHand::reply_device_locked()
{
    CanFD_Msg f = report_frame(0, cmd_device, int(device_.size()));
    std::memcpy(f.data, device_.data(), device_.size());
    send_locked(&f, 1);
}

void SimHand::update_frame_locked(const CanFD_Msg& frame)
{
    // The bootloader appends to this reused buffer, so the last frame's replies must go first. It
    // may stay empty, and then nothing is sent. Delayed replies come through the callback given to
    // `bootloader_`, which takes the mutex itself.
    update_replies_.clear();
    bootloader_.frame(frame, unsigned(device_id_), update_replies_);
    send_locked(update_replies_.data(), update_replies_.size());
}

// --- status reports ---------------------------------------------------------

SimHand::Clock::time_point SimHand::slot_due_locked(uint64_t slot) const
{
    // Whole rounds and the slot within the round are computed apart, so rounding in the division
    // does not add up over rounds. With 20 ms and 16 slots, slot 35 is two rounds and three slots:
    // 40 + 3.75 = 43.75 ms after the start.
    const auto offset = std::chrono::nanoseconds(
        int64_t(slot / frames_per_round) * period_.count()
        + int64_t(slot % frames_per_round) * period_.count() / frames_per_round);
    return rounds_start_ + std::chrono::duration_cast<Clock::duration>(offset);
}

CanFD_Msg SimHand::report_slot_locked(int slot)
{
    const std::array<int, motors>* values = nullptr;
    unsigned command = 0;
    switch (slot) {
    case 0:
        command = cmd_goals;
        break;
    case 1:
        command = cmd_temperatures;
        values = &temperature_;
        break;
    case 2:
        command = cmd_currents;
        values = &current_;
        break;
    case 3:
        command = cmd_torques;
        values = &torque_;
        break;
    default: {
        // Slots 4..15 carry the error codes of motors 1..12, one frame each, with the motor as the
        // node.
        const int motor = slot - 3;
        CanFD_Msg f = report_frame(unsigned(motor), cmd_error, 8);
        put_u16(f.data, unsigned(error_[size_t(motor - 1)]));
        return f;
    }
    }
    CanFD_Msg f = report_frame(0, command, slot_payload);
    for (int k = 0; k < motors; ++k) {
        // No array is set for slot 0, which reports the rounded positions under the goal command's
        // code.
        const int v = values != nullptr ? (*values)[size_t(k)]
                                        : int(std::lround(position_[size_t(k)]));
        put_u16(f.data + 2 * k, unsigned(v));
    }
    return f;
}

void SimHand::report_loop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        if (!reporting_) {
            wake_.wait(lock);
            continue;
        }
        const auto due = slot_due_locked(next_slot_);
        auto now = Clock::now();
        if (due > now) {
            // May wake early when the switch, the period or the quit flag changes, so the loop
            // starts over and works out the due time afresh.
            wake_.wait_until(lock, due);
            continue;
        }
        batch_.clear();
        while (batch_.size() < size_t(max_batch) && slot_due_locked(next_slot_) <= now) {
            const int slot = int(next_slot_ % frames_per_round);
            // Each round begins by bringing the model up to now; its remaining slots report from
            // that state.
            if (slot == 0)
                advance_locked(now);
            batch_.push_back(report_slot_locked(slot));
            ++next_slot_;
        }
        // Far behind (a very short period): let the rounds that could not be
        // sent go and carry on from now.
        if (slot_due_locked(next_slot_) <= now) {
            const auto behind = std::chrono::duration_cast<std::chrono::nanoseconds>(now - rounds_start_);
            // At a period of 1 µs, 10 ms behind gives 10,000,000 * 16 / 1000 = 160,000 slots, so
            // sending resumes at 160,001. The max keeps the schedule from going back and repeating
            // slots. The period is above zero because set_report_period_us refuses anything else.
            const uint64_t slots = uint64_t(behind.count()) * frames_per_round / uint64_t(period_.count());
            next_slot_ = std::max(next_slot_, slots + 1);
        }
        send_locked(batch_.data(), batch_.size());
    }
}

// --- test controls ----------------------------------------------------------

void SimHand::reset()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        power_on_locked();
    }
    bootloader_.reset();
    // Reporting is now off; a thread waiting for its next slot wakes and returns to the idle wait.
    wake_.notify_all();
}

hcanbus_sim::HandState SimHand::state()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Makes the snapshot show the motion up to this call, even when reporting is off and nothing
    // else has advanced the model.
    advance_locked(Clock::now());
    hcanbus_sim::HandState s;
    s.device_id = device_id_;
    s.reporting = reporting_;
    s.estop_latched = estop_;
    s.silenced = silenced_;
    s.stuck = stuck_;
    s.goals = goal_;
    for (int k = 0; k < motors; ++k)
        s.positions[size_t(k)] = int(std::lround(position_[size_t(k)]));
    s.temperatures = temperature_;
    s.currents = current_;
    s.torques = torque_;
    s.error_codes = error_;
    s.fingertips = fingertip_;
    s.modes = mode_;
    s.speeds = speed_;
    s.zero_open_values = zero_open_;
    s.zero_fist_values = zero_fist_;
    s.zero_open_frames = zero_open_frames_;
    s.zero_fist_frames = zero_fist_frames_;
    s.mode_frames = mode_frames_;
    s.speed_frames = speed_frames_;
    s.error_resets = error_resets_;
    return s;
}

void SimHand::set_device_id(int device_id)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Keeps four bits, so 17 becomes 1. The identity record's first byte follows, so the record
    // and the frame IDs agree.
    device_id_ = device_id & 0x0F;
    device_[0] = uint8_t(device_id_);
}

void SimHand::set_error_code(int motor, int code)
{
    if (motor < 1 || motor > motors)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // The code stays in the reports until the tool resets the errors, a test sets another or the
    // hand is reset.
    error_[size_t(motor - 1)] = code;
}

void SimHand::set_error_codes(const std::array<int, motors>& codes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    error_ = codes;
}

void SimHand::set_positions(const std::array<int, motors>& positions)
{
    std::lock_guard<std::mutex> lock(mutex_);
    advance_locked(Clock::now());
    for (int k = 0; k < motors; ++k) {
        const int p = clamp_goal(positions[size_t(k)]);
        position_[size_t(k)] = p;
        // The goal moves along, or the motor would travel back to its old one. The jump itself
        // does not count as motion, since speed is measured only within a step.
        goal_[size_t(k)] = p;
    }
}

void SimHand::set_temperatures(const std::array<int, motors>& values)
{
    std::lock_guard<std::mutex> lock(mutex_);
    temperature_ = values;
    // From here on advance_locked leaves these values alone; only a reset clears the flag.
    // Currents and torques below work the same way.
    temperatures_fixed_ = true;
}

void SimHand::set_currents(const std::array<int, motors>& values)
{
    std::lock_guard<std::mutex> lock(mutex_);
    current_ = values;
    currents_fixed_ = true;
}

void SimHand::set_torques(const std::array<int, motors>& values)
{
    std::lock_guard<std::mutex> lock(mutex_);
    torque_ = values;
    torques_fixed_ = true;
}

void SimHand::set_fingertip(int finger, const hcanbus_sim::Fingertip& quad)
{
    if (finger < 1 || finger > fingers)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    fingertip_[size_t(finger - 1)] = quad;
}

void SimHand::set_company_record(const std::array<uint8_t, 48>& record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    company_ = record;
}

void SimHand::set_device_record(const std::array<uint8_t, 5>& record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Sent as given: frames still carry `device_id_`, whatever the record's first byte says.
    device_ = record;
}

void SimHand::set_silenced(bool silenced)
{
    std::lock_guard<std::mutex> lock(mutex_);
    silenced_ = silenced;
}

void SimHand::set_stuck(bool stuck)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Motion up to now is settled under the old flag. Unlike an e-stop, being stuck keeps the
    // goals and still accepts new ones, so the motors move on once it is cleared.
    advance_locked(Clock::now());
    stuck_ = stuck;
}

void SimHand::set_report_period_us(int64_t period_us)
{
    if (period_us <= 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        period_ = std::chrono::microseconds(period_us);
        // Due times follow from the slot number and the period, so the count must restart with a
        // new period. Slot 1600 is due after 2 s at 20 ms but after 0.1 s at 1 ms, which would
        // leave the schedule 1.9 s behind.
        rounds_start_ = Clock::now();
        next_slot_ = 0;
    }
    wake_.notify_all();
}

} // namespace hcanbus
