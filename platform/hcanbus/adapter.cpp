/*
 * Simulates a CAN FD adapter in memory, with calls to inject faults and read back what happened. A
 * caller opens the device, initialises it, then transmits and receives. transmit logs frames in
 * sent_ and hands them to peer_ if there is one; deliver puts frames into rx_, where receive picks
 * them up, waiting on arrived_ while there are none. mutex_ guards this shared state, and session_
 * tells a waiting receive that its handle is gone.
 */
#include "adapter.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "frame_codec.h"

namespace hcanbus {

namespace {
// The library drives one adapter, number 0.
bool is_our_device(DWORD device) { return device == 0; }

// True when an injected refusal is due; counts it off.
bool take_refusal(int& count)
{
    // Zero refuses nothing, a positive count refuses that many calls, and a negative one refuses
    // until it is changed: 2 goes to 1, then 0, while -1 stays -1.
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}
} // namespace

Adapter::Adapter() : rx_(rx_capacity) {}

int Adapter::scan()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return plugged_ ? 1 : 0;
}

int Adapter::open(DWORD device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // take_refusal stands last so that a call failing for another reason does not use up an
    // injected refusal.
    if (!is_our_device(device) || !plugged_ || take_refusal(fail_open_count_))
        return -1;
    if (open_)
        return 0;
    open_ = true;
    initialised_ = false;
    rx_.clear();
    trace_.open_from_environment();
    return 0;
}

int Adapter::init(DWORD device, const CanFD_Config* config)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!is_our_device(device) || config == nullptr || !plugged_ || !open_ || take_refusal(fail_init_count_))
        return -1;
    std::memcpy(&config_, config, sizeof config_);
    have_config_ = true;
    initialised_ = true;
    return 0;
}

int Adapter::transmit(DWORD device, const CanFD_Msg* frames, int count)
{
    if (!is_our_device(device) || frames == nullptr || count <= 0)
        return -1;
    int sent = 0;
    for (int i = 0; i < count; ++i) {
        // Frames before a bad one are already out, so their number is returned: a bad third frame
        // gives 2, a bad first one -1.
        if (frames[i].dlc > max_dlc)
            return sent > 0 ? sent : -1;
        const CanFD_Msg wire = normalised(frames[i]);
        {
            // The lock covers one frame at a time and ends before the peer is called: a peer
            // answering through deliver takes the same mutex and would otherwise deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            if (!ready_locked())
                return sent > 0 ? sent : -1;
            // An injected refusal covers the whole call, so it is checked at the first frame
            // alone, and it reports 0, not -1.
            if (i == 0 && fail_count_ != 0) {
                if (fail_count_ > 0)
                    --fail_count_;
                return 0;
            }
            if (sent_.size() == sent_log_capacity) {
                sent_.pop_front();
                ++sent_dropped_;
            }
            sent_.push_back({wire, hcanbus_sim::Clock::now()});
            ++transmitted_;
            if (trace_.active()) {
                trace_.write("tx", wire);
                trace_.flush();
            }
        }
        if (peer_ != nullptr)
            peer_->frame_from_tool(wire);
        ++sent;
    }
    return sent;
}

int Adapter::receive(DWORD device, CanFD_Msg* buffer, int capacity, int timeout_ms)
{
    if (!is_our_device(device) || buffer == nullptr || capacity <= 0)
        return -1;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!ready_locked())
        return -1;
    ++receive_calls_;
    // After a close and reopen during the wait the adapter could look ready again; the changed
    // number shows that this call's handle was lost.
    const uint64_t session = session_;
    const auto deadline = std::chrono::steady_clock::now()
                          + std::chrono::milliseconds(std::max(timeout_ms, 0));
    arrived_.wait_until(lock, deadline, [&] { return !rx_.empty() || session_ != session; });
    if (session_ != session || !ready_locked())
        return -1;
    const size_t n = rx_.pop(buffer, size_t(capacity));
    received_ += n;
    receive_batches_ += n > 0 ? 1 : 0;
    if (trace_.active() && n > 0) {
        for (size_t i = 0; i < n; ++i)
            trace_.write("rx", buffer[i]);
        trace_.flush();
    }
    return int(n);
}

int Adapter::close(DWORD device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!is_our_device(device) || !plugged_ || !open_)
        return -1;
    lose_handle_locked();
    return 0;
}

// The caller must hold mutex_. Raising session_ is what ends a wait in receive, since rx_ is
// emptied here.
void Adapter::lose_handle_locked()
{
    open_ = false;
    initialised_ = false;
    ++session_;
    rx_.clear();
    trace_.close();
    arrived_.notify_all();
}

bool Adapter::deliver(const CanFD_Msg* frames, size_t count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ready_locked())
        return false;
    for (size_t i = 0; i < count; ++i)
        rx_.push(frames[i]);
    if (count > 0)
        arrived_.notify_all();
    return true;
}

void Adapter::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (open_)
        lose_handle_locked();
    plugged_ = true;
    fail_count_ = 0;
    fail_open_count_ = 0;
    fail_init_count_ = 0;
    have_config_ = false;
    std::memset(&config_, 0, sizeof config_);
    rx_.clear();
    rx_.reset_dropped();
    sent_.clear();
    sent_dropped_ = 0;
    transmitted_ = 0;
    received_ = 0;
    receive_calls_ = 0;
    receive_batches_ = 0;
}

void Adapter::unplug()
{
    std::lock_guard<std::mutex> lock(mutex_);
    plugged_ = false;
    if (open_)
        lose_handle_locked();
}

// Restores presence alone; a handle lost in unplug needs open and init again.
void Adapter::replug()
{
    std::lock_guard<std::mutex> lock(mutex_);
    plugged_ = true;
}

void Adapter::fail_transmits(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fail_count_ = count;
}

void Adapter::fail_opens(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fail_open_count_ = count;
}

void Adapter::fail_inits(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fail_init_count_ = count;
}

std::vector<hcanbus_sim::SentFrame> Adapter::sent_frames(bool clear)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<hcanbus_sim::SentFrame> out(sent_.begin(), sent_.end());
    // Clearing empties the log but leaves the transmitted and dropped counts.
    if (clear)
        sent_.clear();
    return out;
}

hcanbus_sim::AdapterStats Adapter::stats()
{
    std::lock_guard<std::mutex> lock(mutex_);
    hcanbus_sim::AdapterStats s;
    s.transmitted = transmitted_;
    s.received = received_;
    s.rx_dropped = rx_.dropped();
    s.pending = rx_.size();
    s.sent_log_dropped = sent_dropped_;
    s.receive_calls = receive_calls_;
    s.receive_batches = receive_batches_;
    return s;
}

bool Adapter::last_init_config(CanFD_Config* config)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The last configuration outlives close and unplug; reset forgets it.
    if (!have_config_ || config == nullptr)
        return false;
    *config = config_;
    return true;
}

} // namespace hcanbus
