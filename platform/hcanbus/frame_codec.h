// Small helpers shared by the adapter and the simulated hand: CAN FD length
// codes, the fields of our 29-bit IDs and the little-endian payload values.
#ifndef HCANBUS_FRAME_CODEC_H
#define HCANBUS_FRAME_CODEC_H

#include <cstdint>
#include <cstring>

#include "hcanbus.h"

namespace hcanbus {

// Highest length code CAN FD has (64 bytes).
constexpr uint8_t max_dlc = 15;

// Payload bytes of a length code; -1 for a code CAN FD does not have.
inline int dlc_to_length(uint8_t dlc)
{
    static const int table[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
    return dlc <= max_dlc ? table[dlc] : -1;
}

// Smallest length code that holds `bytes` bytes (0..64).
inline uint8_t length_to_dlc(int bytes)
{
    for (uint8_t code = 0; code < max_dlc; ++code)
        if (dlc_to_length(code) >= bytes)
            return code;
    return max_dlc;
}

// The record as it goes over the wire: reserved fields cleared and every
// byte past the payload zero. The length code must be valid.
inline CanFD_Msg normalised(const CanFD_Msg& in)
{
    CanFD_Msg out;
    std::memset(&out, 0, sizeof out);
    out.id = in.id;
    out.frame_type = in.frame_type;
    out.dlc = in.dlc;
    out.extended = in.extended;
    out.remote = in.remote;
    const int n = dlc_to_length(in.dlc);
    if (n > 0)
        std::memcpy(out.data, in.data, size_t(n));
    return out;
}

// Fields of an ID: node in bits 28-24, command in 23-16, 0x01 in 15-8,
// bit 7 set on commands from the tool, device ID in bits 3-0.
inline unsigned id_node(uint32_t id) { return (id >> 24) & 0x1Fu; }
inline unsigned id_command(uint32_t id) { return (id >> 16) & 0xFFu; }
inline unsigned id_middle(uint32_t id) { return (id >> 8) & 0xFFu; }
inline bool id_from_tool(uint32_t id) { return (id & 0x80u) != 0; }
inline unsigned id_device(uint32_t id) { return id & 0x0Fu; }

// ID of a report from the hand: node, command, 0x01, device ID.
inline uint32_t report_id(unsigned node, unsigned command, unsigned device)
{
    return (uint32_t(node & 0x1Fu) << 24) | (uint32_t(command & 0xFFu) << 16) | 0x0100u
           | (device & 0x0Fu);
}

inline unsigned get_u16(const uint8_t* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

inline void put_u16(uint8_t* p, unsigned v)
{
    p[0] = uint8_t(v & 0xFFu);
    p[1] = uint8_t((v >> 8) & 0xFFu);
}

// The 8-byte value payload: a two's-complement 64-bit value, data[0] lowest.
inline int64_t get_i64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return int64_t(v);
}

} // namespace hcanbus

#endif
