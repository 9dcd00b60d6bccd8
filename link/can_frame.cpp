/*
 * Turns IDs and values into CAN FD records and hands them to the adapter. make_canfd_frame clears
 * the record first, and the put_ functions then write only their own bytes into it, so they must
 * run after it. transmit_frame is a separate last step.
 */
#include "link/can_frame.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int length_of_code[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};

} // namespace

int canfd_dlc_to_length(int dlc)
{
    if (dlc < 0 || dlc > 15)
        return -1;
    return length_of_code[dlc];
}

int canfd_length_to_dlc(int bytes)
{
    if (bytes < 0)
        return -1;
    // Lengths rise with the code, so the first fit is the smallest: 9 bytes give code 9, which
    // carries 12.
    for (int code = 0; code <= 15; ++code) {
        if (length_of_code[code] >= bytes)
            return code;
    }
    return -1;
}

CanFD_Msg make_canfd_frame(DWORD id, DWORD frame_type, quint8 dlc)
{
    CanFD_Msg frame;
    std::memset(&frame, 0, sizeof frame);
    frame.id = id;
    frame.frame_type = static_cast<uint8_t>(frame_type & 0xFFu);
    frame.dlc = dlc;
    frame.extended = 1;
    frame.remote = 0;
    return frame;
}

void put_slot_value(CanFD_Msg* frame, int slot, int value)
{
    if (slot < 0 || slot >= slot_count)
        return;
    const int v = std::clamp(value, slot_value_min, slot_value_max);
    // Low byte first: 2000 is 0x07D0 and is stored as 0xD0, 0x07.
    frame->data[2 * slot] = static_cast<uint8_t>(v & 0xFF);
    frame->data[2 * slot + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

bool put_slot_payload(CanFD_Msg* frame, const QVector<int>& values)
{
    if (values.size() != slot_count)
        return false;
    for (int k = 0; k < slot_count; ++k)
        put_slot_value(frame, k, values.at(k));
    return true;
}

void put_value_payload(CanFD_Msg* frame, qint32 value)
{
    // Widening while still signed copies the sign into the upper four bytes: -2 becomes 0xFE
    // followed by seven 0xFF.
    const quint64 wide = static_cast<quint64>(static_cast<qint64>(value));
    for (int i = 0; i < 8; ++i)
        frame->data[i] = static_cast<uint8_t>((wide >> (8 * i)) & 0xFF);
}

void put_byte_payload(CanFD_Msg* frame, const quint8* bytes, int count)
{
    // A negative count becomes 0 and copies nothing, leaving the data as it was.
    const int n = std::clamp(count, 0, static_cast<int>(sizeof frame->data));
    if (n > 0)
        std::memcpy(frame->data, bytes, static_cast<size_t>(n));
}

void put_byte_payload(CanFD_Msg* frame, const QByteArray& bytes)
{
    put_byte_payload(frame, reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

CanFD_Msg make_value_frame(DWORD id, DWORD frame_type, qint32 value)
{
    CanFD_Msg frame = make_canfd_frame(id, frame_type, dlc_8_bytes);
    put_value_payload(&frame, value);
    return frame;
}

int transmit_frame(const CanFD_Msg& frame)
{
    return CANFD_Transmit(0, &frame, 1, 200);
}
