// Test interface of the simulated hand behind our HCanbus library.
//
// The library's default backend is a simulated hand on the far side of the
// adapter. Tests use these functions to look at what the tool sent, to feed it
// frames, to set what the hand reports and to provoke adapter faults. Nothing
// here is needed to run the tool itself.
//
// Every function is safe to call from any thread while the tool is using the
// six adapter operations.
#ifndef HCANBUS_SIM_H
#define HCANBUS_SIM_H

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "hcanbus.h"

namespace hcanbus_sim {

using Clock = std::chrono::steady_clock;

constexpr int motor_count = 12;
constexpr int finger_count = 5;

// A frame the tool handed to CANFD_Transmit and the adapter put on the bus,
// as it went over the wire (bytes past its length zero), with the time it was
// sent.
struct SentFrame {
    CanFD_Msg frame;
    Clock::time_point time;
};

// Fingertip quad: online state, normal force, tangential force, tangential
// force direction.
using Fingertip = std::array<int, 4>;

struct HandState {
    int device_id = 1;
    bool reporting = false;        // status reports running
    bool estop_latched = false;    // stop received, release not yet
    bool silenced = false;
    bool stuck = false;
    std::array<int, motor_count> goals{};
    std::array<int, motor_count> positions{};
    std::array<int, motor_count> temperatures{};
    std::array<int, motor_count> currents{};
    std::array<int, motor_count> torques{};
    std::array<int, motor_count> error_codes{};
    std::array<Fingertip, finger_count> fingertips{};
    // Last mode byte and speed received per motor; -1 until the first frame.
    std::array<int, motor_count> modes{};
    std::array<int, motor_count> speeds{};
    // Last zero-calibration value per motor, palm open and fist; valid when
    // the matching count is above 0.
    std::array<int64_t, motor_count> zero_open_values{};
    std::array<int64_t, motor_count> zero_fist_values{};
    std::array<int, motor_count> zero_open_frames{};
    std::array<int, motor_count> zero_fist_frames{};
    int mode_frames = 0;
    int speed_frames = 0;
    int error_resets = 0;
};

struct AdapterStats {
    uint64_t transmitted = 0;      // frames put on the bus for the tool
    uint64_t received = 0;         // frames handed to the tool by CANFD_Receive
    uint64_t rx_dropped = 0;       // frames lost because the receive buffer was full
    uint64_t pending = 0;          // frames waiting in the receive buffer now
    uint64_t sent_log_dropped = 0; // oldest entries lost from the sent-frame log
    uint64_t receive_calls = 0;    // calls of CANFD_Receive on the open adapter
    uint64_t receive_batches = 0;  // CANFD_Receive calls that handed over at least one frame
};

// Back to the power-on state: adapter plugged in and closed, empty buffers and
// logs, no injected faults, hand at device ID 1 with its default values and
// 20 ms report period. A receive waiting at the time returns. Call it between
// test cases.
HCANBUS_API void reset();

// Frames the tool sent since the last reset or take, oldest first. The log
// keeps the latest 65536 frames.
HCANBUS_API std::vector<SentFrame> sent_frames();
HCANBUS_API std::vector<SentFrame> take_sent_frames(); // returns and clears
HCANBUS_API void clear_sent_frames();

// Puts a frame into the receive buffer as if the hand had sent it. It is
// dropped (false) when the adapter is not open and initialised.
HCANBUS_API bool inject(const CanFD_Msg& frame);

HCANBUS_API AdapterStats adapter_stats();

// The initialisation block of the last successful CANFD_Init; false when
// there was none since the last reset.
HCANBUS_API bool last_init_config(CanFD_Config* config);

// Unplugged: CAN_ScanDevice finds nothing, the open adapter is lost (a
// waiting receive returns, transmits and receives fail) and it cannot be
// opened. Replugged: it can be found and opened again.
HCANBUS_API void unplug();
HCANBUS_API void replug();

// The next `count` calls of CANFD_Transmit send nothing and return 0; a
// negative count makes every call fail until fail_transmits(0).
HCANBUS_API void fail_transmits(int count);

// The next `count` calls of CAN_OpenDevice (fail_opens) or of CANFD_Init
// (fail_inits) are refused with -1 and change nothing; a negative count
// refuses every call until the count is set to 0.
HCANBUS_API void fail_opens(int count);
HCANBUS_API void fail_inits(int count);

// State of the hand, positions brought up to this moment.
HCANBUS_API HandState hand_state();

// The device ID the hand answers to and reports with (0..15).
HCANBUS_API void set_device_id(int device_id);

// Motor values the hand reports; motor k+1 in element k.
HCANBUS_API void set_error_code(int motor, int code); // motor 1..12
HCANBUS_API void set_error_codes(const std::array<int, motor_count>& codes);
// Places the motors at rest at these positions: goals are set to them too.
HCANBUS_API void set_positions(const std::array<int, motor_count>& positions);
// Left alone, the hand reports values of its own that follow the motion:
// current (amperes) that rises while a motor moves and settles when it
// arrives, torque that builds while a finger is closed (below 800) and holds,
// temperature (degrees) that drifts up from 30 under load and back at rest.
// Each setter fixes that quantity for every motor at the given values until
// reset.
HCANBUS_API void set_temperatures(const std::array<int, motor_count>& values);
HCANBUS_API void set_currents(const std::array<int, motor_count>& values);
HCANBUS_API void set_torques(const std::array<int, motor_count>& values);
// Fingertip quad of finger 1..5 (thumb, index, middle, ring, little).
HCANBUS_API void set_fingertip(int finger, const Fingertip& quad);

// Identity records the hand replies with: the 48-byte company record and the
// 5-byte device record. set_device_id() also writes byte 0 of the latter.
HCANBUS_API void set_company_record(const std::array<uint8_t, 48>& record);
HCANBUS_API void set_device_record(const std::array<uint8_t, 5>& record);

// A silenced hand still obeys commands but neither answers nor reports.
HCANBUS_API void set_silenced(bool silenced);
// A stuck hand takes goals but its motors do not move.
HCANBUS_API void set_stuck(bool stuck);

// Time between the starts of two rounds of status reports (20000 us at power
// on). The sixteen frames of a round are spread evenly over the period.
HCANBUS_API void set_report_period_us(int64_t period_us);

// --- The hand's bootloader (firmware update) --------------------------------
// It answers the update exchange as sim_bootloader.h describes: request
// update, chunk announcements with their 32 data frames and acknowledgement,
// transfer finished, restart, check device, exit update and restore factory.
// Restart, exit and restore leave update mode; while in it the hand's motors
// take no goals. Frames not of the documented form are ignored and listed.

struct BootloaderState {
    bool update_mode = false;
    // Step 3 accepted the image: every chunk there and the image CRC right.
    bool image_accepted = false;
    // The image as the bootloader assembled it: the chunks step 3 accepted,
    // or else those from chunk 0 on without a gap, in index order.
    std::vector<uint8_t> image;
    int chunks_received = 0;
    // Requests per step, element S for step S (1..7; 0 unused).
    std::array<int, 8> requests{};
    int data_frames = 0;
    int acks_sent = 0; // chunk acknowledgements with status 0
    int naks_sent = 0; // chunk acknowledgements with another status
    int exits = 0;
    int restores = 0;
    // Frames it did not take: update frames not of the documented form, and
    // goal frames that came while in update mode; oldest first.
    std::vector<CanFD_Msg> ignored;
};

HCANBUS_API BootloaderState bootloader_state();
// The next acknowledgement of chunk `index` reports a CRC failure (status 1);
// the chunk is not kept.
HCANBUS_API void bootloader_nak_chunk_once(int index);
// The next acknowledgement of chunk `index` is not sent (the chunk is kept).
HCANBUS_API void bootloader_drop_ack_once(int index);
// Step `step` (1..7; 2 = chunk announcements and acknowledgements) and every
// later one do nothing and send no reply; 0 takes every step again.
HCANBUS_API void bootloader_silence_from_step(int step);
// The next `count` replies of `step` carry `status` (count -1: all of them,
// 0: back to the bootloader's own statuses).
HCANBUS_API void bootloader_set_step_status(int step, int status, int count);
// The replies of step `step` (1 or 3..7) leave this long after their request
// (0: at once); the step itself takes effect when asked.
HCANBUS_API void bootloader_set_reply_delay_ms(int step, int delay_ms);

} // namespace hcanbus_sim

#endif
