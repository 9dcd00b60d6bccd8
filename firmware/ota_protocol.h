// The hand's firmware-update protocol, as frames and replies: the request
// frames of each step, the 32 data frames of a chunk, the search for a reply
// in a receive batch, and the texts that go with a reply's status.
//
// Step S asks with ID 0x0SF10181 and is answered with 0x0SF20101; the data
// frames carry 0x00F00181 and are not answered one by one. A reply's data
// bytes 0..3 are its result; byte 3 is the status.
#ifndef OTA_PROTOCOL_H
#define OTA_PROTOCOL_H

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "hcanbus.h"

constexpr int ota_pieces_per_chunk = 32;
constexpr int ota_piece_bytes = 64;
constexpr int ota_status_index = 3;
// Status of a result that holds no usable reply (time-out, a chunk that could
// not be sent, or a stop).
constexpr int ota_no_reply_status = -1;

// {0, 0, 0, -1}.
QVector<int> ota_no_reply();
// Element 3 of a result, -1 for a result of the wrong size.
int ota_status(const QVector<int>& reply);

// A step request with eight zero data bytes (steps 1, 4, 5, 6, 7).
CanFD_Msg make_ota_step_request(DWORD id, DWORD frame_type);
// Step 2: chunk index, CRC high byte, CRC low byte.
CanFD_Msg make_data_transfer_request(DWORD id, DWORD frame_type, quint8 index, quint16 crc);
// Step 3: chunk count, image CRC high and low byte, five zero bytes. Only the
// low byte of each value goes out.
CanFD_Msg make_transfer_finished_request(DWORD id, DWORD frame_type, int chunk_count, int crc_hi, int crc_lo);
// Data frame `piece` (0..31) of a 2048-byte chunk: its bytes 64·piece ..
// 64·piece + 63. A piece past the chunk's end is zero.
CanFD_Msg make_firmware_data_frame(DWORD id, DWORD frame_type, const QByteArray& chunk, int piece);

// Index of the first of `count` records whose ID is `reply_id`, or -1.
int find_ota_reply(const CanFD_Msg* records, int count, DWORD reply_id);
// Data bytes 0..3 of a reply as values 0..255.
QVector<int> ota_reply_bytes(const CanFD_Msg& record);

// The number formed by the digits of a chunk file name before ".bin" (all
// other characters dropped); -1 when there are none or it exceeds 255.
int chunk_index_from_name(const QString& name);

// Source texts (for tr) of a status; nullptr where the status has none.
// Steps 1, 3 and 4 share one table; step 5 has its own.
const char* ota_step_status_text(int status);
const char* ota_check_device_status_text(int status);

// Whether a step's result lets the update count as successful. Step 4 may
// time out: a hand that restarts at once never sends its reply.
bool ota_step_succeeded(int step, int status);

#endif
