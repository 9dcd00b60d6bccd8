/*
 * Plays the device end of a firmware update: it validates each incoming frame, collects 64-byte
 * pieces into 2048-byte chunks, checks chunks and whole image by CRC, and produces the replies.
 * Frames pass from frame() to step_locked() or data_locked(), and a filled chunk goes on to
 * chunk_complete_locked(). Replies due at once are appended to the caller's vector, while slow
 * ones wait in a queue sorted by due time until the delay thread hands them to the deliver
 * callback. One mutex guards the state, and methods ending in _locked expect it to be held.
 */
#include "sim_bootloader.h"

#include <algorithm>
#include <cstring>

#include "frame_codec.h"

namespace hcanbus {

namespace {

constexpr unsigned cmd_data = 0xF0;
constexpr unsigned cmd_request = 0xF1;
constexpr unsigned cmd_reply = 0xF2;

// The value is the node number of the request and also the index into the per-step arrays, which
// have steps + 1 elements so that 1..7 fit directly.
enum Step : int {
    step_request_update = 1,
    step_data_transfer = 2,
    step_transfer_done = 3,
    step_restart = 4,
    step_check_device = 5,
    step_exit = 6,
    step_restore = 7,
};

enum Status : int {
    status_ok = 0,
    status_crc_failed = 1,
    status_incomplete = 2,
    status_corrupted = 4,
};

// CRC-16/MODBUS, bit by bit: the bootloader checks on its own what the tool
// computed with its table.
uint16_t crc16(const uint8_t* data, size_t size)
{
    // Empty input leaves this start value as the result, so a caller that must refuse an empty
    // image has to test for that itself.
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? uint16_t((crc >> 1) ^ 0xA001u) : uint16_t(crc >> 1);
    }
    return crc;
}

// Removes a single entry per call. An index listed twice therefore triggers its fault on two
// separate occasions.
bool take_once(std::vector<int>& list, int value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

SimBootloader::SimBootloader(Deliver deliver) : deliver_(std::move(deliver))
{
    chunk_.reserve(chunk_bytes);
    // Started in the body, once every member the loop uses has been constructed.
    delayer_ = std::thread([this] { delayed_loop(); });
}

SimBootloader::~SimBootloader()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the loop cannot test quit_, miss the change and then sleep
        // through the notification. Replies still queued at this point are discarded.
        quit_ = true;
    }
    wake_.notify_all();
    if (delayer_.joinable())
        delayer_.join();
}

void SimBootloader::reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    reset_locked();
}

void SimBootloader::reset_locked()
{
    update_mode_ = false;
    image_accepted_ = false;
    announced_ = false;
    chunk_index_ = 0;
    chunk_crc_ = 0;
    chunk_.clear();
    chunks_.clear();
    accepted_count_ = 0;
    requests_.fill(0);
    data_frames_ = 0;
    acks_sent_ = 0;
    naks_sent_ = 0;
    restores_ = 0;
    exits_ = 0;
    ignored_.clear();
    nak_once_.clear();
    drop_once_.clear();
    silent_from_ = 0;
    forced_status_.fill(0);
    forced_count_.fill(0);
    reply_delay_ms_.fill(0);
    // The delay thread needs no wake-up here: it sleeps until the old due time at the latest, then
    // finds the queue empty. A reply it has already popped is still delivered.
    delayed_.clear();
}

CanFD_Msg SimBootloader::reply_locked(int step, int status, unsigned device_id) const
{
    CanFD_Msg f;
    std::memset(&f, 0, sizeof f);
    f.id = report_id(unsigned(step), cmd_reply, device_id);
    f.frame_type = 12;
    f.dlc = 8;
    f.extended = 1;
    f.data[3] = uint8_t(status);
    return f;
}

// A positive count is used up one reply at a time: with count 2 the next two replies carry the
// forced status and the third is natural again. A negative count is never decremented and so holds
// until it is replaced or reset.
int SimBootloader::status_locked(int step, int natural)
{
    int& count = forced_count_[size_t(step)];
    if (count == 0)
        return natural;
    if (count > 0)
        --count;
    return forced_status_[size_t(step)];
}

// Stops at the first missing index, so a gap shows up as a short image. With chunks 0 and 2
// present and count 3 the result is 2048 bytes, not 6144.
std::vector<uint8_t> SimBootloader::image_locked(int count) const
{
    std::vector<uint8_t> image;
    for (int k = 0; k < count; ++k) {
        const auto it = chunks_.find(k);
        if (it == chunks_.end())
            break;
        image.insert(image.end(), it->second.begin(), it->second.end());
    }
    return image;
}

namespace {

constexpr uint8_t dlc_step = 8;
constexpr uint8_t dlc_announce = 3;
constexpr uint8_t dlc_data = 15;

bool zero_from(const CanFD_Msg& f, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (f.data[i] != 0)
            return false;
    return true;
}

// Whether a frame has the form the bootloader takes for it.
bool well_formed(const CanFD_Msg& f, unsigned node, unsigned command)
{
    if ((f.frame_type != 12 && f.frame_type != 4) || f.remote != 0 || !f.extended)
        return false;
    if (command == cmd_data)
        return node == 0 && f.dlc == dlc_data;
    if (node < 1 || node > unsigned(SimBootloader::steps))
        return false;
    if (node == unsigned(step_data_transfer))
        return f.dlc == dlc_announce;
    if (f.dlc != dlc_step)
        return false;
    // The transfer-done request carries the chunk count and CRC in bytes 0..2, so its zero check
    // starts at byte 3.
    return zero_from(f, node == unsigned(step_transfer_done) ? 3 : 0, 7);
}

} // namespace

void SimBootloader::frame(const CanFD_Msg& f, unsigned device_id, std::vector<CanFD_Msg>& replies)
{
    const unsigned node = id_node(f.id);
    const unsigned command = id_command(f.id);
    std::lock_guard<std::mutex> lock(mutex_);
    if ((command != cmd_data && command != cmd_request) || !well_formed(f, node, command)) {
        ignored_.push_back(f);
        return;
    }
    if (command == cmd_data)
        data_locked(f, device_id, replies);
    else
        step_locked(int(node), f, device_id, replies);
}

bool SimBootloader::ignores_goal_frame(const CanFD_Msg& f)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!update_mode_)
        return false;
    ignored_.push_back(f);
    return true;
}

void SimBootloader::data_locked(const CanFD_Msg& f, unsigned device_id, std::vector<CanFD_Msg>& replies)
{
    // Counted before the checks below, so dropped pieces are included.
    ++data_frames_;
    if (!update_mode_ || !announced_)
        return;
    chunk_.insert(chunk_.end(), f.data, f.data + piece_bytes);
    // Pieces carry no sequence number and are joined in order of arrival; 32 pieces of 64 bytes
    // reach the 2048 that complete a chunk.
    if (chunk_.size() >= size_t(chunk_bytes))
        chunk_complete_locked(device_id, replies);
}

void SimBootloader::step_locked(int step, const CanFD_Msg& f, unsigned device_id, std::vector<CanFD_Msg>& replies)
{
    // Counted ahead of the silence check, so a test can still see requests that got no answer.
    ++requests_[size_t(step)];
    // A silenced step is lost on the way: it changes nothing.
    if (silent_locked(step))
        return;
    const uint8_t* data = f.data;
    int status = status_ok;
    switch (step) {
    case step_request_update:
        // An injected status changes the reply, not what the bootloader does.
        status = status_locked(step, status_ok);
        update_mode_ = true;
        image_accepted_ = false;
        // Only the image is forgotten; the counters, the ignored frames and the injected faults
        // last until reset.
        chunks_.clear();
        accepted_count_ = 0;
        announced_ = false;
        chunk_.clear();
        break;
    case step_data_transfer:
        // Answered once the chunk's data has come in.
        announced_ = true;
        chunk_index_ = data[0];
        chunk_crc_ = uint16_t((data[1] << 8) | data[2]);
        // A new announcement discards a partly filled chunk. Otherwise leftover pieces would shift
        // the data of the next one.
        chunk_.clear();
        return;
    case step_transfer_done: {
        const int count = data[0];
        const uint16_t crc = uint16_t((data[1] << 8) | data[2]);
        const std::vector<uint8_t> image = image_locked(count);
        // The size test catches gaps: count 3 needs 6144 bytes. Count 0 is refused explicitly
        // because an empty image would pass the size test and has a CRC of 0xFFFF.
        const bool complete = update_mode_ && count > 0 && image.size() == size_t(count) * chunk_bytes
                              && crc16(image.data(), image.size()) == crc;
        status = status_locked(step, complete ? status_ok : status_incomplete);
        image_accepted_ = complete;
        accepted_count_ = image_accepted_ ? count : 0;
        break;
    }
    case step_restart:
        status = status_locked(step, status_ok);
        // A chunk in progress is abandoned, but image_accepted_ is kept, so a device check after
        // the restart still reports the accepted image.
        update_mode_ = false;
        announced_ = false;
        break;
    case step_check_device:
        status = status_locked(step, image_accepted_ ? status_ok : status_corrupted);
        break;
    case step_exit:
        status = status_locked(step, status_ok);
        update_mode_ = false;
        announced_ = false;
        ++exits_;
        break;
    case step_restore:
        status = status_locked(step, status_ok);
        update_mode_ = false;
        announced_ = false;
        ++restores_;
        break;
    default:
        return;
    }
    // A slow step has done its work at once and answers late.
    if (reply_delay_ms_[size_t(step)] > 0) {
        const Delayed late{Clock::now() + std::chrono::milliseconds(reply_delay_ms_[size_t(step)]),
                           reply_locked(step, status, device_id)};
        // The upper bound puts a reply behind those with the same due time, which keeps their
        // order and leaves the earliest at the front, where the delay thread looks.
        const auto at = std::upper_bound(delayed_.begin(), delayed_.end(), late.due,
                                         [](Clock::time_point due, const Delayed& d) { return due < d.due; });
        delayed_.insert(at, late);
        wake_.notify_all();
        return;
    }
    replies.push_back(reply_locked(step, status, device_id));
}

void SimBootloader::chunk_complete_locked(unsigned device_id, std::vector<CanFD_Msg>& replies)
{
    chunk_.resize(chunk_bytes);
    announced_ = false;
    const int index = chunk_index_;
    const bool crc_ok = crc16(chunk_.data(), chunk_.size()) == chunk_crc_;
    int status = crc_ok ? status_ok : status_crc_failed;
    if (take_once(nak_once_, index))
        status = status_crc_failed;
    // The forced status is applied last and overrides both the CRC result and a one-time NAK. It
    // is also used up when the acknowledgement is dropped below.
    status = status_locked(step_data_transfer, status);
    // A refused chunk is not kept, nor what an earlier attempt left there.
    if (status == status_ok)
        chunks_[index] = chunk_;
    else
        chunks_.erase(index);
    chunk_.clear();
    // Tested after the chunk has been stored or erased, so only the reply is lost, and neither
    // acknowledgement counter moves.
    if (take_once(drop_once_, index))
        return;
    if (status == status_ok)
        ++acks_sent_;
    else
        ++naks_sent_;
    replies.push_back(reply_locked(step_data_transfer, status, device_id));
}

void SimBootloader::delayed_loop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        if (delayed_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = delayed_.front().due;
        if (Clock::now() < due) {
            // Every wake-up goes back to the top of the loop, because in the meantime the queue
            // may have been cleared, an earlier reply inserted or quit_ set.
            wake_.wait_until(lock, due);
            continue;
        }
        const CanFD_Msg f = delayed_.front().frame;
        delayed_.pop_front();
        // The hand calls frame() with its own lock held, and its deliver callback takes that same
        // lock. Delivering with mutex_ held would take the two locks in opposite orders and could
        // deadlock.
        lock.unlock();
        deliver_(f);
        lock.lock();
    }
}

// --- test controls ----------------------------------------------------------

hcanbus_sim::BootloaderState SimBootloader::state()
{
    std::lock_guard<std::mutex> lock(mutex_);
    hcanbus_sim::BootloaderState s;
    s.update_mode = update_mode_;
    s.image_accepted = image_accepted_;
    int count = accepted_count_;
    // Without an accepted image, this counts the unbroken run from chunk 0. With chunks 0, 1 and 3
    // stored, the image is 4096 bytes while chunks_received is 3.
    if (count == 0) {
        while (chunks_.count(count) != 0)
            ++count;
    }
    s.image = image_locked(count);
    s.chunks_received = int(chunks_.size());
    for (int step = 1; step <= steps; ++step)
        s.requests[size_t(step)] = requests_[size_t(step)];
    s.data_frames = data_frames_;
    s.acks_sent = acks_sent_;
    s.naks_sent = naks_sent_;
    s.exits = exits_;
    s.restores = restores_;
    s.ignored = ignored_;
    return s;
}

void SimBootloader::nak_chunk_once(int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    nak_once_.push_back(index);
}

void SimBootloader::drop_ack_once(int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    drop_once_.push_back(index);
}

void SimBootloader::silence_from_step(int step)
{
    std::lock_guard<std::mutex> lock(mutex_);
    silent_from_ = std::max(step, 0);
}

void SimBootloader::set_step_status(int step, int status, int count)
{
    if (step < 1 || step > steps)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    forced_status_[size_t(step)] = status;
    forced_count_[size_t(step)] = count;
}

void SimBootloader::set_reply_delay_ms(int step, int delay_ms)
{
    // Step 2 is refused because its reply is caused by the last data frame and never passes
    // through the delay code in step_locked().
    if (step < 1 || step > steps || step == step_data_transfer)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    reply_delay_ms_[size_t(step)] = std::max(delay_ms, 0);
}

} // namespace hcanbus
