// The simulated hand's bootloader: the far side of the firmware-update
// exchange.
//
// Step S of the exchange is a request with command 0xF1 and node S; the
// bootloader answers it with command 0xF2, node S, its own device ID, and
// eight data bytes of which byte 3 is the status (0 = done):
//   1 request update   0; enters update mode and forgets any earlier image.
//   2 data transfer    announces chunk `index` with its CRC-16/MODBUS (high
//                      byte first). The 32 data frames that follow (command
//                      0xF0, node 0, 64 bytes each, in order) fill the chunk;
//                      after the 32nd the chunk is checked and acknowledged
//                      with step 2's reply: 0 when its CRC matches (the chunk
//                      is kept at its index), 1 when it does not. Data frames
//                      without an announced chunk, or outside update mode,
//                      are dropped.
//   3 transfer done    carries the chunk count and the image CRC (high byte
//                      first): 0 when chunks 0..count-1 are all there and the
//                      image they make has that CRC, 2 (incomplete) otherwise.
//   4 restart          0; leaves update mode, the image stays.
//   5 check device     0 when step 3 accepted the image, 4 (corrupted)
//                      otherwise.
//   6 exit update      0; leaves update mode.
//   7 restore factory  0; leaves update mode and counts the restore.
//
// It takes only frames of the documented form: CAN FD (frame type 12 or 4),
// not remote; steps 1 and 4..7 with eight zero bytes (length code 8); step 2
// with three bytes (code 3); step 3 with eight bytes of which 3..7 are zero;
// data frames with 64 bytes (code 15). Any other frame with command 0xF0 or
// 0xF1 is ignored and kept in the list of ignored frames, and so is a goal
// frame that arrives while in update mode (the motors do not run then).
//
// Faults for tests: a CRC NAK for chunk k once, a missing acknowledgement for
// chunk k once, silence from a step on (that step and every later one do
// nothing at all, as if the frames were lost; step 2 standing for the chunk
// announcements and acknowledgements), a status of our choosing for a step's
// next replies, and a delay for a step's replies (steps 1 and 3..7: the step
// does its work when asked, its reply leaves later). A chosen status changes
// only the reply, except that a chunk acknowledged with anything but 0 is not
// kept (nor an earlier copy of it).
//
// Called with the hand's lock held (frame dispatch) and from the test
// interface; it keeps its own lock and its own thread for delayed replies.
#ifndef HCANBUS_SIM_BOOTLOADER_H
#define HCANBUS_SIM_BOOTLOADER_H

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "hcanbus.h"
#include "hcanbus_sim.h"

namespace hcanbus {

class SimBootloader {
public:
    using Clock = std::chrono::steady_clock;
    using Deliver = std::function<void(const CanFD_Msg&)>;
    static constexpr int chunk_bytes = 2048;
    static constexpr int piece_bytes = 64;
    static constexpr int steps = 7;

    // `deliver` takes the replies that leave later than the request that
    // caused them (a slow step); it is called without any lock held.
    explicit SimBootloader(Deliver deliver);
    ~SimBootloader();
    SimBootloader(const SimBootloader&) = delete;
    SimBootloader& operator=(const SimBootloader&) = delete;

    // A frame with command 0xF0 or 0xF1 from the tool, as it came over the
    // wire (bytes past its length zero). Replies due at once are appended to
    // `replies`.
    void frame(const CanFD_Msg& frame, unsigned device_id, std::vector<CanFD_Msg>& replies);
    // Whether the motors' goals are ignored now; the frame is noted if so.
    bool ignores_goal_frame(const CanFD_Msg& frame);

    // Test controls (hcanbus_sim.h).
    void reset();
    hcanbus_sim::BootloaderState state();
    void nak_chunk_once(int index);
    void drop_ack_once(int index);
    void silence_from_step(int step);
    void set_step_status(int step, int status, int count);
    void set_reply_delay_ms(int step, int delay_ms);

private:
    void reset_locked();
    CanFD_Msg reply_locked(int step, int status, unsigned device_id) const;
    // The status the step answers with: an injected one, or `natural`.
    int status_locked(int step, int natural);
    bool silent_locked(int step) const { return silent_from_ > 0 && step >= silent_from_; }
    void chunk_complete_locked(unsigned device_id, std::vector<CanFD_Msg>& replies);
    std::vector<uint8_t> image_locked(int count) const;
    void step_locked(int step, const CanFD_Msg& frame, unsigned device_id, std::vector<CanFD_Msg>& replies);
    void data_locked(const CanFD_Msg& frame, unsigned device_id, std::vector<CanFD_Msg>& replies);
    void delayed_loop();

    Deliver deliver_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;

    bool update_mode_ = false;
    bool image_accepted_ = false;
    bool announced_ = false;
    int chunk_index_ = 0;
    uint16_t chunk_crc_ = 0;
    std::vector<uint8_t> chunk_;
    std::map<int, std::vector<uint8_t>> chunks_;
    int accepted_count_ = 0;

    std::array<int, steps + 1> requests_{};
    int data_frames_ = 0;
    int acks_sent_ = 0;
    int naks_sent_ = 0;
    int restores_ = 0;
    int exits_ = 0;
    std::vector<CanFD_Msg> ignored_;

    std::vector<int> nak_once_;
    std::vector<int> drop_once_;
    int silent_from_ = 0;
    std::array<int, steps + 1> forced_status_{};
    std::array<int, steps + 1> forced_count_{};
    std::array<int, steps + 1> reply_delay_ms_{};

    struct Delayed {
        Clock::time_point due;
        CanFD_Msg frame;
    };
    std::deque<Delayed> delayed_;
    std::thread delayer_;
};

} // namespace hcanbus

#endif
