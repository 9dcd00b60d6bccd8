// Building the CAN FD frames the tool sends: the length-code table, the one
// record builder every sender uses, the payload layouts and the send call.
//
// Every outgoing record starts zero-filled and carries a 29-bit extended ID;
// bytes of `data` past the payload a frame defines stay 0.
#ifndef CAN_FRAME_H
#define CAN_FRAME_H

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include "hcanbus.h"

// Frame-type bytes (`canfd_mode`).
constexpr DWORD canfd_mode_brs = 12;     // CAN FD with bit-rate switch, the default
constexpr DWORD canfd_mode_no_brs = 4;   // CAN FD without bit-rate switch

// Length codes the tool sends with.
constexpr quint8 dlc_0_bytes = 0;
constexpr quint8 dlc_1_byte = 1;
constexpr quint8 dlc_3_bytes = 3;
constexpr quint8 dlc_8_bytes = 8;
constexpr quint8 dlc_12_bytes = 9;
constexpr quint8 dlc_24_bytes = 12;
constexpr quint8 dlc_64_bytes = 15;

// Twelve 16-bit slots, one per motor.
constexpr int slot_count = 12;
constexpr int slot_payload_bytes = 2 * slot_count;
// Every value the tool writes into a slot lies in this range.
constexpr int slot_value_min = 0;
constexpr int slot_value_max = 2000;

// CAN FD length table: codes 0..8 are that many bytes, then 9 = 12, 10 = 16,
// 11 = 20, 12 = 24, 13 = 32, 14 = 48, 15 = 64. A code outside 0..15 gives -1.
int canfd_dlc_to_length(int dlc);
// The smallest length code whose frame holds `bytes` data bytes (0..64);
// -1 for a negative count or one above 64.
int canfd_length_to_dlc(int bytes);

// A zero-filled record with the given ID, frame type (its low byte) and length
// code; extended = 1, remote = 0.
CanFD_Msg make_canfd_frame(DWORD id, DWORD frame_type, quint8 dlc);

// Slot `slot` (0..11, motor slot + 1) as unsigned 16-bit little-endian in
// data[2 * slot] and data[2 * slot + 1]. The value is clamped to 0..2000 so
// nothing outside the hand's goal range can reach the bus. A slot outside
// 0..11 is not written.
void put_slot_value(CanFD_Msg* frame, int slot, int value);
// The 12-slot payload from twelve values in motor order (each clamped as
// above). A vector of other than twelve values is refused and nothing is
// written; the result says whether the payload was written.
bool put_slot_payload(CanFD_Msg* frame, const QVector<int>& values);

// The 8-byte value payload: `value` sign-extended to 64 bits, two's
// complement, little-endian in data[0..7].
void put_value_payload(CanFD_Msg* frame, qint32 value);

// Byte payloads (mode frame, e-stop, data-transfer request, firmware data):
// the bytes in order from data[0]; at most 64 are written.
void put_byte_payload(CanFD_Msg* frame, const quint8* bytes, int count);
void put_byte_payload(CanFD_Msg* frame, const QByteArray& bytes);

// A length-code-8 record carrying the 8-byte value payload of `value`.
CanFD_Msg make_value_frame(DWORD id, DWORD frame_type, qint32 value);

// Hands one record to adapter 0 with a 200 ms wait and returns the library's
// answer: 1 = sent, 0 or less = not sent.
int transmit_frame(const CanFD_Msg& frame);

#endif
