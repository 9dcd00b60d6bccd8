// The USB CAN FD adapter as the six library operations see it: plugged in or
// not, open or not, initialised or not; a bounded receive buffer; the bus
// trace; and, for the tests, the log of sent frames and injected faults.
// Whatever sits on the far side of the bus is a BusPeer.
#ifndef HCANBUS_ADAPTER_H
#define HCANBUS_ADAPTER_H

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "bus_trace.h"
#include "frame_queue.h"
#include "hcanbus.h"
#include "hcanbus_sim.h"

namespace hcanbus {

// The other node on the bus. Called without the adapter's lock held.
class BusPeer {
public:
    virtual ~BusPeer() = default;
    virtual void frame_from_tool(const CanFD_Msg& frame) = 0;
};

class Adapter {
public:
    static constexpr size_t rx_capacity = 4096;
    static constexpr size_t sent_log_capacity = 65536;

    Adapter();

    void set_peer(BusPeer* peer) { peer_ = peer; }

    // The library operations; results as the header describes them.
    int scan();
    int open(DWORD device);
    int init(DWORD device, const CanFD_Config* config);
    int transmit(DWORD device, const CanFD_Msg* frames, int count);
    int receive(DWORD device, CanFD_Msg* buffer, int capacity, int timeout_ms);
    int close(DWORD device);

    // Frames from the peer into the receive buffer; dropped unless the
    // adapter is open and initialised. Returns whether they were taken.
    bool deliver(const CanFD_Msg* frames, size_t count);

    // Test controls.
    void reset();
    void unplug();
    void replug();
    void fail_transmits(int count);
    void fail_opens(int count);
    void fail_inits(int count);
    std::vector<hcanbus_sim::SentFrame> sent_frames(bool clear);
    hcanbus_sim::AdapterStats stats();
    bool last_init_config(CanFD_Config* config);

private:
    bool ready_locked() const { return plugged_ && open_ && initialised_; }
    void lose_handle_locked();

    BusPeer* peer_ = nullptr;

    std::mutex mutex_;
    std::condition_variable arrived_;
    bool plugged_ = true;
    bool open_ = false;
    bool initialised_ = false;
    // Grows whenever the open handle is lost, so a waiting receive can tell.
    uint64_t session_ = 0;
    int fail_count_ = 0;
    int fail_open_count_ = 0;
    int fail_init_count_ = 0;
    bool have_config_ = false;
    CanFD_Config config_{};
    FrameQueue rx_;
    std::deque<hcanbus_sim::SentFrame> sent_;
    uint64_t sent_dropped_ = 0;
    uint64_t transmitted_ = 0;
    uint64_t received_ = 0;
    uint64_t receive_calls_ = 0;
    uint64_t receive_batches_ = 0;
    BusTrace trace_;
};

} // namespace hcanbus

#endif
