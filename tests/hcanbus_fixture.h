// Helpers for the tests of the adapter library: frames built the way the
// tool builds them, the usual open sequence and timed collection of replies.
#ifndef HCANBUS_FIXTURE_H
#define HCANBUS_FIXTURE_H

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "hcanbus.h"
#include "hcanbus_sim.h"

namespace hcan_test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The tool's initialisation block: 1 Mbit/s, 5 Mbit/s and twelve timing bytes.
inline CanFD_Config init_block()
{
    CanFD_Config c;
    std::memset(&c, 0, sizeof c);
    c.arbitration_bitrate = 1000000;
    c.data_bitrate = 5000000;
    const uint8_t timing[12] = {0x01, 0x00, 0x3F, 0x10, 0x0A, 0x01, 0x0B, 0x04, 0x02, 0x03, 0x00, 0x01};
    std::memcpy(c.timing, timing, sizeof timing);
    return c;
}

inline bool open_adapter()
{
    const CanFD_Config c = init_block();
    return CAN_ScanDevice() > 0 && CAN_OpenDevice(0) == 0 && CANFD_Init(0, &c) == 0;
}

inline CanFD_Msg frame(DWORD id, uint8_t dlc, std::initializer_list<int> bytes = {}, uint8_t type = 12)
{
    CanFD_Msg f;
    std::memset(&f, 0, sizeof f);
    f.id = id;
    f.frame_type = type;
    f.dlc = dlc;
    f.extended = 1;
    int i = 0;
    for (int b : bytes)
        f.data[i++] = uint8_t(b);
    return f;
}

// 8-byte value payload: a signed value sign-extended to 64 bits.
inline CanFD_Msg value_frame(DWORD id, int64_t value)
{
    CanFD_Msg f = frame(id, 8);
    for (int i = 0; i < 8; ++i)
        f.data[i] = uint8_t(uint64_t(value) >> (8 * i));
    return f;
}

// 12-slot payload: one unsigned 16-bit value per motor.
inline CanFD_Msg slots_frame(DWORD id, const std::array<int, 12>& values)
{
    CanFD_Msg f = frame(id, 12);
    for (int k = 0; k < 12; ++k) {
        f.data[2 * k] = uint8_t(values[size_t(k)] & 0xFF);
        f.data[2 * k + 1] = uint8_t((values[size_t(k)] >> 8) & 0xFF);
    }
    return f;
}

inline int send(const CanFD_Msg& f) { return CANFD_Transmit(0, &f, 1, 200); }

inline void reporting(bool on)
{
    send(value_frame(0x00220181, on ? 20 : 0));
    send(value_frame(0x00210181, on ? 20 : 0));
}

struct Received {
    CanFD_Msg frame;
    Clock::time_point time;
};

// Everything received during `span`, in arrival order.
inline std::vector<Received> collect(milliseconds span)
{
    std::vector<Received> out;
    std::vector<CanFD_Msg> buffer(1000);
    const auto end = Clock::now() + span;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            break;
        const int n = CANFD_Receive(0, buffer.data(), 1000, int(left));
        const auto now = Clock::now();
        for (int i = 0; i < n; ++i)
            out.push_back({buffer[size_t(i)], now});
    }
    return out;
}

inline std::vector<Received> with_id(const std::vector<Received>& all, DWORD id)
{
    std::vector<Received> out;
    for (const auto& r : all)
        if (r.frame.id == id)
            out.push_back(r);
    return out;
}

inline unsigned u16(const CanFD_Msg& f, int at) { return unsigned(f.data[at]) | (unsigned(f.data[at + 1]) << 8); }

inline long long ms_between(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration_cast<milliseconds>(b - a).count();
}

} // namespace hcan_test

#endif
