// The simulated hand on the far side of the adapter: twelve motors that move
// toward their goals and report current, torque and temperature that follow
// the motion (sim_telemetry.h), five fingertip sensors, identity records, status
// reporting on its own thread, an e-stop latch, and the commands of the
// tool's protocol. It answers only frames carrying its own device ID and
// never sends the tool's frames back.
#ifndef HCANBUS_SIM_HAND_H
#define HCANBUS_SIM_HAND_H

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "adapter.h"
#include "hcanbus.h"
#include "hcanbus_sim.h"
#include "sim_bootloader.h"
#include "sim_telemetry.h"

namespace hcanbus {

class SimHand : public BusPeer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int motors = hcanbus_sim::motor_count;
    static constexpr int fingers = hcanbus_sim::finger_count;
    static constexpr int stroke = 2000;
    // A full stroke takes half a second.
    static constexpr double units_per_second = 4000.0;
    // One round of reports: positions, temperatures, currents, torques and
    // the twelve error codes.
    static constexpr int frames_per_round = 4 + motors;

    explicit SimHand(Adapter& adapter);
    ~SimHand() override;
    SimHand(const SimHand&) = delete;
    SimHand& operator=(const SimHand&) = delete;

    void frame_from_tool(const CanFD_Msg& frame) override;

    // Test controls (hcanbus_sim.h).
    void reset();
    hcanbus_sim::HandState state();
    void set_device_id(int device_id);
    void set_error_code(int motor, int code);
    void set_error_codes(const std::array<int, motors>& codes);
    void set_positions(const std::array<int, motors>& positions);
    void set_temperatures(const std::array<int, motors>& values);
    void set_currents(const std::array<int, motors>& values);
    void set_torques(const std::array<int, motors>& values);
    void set_fingertip(int finger, const hcanbus_sim::Fingertip& quad);
    void set_company_record(const std::array<uint8_t, 48>& record);
    void set_device_record(const std::array<uint8_t, 5>& record);
    void set_silenced(bool silenced);
    void set_stuck(bool stuck);
    void set_report_period_us(int64_t period_us);
    SimBootloader& bootloader() { return bootloader_; }

private:
    void power_on_locked();
    // Brings positions and telemetry up to `now`.
    void advance_locked(Clock::time_point now);
    void step_locked(double seconds, bool frozen);
    void send_locked(const CanFD_Msg* frames, size_t count);
    CanFD_Msg report_frame(unsigned node, unsigned command, int length) const;

    // Commands, each with the frame's payload (zero past its length).
    void set_all_goals_locked(const uint8_t* data, int length);
    void set_motor_goal_locked(int motor, const uint8_t* data, int length);
    void set_modes_locked(const uint8_t* data, int length);
    void set_speeds_locked(const uint8_t* data, int length);
    void zero_calibration_locked(int motor, bool fist, const uint8_t* data, int length);
    void reporting_switch_locked(const uint8_t* data, int length);
    void estop_locked(const uint8_t* data, int length);
    void reset_errors_locked();
    void reply_fingertip_locked(int finger);
    void reply_company_locked();
    void reply_device_locked();
    // Firmware-update exchange (commands 0xF0, 0xF1), answered by the bootloader.
    void update_frame_locked(const CanFD_Msg& frame);

    // Status reports.
    void report_loop();
    Clock::time_point slot_due_locked(uint64_t slot) const;
    CanFD_Msg report_slot_locked(int slot);

    Adapter& adapter_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;

    int device_id_ = 1;
    bool silenced_ = false;
    bool stuck_ = false;
    bool estop_ = false;
    std::array<double, motors> position_{};
    std::array<int, motors> goal_{};
    Clock::time_point moved_at_;
    // What the motors report: the telemetry model's values, or those a test
    // fixed, which then stay until reset.
    std::array<MotorTelemetry, motors> telemetry_{};
    std::array<int, motors> temperature_{};
    std::array<int, motors> current_{};
    std::array<int, motors> torque_{};
    bool temperatures_fixed_ = false;
    bool currents_fixed_ = false;
    bool torques_fixed_ = false;
    std::array<int, motors> error_{};
    std::array<hcanbus_sim::Fingertip, fingers> fingertip_{};
    std::array<uint8_t, 48> company_{};
    std::array<uint8_t, 5> device_{};
    std::array<int, motors> mode_{};
    std::array<int, motors> speed_{};
    std::array<int64_t, motors> zero_open_{};
    std::array<int64_t, motors> zero_fist_{};
    std::array<int, motors> zero_open_frames_{};
    std::array<int, motors> zero_fist_frames_{};
    int mode_frames_ = 0;
    int speed_frames_ = 0;
    int error_resets_ = 0;

    bool reporting_ = false;
    std::chrono::nanoseconds period_{std::chrono::milliseconds(20)};
    Clock::time_point rounds_start_;
    uint64_t next_slot_ = 0;
    std::vector<CanFD_Msg> batch_;

    std::vector<CanFD_Msg> update_replies_;
    SimBootloader bootloader_{[this](const CanFD_Msg& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        send_locked(&f, 1);
    }};

    std::thread reporter_;
};

} // namespace hcanbus

#endif
