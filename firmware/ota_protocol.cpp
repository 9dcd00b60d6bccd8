/*
 * Builds the request and data frames of a firmware update and reads the answers to them. Each
 * frame starts zero-filled from make_canfd_frame, and the functions return it to the caller
 * without sending it. On the way back, find_ota_reply locates a record in a batch, ota_reply_bytes
 * copies out its result, and ota_status extracts the status that the text and success functions
 * interpret. A missing reply takes the same path as an ordinary result with status -1. Nothing is
 * remembered between calls.
 */
#include "firmware/ota_protocol.h"

#include <QCoreApplication>

#include "link/can_frame.h"

namespace {

constexpr int reply_bytes = 4;

} // namespace

QVector<int> ota_no_reply()
{
    return {0, 0, 0, ota_no_reply_status};
}

int ota_status(const QVector<int>& reply)
{
    // The size test guards the index: a vector of any other length, an empty one included, counts
    // as no reply.
    return reply.size() == reply_bytes ? reply[ota_status_index] : ota_no_reply_status;
}

CanFD_Msg make_ota_step_request(DWORD id, DWORD frame_type)
{
    return make_canfd_frame(id, frame_type, dlc_8_bytes);
}

CanFD_Msg make_data_transfer_request(DWORD id, DWORD frame_type, quint8 index, quint16 crc)
{
    CanFD_Msg frame = make_canfd_frame(id, frame_type, dlc_3_bytes);
    // The high byte goes first, unlike the little-endian slots of put_slot_value: crc 0x1234 is
    // sent as 0x12, 0x34.
    const quint8 bytes[3] = {index, quint8(crc >> 8), quint8(crc & 0xFF)};
    put_byte_payload(&frame, bytes, 3);
    return frame;
}

CanFD_Msg make_transfer_finished_request(DWORD id, DWORD frame_type, int chunk_count, int crc_hi, int crc_lo)
{
    CanFD_Msg frame = make_canfd_frame(id, frame_type, dlc_8_bytes);
    const quint8 bytes[3] = {quint8(chunk_count & 0xFF), quint8(crc_hi & 0xFF), quint8(crc_lo & 0xFF)};
    put_byte_payload(&frame, bytes, 3);
    return frame;
}

CanFD_Msg make_firmware_data_frame(DWORD id, DWORD frame_type, const QByteArray& chunk, int piece)
{
    CanFD_Msg frame = make_canfd_frame(id, frame_type, dlc_64_bytes);
    const int from = piece * ota_piece_bytes;
    // With a 100-byte chunk, piece 1 copies the 36 bytes left from offset 64, while piece 2 would
    // start at 128 and stays all zero.
    if (piece >= 0 && from < chunk.size())
        put_byte_payload(&frame, chunk.mid(from, ota_piece_bytes));
    return frame;
}

int find_ota_reply(const CanFD_Msg* records, int count, DWORD reply_id)
{
    for (int i = 0; i < count; ++i)
        if (records[i].id == reply_id)
            return i;
    return -1;
}

QVector<int> ota_reply_bytes(const CanFD_Msg& record)
{
    QVector<int> out(reply_bytes);
    for (int i = 0; i < reply_bytes; ++i)
        out[i] = record.data[i];
    return out;
}

int chunk_index_from_name(const QString& name)
{
    QString stem = name;
    if (stem.endsWith(QLatin1String(".bin")))
        stem.chop(4);
    QString digits;
    // Digits from anywhere in the stem are joined, so "fw2_07.bin" gives "207" and index 207, not
    // 7.
    for (const QChar c : stem)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.isEmpty())
        return -1;
    bool ok = false;
    const int value = digits.toInt(&ok);
    // A digit string too long for an int clears ok, so it ends as -1 just like 256.
    return ok && value <= 255 ? value : -1;
}

const char* ota_step_status_text(int status)
{
    // The position in the table is the status, so the order must not change. The texts are
    // returned untranslated.
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "完成请求正常应答"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "：没有OTA请求"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "固件不完整"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "Flash分区表获取失败"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "：升级标志位设置失败"),
    };
    return status >= 0 && status < int(sizeof texts / sizeof texts[0]) ? texts[status] : nullptr;
}

const char* ota_check_device_status_text(int status)
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "正常应答"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "未知错误"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数据读取错误"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "数据写入错误"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "：固件损坏"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "没有足够的更新空间"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "不支持的压缩算法"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "不支持的加密类型"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "不支持的差分算法"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "不支持的数字签名"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "内存不足"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "不支持的容器类型"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "目标分区不存在"),
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "Flash擦除失败"),
        nullptr, // 14 has no text
        QT_TRANSLATE_NOOP("Velk_ui_mainwindow", "超时"),
    };
    return status >= 0 && status < int(sizeof texts / sizeof texts[0]) ? texts[status] : nullptr;
}

bool ota_step_succeeded(int step, int status)
{
    if (status == 0)
        return true;
    // Step 4 with status 2 still fails; only the missing reply is forgiven.
    return step == 4 && status == ota_no_reply_status;
}
