// The hand's status replies: the fixed table of reply IDs the tool
// recognises and the decoders that turn a reply frame into its raw values.
// Everything here is a plain function of one frame, with no state and no
// thread of its own; the polling worker applies it to every frame it reads.
//
// Values are never scaled: each is the unsigned byte or the unsigned 16-bit
// little-endian number of the frame (0xFFFF arrives as 65535). A decoder
// reads the bytes it names from the 64-byte data field whatever the frame's
// length; only the two identity records must hold all their bytes.
#ifndef STATUS_DECODER_H
#define STATUS_DECODER_H

#include <QVector>

#include <array>

#include "hcanbus.h"

enum class StatusReplyKind {
    Unknown,            // an ID outside the table: the frame is skipped
    Degree,             // actual positions of motors 1..12
    Temperature,        // temperatures of motors 1..12
    Current,            // currents of motors 1..12
    Torque,             // torques of motors 1..12
    MotorError,         // error code of one motor
    FingertipSensor,    // fingertip quad of one finger
    CompanyInformation, // 48 identity bytes
    DeviceInformation,  // device ID and the four bus-setting codes
};

// One decoded reply.
struct StatusReport {
    StatusReplyKind kind = StatusReplyKind::Unknown;
    // MotorError: motor index 0..11 (motor index + 1).
    // FingertipSensor: finger index 0..4 (thumb, index, middle, ring, little).
    // Every other kind: -1.
    int index = -1;
    QVector<int> values;
};

// Number of reply IDs in the table.
constexpr int status_reply_id_count = 23;

// The reply IDs in the order the dispatch compares them: positions,
// temperatures, currents, torques, the error codes of motors 1..12, the
// fingertip replies thumb..little, company and device information. All carry
// device ID 1; a reply under any other device ID matches none of them.
const std::array<DWORD, status_reply_id_count>& status_reply_ids();

// Kind of the reply with CAN ID `id` (exact match against the table) and, for
// per-motor and per-finger replies, its index; Unknown and -1 otherwise.
StatusReplyKind status_reply_kind(DWORD id, int* index = nullptr);

// Number of values a reply of `kind` carries: 12, 1, 4, 48 or 5; 0 for Unknown.
int status_reply_value_count(StatusReplyKind kind);

// Single values.
int decode_canfd_u8(const CanFD_Msg& record, int offset);      // data[offset]
int decode_canfd_u16_le(const CanFD_Msg& record, int offset);  // data[offset] + 256 * data[offset + 1]
int decode_canfd_u8_0(const CanFD_Msg& record);
int decode_canfd_u16_19(const CanFD_Msg& record);
int decode_canfd_u16_21(const CanFD_Msg& record);
int decode_canfd_u16_23(const CanFD_Msg& record);

// Twelve u16 values at bytes 0..23, value k for motor k + 1.
QVector<int> decode_u16_values(const CanFD_Msg& record);
// { u16 at byte 0 }.
QVector<int> decode_error_code(const CanFD_Msg& record);
// { online state u8 at 0, normal force u16 at 19, tangential force u16 at 21,
//   tangential force direction u16 at 23 }.
QVector<int> decode_fingertip_sensor(const CanFD_Msg& record);
// Bytes 0..47, one value each.
QVector<int> decode_company_information(const CanFD_Msg& record);
// Bytes 0..4: device ID, arbitration bit-rate, arbitration sample point,
// data bit-rate, data sample point.
QVector<int> decode_device_information(const CanFD_Msg& record);

// Whether `record` holds every byte of the identity record of `kind` (48
// company bytes, 5 device bytes); true for the other kinds. The identity
// requests carry their replies' IDs and no data, so an adapter that hands
// back what it sent would otherwise pass a request off as a record of zeros.
bool identity_record_complete(const CanFD_Msg& record, StatusReplyKind kind);

// Picks the decoder by the frame's CAN ID. An unknown ID, and an identity
// record shorter than its bytes, give a report of kind Unknown with no values.
StatusReport decode_status_reply(const CanFD_Msg& record);

#endif
