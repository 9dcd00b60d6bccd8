#include "hcanbus_sim.h"

#include "frame_codec.h"
#include "simulation.h"

using hcanbus::simulation;

namespace hcanbus_sim {

void reset()
{
    // The adapter goes first. Once it is closed, deliver refuses frames, so a report the hand may
    // still send before its own reset does not land in the emptied receive buffer.
    simulation().adapter.reset();
    simulation().hand.reset();
}

std::vector<SentFrame> sent_frames() { return simulation().adapter.sent_frames(false); }
// Reads and clears in one adapter call. With two separate calls, a frame sent in between would be
// cleared unseen.
std::vector<SentFrame> take_sent_frames() { return simulation().adapter.sent_frames(true); }
void clear_sent_frames() { simulation().adapter.sent_frames(true); }

bool inject(const CanFD_Msg& frame)
{
    // Must come before normalised, which needs a valid length code. The false result looks the
    // same as that of a closed adapter.
    if (frame.dlc > hcanbus::max_dlc)
        return false;
    // Clears what a wire would not carry: with length code 9, 12 data bytes are kept and the other
    // 52 become zero.
    const CanFD_Msg wire = hcanbus::normalised(frame);
    return simulation().adapter.deliver(&wire, 1);
}

AdapterStats adapter_stats() { return simulation().adapter.stats(); }
bool last_init_config(CanFD_Config* config) { return simulation().adapter.last_init_config(config); }

void unplug() { simulation().adapter.unplug(); }
void replug() { simulation().adapter.replug(); }
void fail_transmits(int count) { simulation().adapter.fail_transmits(count); }
void fail_opens(int count) { simulation().adapter.fail_opens(count); }
void fail_inits(int count) { simulation().adapter.fail_inits(count); }

HandState hand_state() { return simulation().hand.state(); }
void set_device_id(int device_id) { simulation().hand.set_device_id(device_id); }
void set_error_code(int motor, int code) { simulation().hand.set_error_code(motor, code); }
void set_error_codes(const std::array<int, motor_count>& codes) { simulation().hand.set_error_codes(codes); }
void set_positions(const std::array<int, motor_count>& positions) { simulation().hand.set_positions(positions); }
void set_temperatures(const std::array<int, motor_count>& values) { simulation().hand.set_temperatures(values); }
void set_currents(const std::array<int, motor_count>& values) { simulation().hand.set_currents(values); }
void set_torques(const std::array<int, motor_count>& values) { simulation().hand.set_torques(values); }
void set_fingertip(int finger, const Fingertip& quad) { simulation().hand.set_fingertip(finger, quad); }
void set_company_record(const std::array<uint8_t, 48>& record) { simulation().hand.set_company_record(record); }
void set_device_record(const std::array<uint8_t, 5>& record) { simulation().hand.set_device_record(record); }
void set_silenced(bool silenced) { simulation().hand.set_silenced(silenced); }
void set_stuck(bool stuck) { simulation().hand.set_stuck(stuck); }
void set_report_period_us(int64_t period_us) { simulation().hand.set_report_period_us(period_us); }

BootloaderState bootloader_state() { return simulation().hand.bootloader().state(); }
void bootloader_nak_chunk_once(int index) { simulation().hand.bootloader().nak_chunk_once(index); }
void bootloader_drop_ack_once(int index) { simulation().hand.bootloader().drop_ack_once(index); }
void bootloader_silence_from_step(int step) { simulation().hand.bootloader().silence_from_step(step); }
void bootloader_set_step_status(int step, int status, int count)
{
    simulation().hand.bootloader().set_step_status(step, status, count);
}
void bootloader_set_reply_delay_ms(int step, int delay_ms)
{
    simulation().hand.bootloader().set_reply_delay_ms(step, delay_ms);
}

} // namespace hcanbus_sim
