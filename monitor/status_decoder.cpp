/*
 * Turns one received CAN FD frame into a StatusReport by looking its ID up in a constant table and
 * reading the data bytes as that kind of reply lays them out. decode_status_reply is the entry:
 * status_reply_kind gives kind and index, identity_record_complete may turn the kind into Unknown,
 * and a switch then fills the values. The list of status_reply_ids is copied from the same table,
 * so the list and the lookup cannot disagree.
 */
#include "status_decoder.h"

#include "link/can_frame.h"

namespace {

// The index does more than describe the reply: Worker::dispatch_reply subscripts its per-motor and
// per-finger arrays with it. An index of -1 marks a kind that has a single reply for the whole
// hand.
struct ReplyEntry {
    DWORD id;
    StatusReplyKind kind;
    int index;
};

// Report IDs: node in the top byte, command code next, then 0x01, and the
// device ID 1 in the low byte.
constexpr DWORD report_id(DWORD node, DWORD command)
{
    // Motor 12's error reply, report_id(0x0C, 0x20), comes out as 0x0C200101.
    return (node << 24) | (command << 16) | 0x0100u | 0x01u;
}

// 4 whole-hand, 12 error, 5 fingertip and 2 identity rows make the 23 of status_reply_id_count. A
// row too many would not compile, but a missing one would leave a zeroed entry with ID 0 at the
// end. In the per-motor and per-finger rows the index is the node less one.
constexpr std::array<ReplyEntry, status_reply_id_count> reply_table = {{
    {report_id(0x00, 0x13), StatusReplyKind::Degree, -1},
    {report_id(0x00, 0x21), StatusReplyKind::Temperature, -1},
    {report_id(0x00, 0x22), StatusReplyKind::Current, -1},
    {report_id(0x00, 0x11), StatusReplyKind::Torque, -1},
    {report_id(0x01, 0x20), StatusReplyKind::MotorError, 0},
    {report_id(0x02, 0x20), StatusReplyKind::MotorError, 1},
    {report_id(0x03, 0x20), StatusReplyKind::MotorError, 2},
    {report_id(0x04, 0x20), StatusReplyKind::MotorError, 3},
    {report_id(0x05, 0x20), StatusReplyKind::MotorError, 4},
    {report_id(0x06, 0x20), StatusReplyKind::MotorError, 5},
    {report_id(0x07, 0x20), StatusReplyKind::MotorError, 6},
    {report_id(0x08, 0x20), StatusReplyKind::MotorError, 7},
    {report_id(0x09, 0x20), StatusReplyKind::MotorError, 8},
    {report_id(0x0A, 0x20), StatusReplyKind::MotorError, 9},
    {report_id(0x0B, 0x20), StatusReplyKind::MotorError, 10},
    {report_id(0x0C, 0x20), StatusReplyKind::MotorError, 11},
    {report_id(0x01, 0x05), StatusReplyKind::FingertipSensor, 0},
    {report_id(0x02, 0x05), StatusReplyKind::FingertipSensor, 1},
    {report_id(0x03, 0x05), StatusReplyKind::FingertipSensor, 2},
    {report_id(0x04, 0x05), StatusReplyKind::FingertipSensor, 3},
    {report_id(0x05, 0x05), StatusReplyKind::FingertipSensor, 4},
    {report_id(0x00, 0x01), StatusReplyKind::CompanyInformation, -1},
    {report_id(0x00, 0x02), StatusReplyKind::DeviceInformation, -1},
}};

std::array<DWORD, status_reply_id_count> make_id_list()
{
    std::array<DWORD, status_reply_id_count> ids{};
    for (int i = 0; i < status_reply_id_count; ++i)
        ids[i] = reply_table[i].id;
    return ids;
}

// The count must stay within the frame's data field; the callers here ask for 48 and 5 bytes.
QVector<int> decode_u8_run(const CanFD_Msg& record, int count)
{
    QVector<int> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = record.data[i];
    return values;
}

} // namespace

const std::array<DWORD, status_reply_id_count>& status_reply_ids()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. C++ makes this initialisation happen once even if two threads arrive together.
    static const std::array<DWORD, status_reply_id_count> ids = make_id_list();
    return ids;
}

StatusReplyKind status_reply_kind(DWORD id, int* index)
{
    // The whole ID is compared, so 0x01200102 does not pass for motor 1's 0x01200101. A hit on a
    // whole-hand reply also gives index -1, so callers must tell hit from miss by the kind, not by
    // the index.
    for (const ReplyEntry& entry : reply_table) {
        if (entry.id == id) {
            if (index)
                *index = entry.index;
            return entry.kind;
        }
    }
    // Written on a miss too, so a variable the caller reuses does not keep the index of an earlier
    // reply.
    if (index)
        *index = -1;
    return StatusReplyKind::Unknown;
}

int status_reply_value_count(StatusReplyKind kind)
{
    // These counts stand apart from the decoders' own lengths, so a changed layout has to be
    // changed in both. For the two identity kinds a value is one byte, which lets
    // identity_record_complete use the count as a byte length.
    switch (kind) {
    case StatusReplyKind::Degree:
    case StatusReplyKind::Temperature:
    case StatusReplyKind::Current:
    case StatusReplyKind::Torque:
        return 12;
    case StatusReplyKind::MotorError:
        return 1;
    case StatusReplyKind::FingertipSensor:
        return 4;
    case StatusReplyKind::CompanyInformation:
        return 48;
    case StatusReplyKind::DeviceInformation:
        return 5;
    case StatusReplyKind::Unknown:
        break;
    }
    return 0;
}

int decode_canfd_u8(const CanFD_Msg& record, int offset)
{
    return record.data[offset];
}

int decode_canfd_u16_le(const CanFD_Msg& record, int offset)
{
    // Low byte first: 0x34 followed by 0x12 gives 0x1234, which is 4660. The result lies in
    // 0..65535 and is never negative, so it cannot be mistaken for the -1 that marks a missing
    // value.
    return int(record.data[offset]) | (int(record.data[offset + 1]) << 8);
}

int decode_canfd_u8_0(const CanFD_Msg& record)
{
    return decode_canfd_u8(record, 0);
}

int decode_canfd_u16_19(const CanFD_Msg& record)
{
    return decode_canfd_u16_le(record, 19);
}

int decode_canfd_u16_21(const CanFD_Msg& record)
{
    return decode_canfd_u16_le(record, 21);
}

int decode_canfd_u16_23(const CanFD_Msg& record)
{
    return decode_canfd_u16_le(record, 23);
}

QVector<int> decode_u16_values(const CanFD_Msg& record)
{
    QVector<int> values(12);
    for (int k = 0; k < 12; ++k)
        values[k] = decode_canfd_u16_le(record, 2 * k);
    return values;
}

QVector<int> decode_error_code(const CanFD_Msg& record)
{
    // A vector of one element, so that an error code travels in the same StatusReport field as the
    // longer replies.
    return QVector<int>{decode_canfd_u16_le(record, 0)};
}

QVector<int> decode_fingertip_sensor(const CanFD_Msg& record)
{
    // Bytes 1..18 are passed over; the three 16-bit values then lie back to back in bytes 19..24.
    return QVector<int>{decode_canfd_u8_0(record), decode_canfd_u16_19(record),
                        decode_canfd_u16_21(record), decode_canfd_u16_23(record)};
}

QVector<int> decode_company_information(const CanFD_Msg& record)
{
    return decode_u8_run(record, 48);
}

QVector<int> decode_device_information(const CanFD_Msg& record)
{
    return decode_u8_run(record, 5);
}

bool identity_record_complete(const CanFD_Msg& record, StatusReplyKind kind)
{
    if (kind != StatusReplyKind::CompanyInformation && kind != StatusReplyKind::DeviceInformation)
        return true;
    // The dlc is a code, not a byte count: in CAN FD code 14 means 48 bytes and code 13 only 32.
    // Compared unconverted, even a full company record would look too short.
    return canfd_dlc_to_length(record.dlc) >= status_reply_value_count(kind);
}

StatusReport decode_status_reply(const CanFD_Msg& record)
{
    StatusReport report;
    report.kind = status_reply_kind(record.id, &report.index);
    // Only the identity kinds can fail here, and their index is already -1, so a short identity
    // record gives the same report as an unknown ID.
    if (!identity_record_complete(record, report.kind))
        report.kind = StatusReplyKind::Unknown;
    switch (report.kind) {
    case StatusReplyKind::Degree:
    case StatusReplyKind::Temperature:
    case StatusReplyKind::Current:
    case StatusReplyKind::Torque:
        report.values = decode_u16_values(record);
        break;
    case StatusReplyKind::MotorError:
        report.values = decode_error_code(record);
        break;
    case StatusReplyKind::FingertipSensor:
        report.values = decode_fingertip_sensor(record);
        break;
    case StatusReplyKind::CompanyInformation:
        report.values = decode_company_information(record);
        break;
    case StatusReplyKind::DeviceInformation:
        report.values = decode_device_information(record);
        break;
    case StatusReplyKind::Unknown:
        break;
    }
    return report;
}
