// The adapter's receive buffer: a bounded first-in first-out queue of frames.
// When it is full the oldest frame makes room for the newest and is counted
// as dropped, so a reader that never reads cannot make it grow.
#ifndef HCANBUS_FRAME_QUEUE_H
#define HCANBUS_FRAME_QUEUE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hcanbus.h"

namespace hcanbus {

class FrameQueue {
public:
    explicit FrameQueue(size_t capacity) : slots_(capacity) {}

    size_t capacity() const { return slots_.size(); }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    uint64_t dropped() const { return dropped_; }

    void push(const CanFD_Msg& frame)
    {
        if (count_ == slots_.size()) {
            head_ = next(head_);
            --count_;
            ++dropped_;
        }
        slots_[(head_ + count_) % slots_.size()] = frame;
        ++count_;
    }

    // Moves up to `max` of the oldest frames into `out`; returns how many.
    size_t pop(CanFD_Msg* out, size_t max)
    {
        size_t n = 0;
        while (n < max && count_ > 0) {
            out[n++] = slots_[head_];
            head_ = next(head_);
            --count_;
        }
        return n;
    }

    void clear()
    {
        head_ = 0;
        count_ = 0;
    }

    void reset_dropped() { dropped_ = 0; }

private:
    size_t next(size_t i) const { return (i + 1) % slots_.size(); }

    std::vector<CanFD_Msg> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
    uint64_t dropped_ = 0;
};

} // namespace hcanbus

#endif
