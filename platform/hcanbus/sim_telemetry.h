// What one motor of the simulated hand reports besides its position: a
// current that rises while the motor moves and settles when it arrives, a
// torque that builds while a finger is closed on something and holds there,
// and a temperature that drifts up slowly under load and back down at rest.
// A plain model stepped through time by the hand; it has no clock of its own,
// so tests can run it through minutes in no time.
#ifndef HCANBUS_SIM_TELEMETRY_H
#define HCANBUS_SIM_TELEMETRY_H

#include <algorithm>
#include <cmath>

namespace hcanbus {

class MotorTelemetry {
public:
    static constexpr double ambient_celsius = 30.0;
    // Position 0 is closed, 2000 open; a finger meets the object it closes on
    // at this position and presses harder the further it closes.
    static constexpr double contact_position = 800.0;
    static constexpr double full_grip_torque = 1800.0;
    // Extra torque and current while moving at full speed.
    static constexpr double moving_torque = 120.0;
    static constexpr double moving_amps = 3.0;
    // Current that holding a grip draws, per unit of torque.
    static constexpr double holding_amps_per_torque = 1.0 / 1000.0;
    static constexpr double max_amps = 5.0;
    // Steady temperature rise per ampere.
    static constexpr double celsius_per_amp = 4.0;
    // Time constants, seconds.
    static constexpr double torque_rise_s = 0.30;
    static constexpr double torque_fall_s = 0.15;
    static constexpr double current_rise_s = 0.04;
    static constexpr double current_settle_s = 0.12;
    static constexpr double thermal_s = 15.0;

    MotorTelemetry() { reset(); }

    void reset()
    {
        torque_ = 0.0;
        amps_ = 0.0;
        celsius_ = ambient_celsius;
    }

    // Advances the model by `seconds` in which the motor ran at `speed` (0 at
    // rest .. 1 at full speed) and stands at `position` at the end. A motor
    // that closes no finger (a swing or rotation) presses on nothing.
    void step(double seconds, double speed, double position, bool closes_a_finger)
    {
        if (seconds <= 0.0)
            return;
        speed = std::min(std::max(speed, 0.0), 1.0);
        const double grip = closes_a_finger ? grip_torque(position) : 0.0;
        const double torque_goal = grip + moving_torque * speed;
        torque_ = approach(torque_, torque_goal, seconds, torque_goal > torque_ ? torque_rise_s : torque_fall_s);
        const double amps_goal = std::min(max_amps, moving_amps * speed + holding_amps_per_torque * torque_);
        amps_ = approach(amps_, amps_goal, seconds, amps_goal > amps_ ? current_rise_s : current_settle_s);
        celsius_ = approach(celsius_, ambient_celsius + celsius_per_amp * amps_, seconds, thermal_s);
    }

    // The values as the hand reports them: whole numbers, torque 0..2000,
    // current in amperes, temperature in degrees Celsius.
    int torque() const { return int(std::lround(torque_)); }
    int current() const { return int(std::lround(amps_)); }
    int temperature() const { return int(std::lround(celsius_)); }

    static double grip_torque(double position)
    {
        if (position >= contact_position)
            return 0.0;
        return full_grip_torque * (contact_position - std::max(position, 0.0)) / contact_position;
    }

private:
    // First-order approach toward `goal` with time constant `tau`.
    static double approach(double value, double goal, double seconds, double tau)
    {
        return goal + (value - goal) * std::exp(-seconds / tau);
    }

    double torque_ = 0.0;
    double amps_ = 0.0;
    double celsius_ = ambient_celsius;
};

} // namespace hcanbus

#endif
